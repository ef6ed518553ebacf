#include "engine/ui/font.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>

namespace engine::Font {
namespace {

constexpr const char* kFolder = "/usr/share/fonts/truetype/nanum/";
/// Large enough for whole-pixel metrics to be as good as exact.
constexpr int kMeasuringSize = 500;

using Face = std::unique_ptr<TTF_Font, decltype(&TTF_CloseFont)>;
using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

Face Open(const char* file)
{
    const std::string path = std::string(kFolder) + file;
    Face face(TTF_WasInit() != 0 || TTF_Init() == 0 ? TTF_OpenFont(path.c_str(), kMeasuringSize) : nullptr,
              TTF_CloseFont);
    if (!face)
        throw std::runtime_error("Cannot open the font " + path + " (package fonts-nanum): " + TTF_GetError());
    TTF_SetFontHinting(face.get(), TTF_HINTING_LIGHT);
    return face;
}

/// Marks a plain letter whose advance is not known yet.
constexpr float kUnmeasured = -1;

struct Weight {
    Face face;
    /// The plain letters, which most texts are made of, by their codes; the others in the map.
    std::array<float, 128> plainAdvances = [] {
        std::array<float, 128> unmeasured{};
        unmeasured.fill(kUnmeasured);
        return unmeasured;
    }();
    std::unordered_map<char32_t, float> advances{};
    int size = kMeasuringSize;

    TTF_Font* At(int pixelSize)
    {
        if (size != pixelSize)
            TTF_SetFontSize(face.get(), pixelSize);
        size = pixelSize;
        return face.get();
    }
};

/// Nothing here depends on the state of the game, so it lasts as long as the process.
Weight& WeightOf(bool bold)
{
    static std::array weights{Weight{Open("NanumBarunGothic.ttf")}, Weight{Open("NanumBarunGothicBold.ttf")}};
    return weights[bold ? 1 : 0];
}

std::uint8_t AlphaAt(const SDL_Surface& surface, int x, int y)
{
    std::uint32_t argb = 0;
    std::memcpy(&argb, static_cast<const char*>(surface.pixels) + std::ptrdiff_t{y} * surface.pitch + x * sizeof argb,
                sizeof argb);
    return static_cast<std::uint8_t>(argb >> 24);
}

/// The smallest rectangle around everything visible; of no width when nothing is.
SDL_Rect InkOf(const SDL_Surface& surface)
{
    SDL_Rect ink{};
    for (int y = 0; y < surface.h; ++y) {
        for (int x = 0; x < surface.w; ++x) {
            const SDL_Rect pixel{x, y, 1, 1};
            if (AlphaAt(surface, x, y) != 0)
                SDL_UnionRect(&ink, &pixel, &ink);
        }
    }
    return ink;
}

/// Marks that shape the letters around them and are never drawn: the joiner inside a sequence of emoji, the
/// variation selectors, the marks of direction and the tags.
bool IsFormatMark(char32_t letter)
{
    return (letter >= 0x200B && letter <= 0x200F) || (letter >= 0x202A && letter <= 0x202E) ||
           (letter >= 0x2060 && letter <= 0x2064) || (letter >= 0xFE00 && letter <= 0xFE0F) || letter == 0xFEFF ||
           (letter >= 0xE0000 && letter <= 0xE007F) || (letter >= 0xE0100 && letter <= 0xE01EF);
}

/// What stands for a letter that the typeface has no shape for, so that a text made only of such letters, as a
/// name typed in emoji, still shows that something is there.
constexpr char32_t kStandIn = U'\u25A1';
/// Marks a format mark, which takes no room and shows nothing.
constexpr char32_t kNothing = 0;

/// The letter drawn in place of `letter`.
char32_t Drawn(Weight& weight, char32_t letter)
{
    if (letter < U' ')
        return letter;
    if (IsFormatMark(letter))
        return kNothing;
    return TTF_GlyphIsProvided32(weight.face.get(), letter) != 0 ? letter : kStandIn;
}

} // namespace

float Advance(char32_t letter, bool bold)
{
    Weight& weight = WeightOf(bold);
    const auto measure = [&] {
        const char32_t drawn = Drawn(weight, letter);
        if (drawn == kNothing)
            return 0.0f;
        int advance = 0;
        TTF_GlyphMetrics32(weight.At(kMeasuringSize), drawn, nullptr, nullptr, nullptr, nullptr, &advance);
        return static_cast<float>(advance) / kMeasuringSize;
    };
    if (letter < weight.plainAdvances.size()) {
        float& plain = weight.plainAdvances[letter];
        if (plain == kUnmeasured)
            plain = measure();
        return plain;
    }
    const auto [entry, isNew] = weight.advances.try_emplace(letter, 0.0f);
    if (isNew)
        entry->second = measure();
    return entry->second;
}

GlyphImage Render(char32_t letter, bool bold, int pixelSize)
{
    Weight& weight = WeightOf(bold);
    const char32_t drawn = Drawn(weight, letter);
    if (drawn == kNothing)
        return {};
    TTF_Font* face = weight.At(pixelSize);
    const Surface cell(TTF_RenderGlyph32_Blended(face, drawn, {255, 255, 255, 255}), SDL_FreeSurface);
    if (!cell)
        return {};

    int bearing = 0;
    int rise = 0;
    TTF_GlyphMetrics32(face, drawn, &bearing, nullptr, nullptr, &rise, nullptr);
    const SDL_Rect ink = InkOf(*cell);
    GlyphImage glyph{Image(ink.w, ink.h), ink.x + std::min(bearing, 0), std::max(TTF_FontAscent(face), rise) - ink.y};
    for (int y = 0; y < ink.h; ++y) {
        for (int x = 0; x < ink.w; ++x)
            glyph.image.At(x, y) = {255, 255, 255, AlphaAt(*cell, ink.x + x, ink.y + y)};
    }
    return glyph;
}

} // namespace engine::Font
