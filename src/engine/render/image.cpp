#include "engine/render/image.h"

#include "engine/base/text.h"

#include <SDL2/SDL_image.h>
#include <pugixml.hpp>

#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>
#include <sstream>

namespace engine {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

Surface Own(SDL_Surface* surface)
{
    return {surface, &SDL_FreeSurface};
}

constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";

/// The header chunk comes first: its length, "IHDR", then width and height as big-endian 32-bit numbers.
std::optional<std::pair<double, double>> PngSize(std::string_view bytes)
{
    constexpr size_t kWidthAt = 16;
    constexpr size_t kHeaderEnd = 24;
    if (!bytes.starts_with(kPngSignature) || bytes.size() < kHeaderEnd || bytes.substr(12, 4) != "IHDR")
        return std::nullopt;
    const auto number = [&](size_t at) {
        uint32_t value = 0;
        for (size_t i = 0; i < 4; ++i)
            value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
        return static_cast<double>(value);
    };
    return std::pair{number(kWidthAt), number(kWidthAt + 4)};
}

/// An SVG length in pixels: a number and a unit, as a renderer would take it at 96 dots to the inch.
std::optional<double> SvgLength(std::string_view text)
{
    text = Trim(text);
    size_t end = 0;
    while (end < text.size() && (std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == '.'))
        ++end;
    const std::optional<double> number = ParseNumber<double>(text.substr(0, end));
    const std::string unit = ToLower(Trim(text.substr(end)));
    constexpr std::pair<std::string_view, double> kUnits[] = {{"", 1},    {"px", 1},         {"pt", 96.0 / 72},
                                                              {"pc", 16}, {"mm", 96 / 25.4}, {"cm", 96 / 2.54},
                                                              {"in", 96}, {"em", 16}};
    for (const auto& [name, pixels] : kUnits) {
        if (number && unit == name)
            return *number * pixels;
    }
    return std::nullopt;
}

/// From the root's width and height, or failing those its view box, as the renderer sizes it.
std::optional<std::pair<double, double>> SvgSize(std::string_view bytes)
{
    pugi::xml_document document;
    if (!document.load_buffer(bytes.data(), bytes.size()))
        return std::nullopt;
    const pugi::xml_node root = document.document_element();
    if (std::string_view(root.name()) != "svg")
        return std::nullopt;
    const std::vector<std::string> box = Words(Replace(root.attribute("viewBox").value(), ",", " "));
    const auto side = [&](const char* attribute, size_t boxIndex) -> std::optional<double> {
        if (const std::optional<double> length = SvgLength(root.attribute(attribute).value()))
            return length;
        return box.size() == 4 ? ParseNumber<double>(box[boxIndex]) : std::optional<double>(0);
    };
    const std::optional<double> width = side("width", 2);
    const std::optional<double> height = side("height", 3);
    if (!width || !height)
        return std::nullopt;
    return std::pair{*width, *height};
}

/// A gradient over the box of the shape that it fills may place itself in fractions of that box, as SVG allows; but
/// the renderer reads a bare number there as a length in user units, so that a gradient over a box of 256 pixels ends
/// in its first pixel and the shape is filled with its last colour. Said as percentages, which the renderer reads as
/// shares of the box, the gradients draw as they are written. Nothing when no gradient needs it.
std::optional<std::string> WithBoxGradientsInPercent(std::string_view bytes)
{
    if (bytes.find("Gradient") == std::string_view::npos)
        return std::nullopt;
    pugi::xml_document document;
    if (!document.load_buffer(bytes.data(), bytes.size()))
        return std::nullopt;

    bool changed = false;
    const auto visit = [&changed](const auto& self, pugi::xml_node node) -> void {
        const std::string_view name = node.name();
        const bool gradient = name.ends_with("linearGradient") || name.ends_with("radialGradient");
        if (gradient && std::string_view(node.attribute("gradientUnits").value()) != "userSpaceOnUse") {
            for (const char* coordinate : {"x1", "y1", "x2", "y2", "cx", "cy", "r", "fx", "fy"}) {
                pugi::xml_attribute attribute = node.attribute(coordinate);
                const std::optional<double> share = attribute ? ParseNumber<double>(attribute.value()) : std::nullopt;
                if (!share)
                    continue;
                char percent[32];
                const auto end = std::to_chars(percent, percent + sizeof percent - 1, *share * 100).ptr;
                *end = '%';
                attribute.set_value(std::string(percent, end + 1).c_str());
                changed = true;
            }
        }
        for (pugi::xml_node child : node.children())
            self(self, child);
    };
    visit(visit, document.document_element());
    if (!changed)
        return std::nullopt;
    std::ostringstream written;
    document.save(written, "", pugi::format_raw);
    return std::move(written).str();
}

Surface Load(std::string_view bytes, float scale)
{
    const std::unique_ptr<SDL_RWops, decltype(&SDL_RWclose)> stream(
        SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), &SDL_RWclose);
    if (!stream)
        return Own(nullptr);

    const bool resize = scale != 1 && IMG_isSVG(stream.get()) != 0;
    Surface natural = Own(IMG_Load_RW(stream.get(), 0));
    if (!natural || !resize)
        return natural;

    const auto scaled = [scale](int length) {
        return static_cast<int>(std::lround(static_cast<float>(length) * scale));
    };
    SDL_RWseek(stream.get(), 0, RW_SEEK_SET);
    return Own(IMG_LoadSizedSVG_RW(stream.get(), scaled(natural->w), scaled(natural->h)));
}

} // namespace

Image::Image(int width, int height, Pixel fill)
    : width(width), height(height), pixels(static_cast<std::size_t>(width) * height, fill)
{
}

std::optional<std::pair<double, double>> Image::AnnouncedSize(std::string_view bytes)
{
    if (bytes.starts_with(kPngSignature))
        return PngSize(bytes);
    return SvgSize(bytes);
}

std::optional<Image> Image::Decode(std::string_view bytes, float scale)
{
    const std::optional<std::pair<double, double>> size = AnnouncedSize(bytes);
    const bool isSvg = !bytes.starts_with(kPngSignature);
    const double enlarged = isSvg ? std::max(1.0f, scale) : 1.0;
    if (!size || size->first * enlarged > kLargestSide || size->second * enlarged > kLargestSide)
        return std::nullopt;
    const std::optional<std::string> drawable = isSvg ? WithBoxGradientsInPercent(bytes) : std::nullopt;
    const Surface loaded = Load(drawable ? std::string_view(*drawable) : bytes, scale);
    const Surface rgba = Own(loaded ? SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0) : nullptr);
    if (!rgba || rgba->w == 0 || rgba->h == 0)
        return std::nullopt;

    Image image(rgba->w, rgba->h);
    const auto* row = static_cast<const char*>(rgba->pixels);
    for (int y = 0; y < image.height; ++y, row += rgba->pitch)
        std::memcpy(&image.At(0, y), row, image.width * sizeof(Pixel));
    return image;
}

bool Image::SavePng(const std::filesystem::path& path) const
{
    constexpr int kBytesPerPixel = sizeof(Pixel);
    const Surface surface =
        Own(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Pixel*>(pixels.data()), width, height, kBytesPerPixel * 8,
                                               width * kBytesPerPixel, SDL_PIXELFORMAT_RGBA32));
    return surface && IMG_SavePNG(surface.get(), path.c_str()) == 0;
}

} // namespace engine
