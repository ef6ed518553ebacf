#include "engine/render/image.h"

#include <SDL2/SDL_image.h>

#include <cmath>
#include <cstring>
#include <memory>

namespace engine {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

Surface Own(SDL_Surface* surface)
{
    return {surface, &SDL_FreeSurface};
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

std::optional<Image> Image::Decode(std::string_view bytes, float scale)
{
    const Surface loaded = Load(bytes, scale);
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
