#include "engine/ui/atlas.h"

#include "engine/base/global.h"
#include "engine/render/texture.h"
#include "engine/ui/font.h"
#include "engine/ui/sprite_library.h"

#include <list>
#include <map>
#include <tuple>

namespace engine {
namespace {

constexpr int kPageSize = 2048;
/// Anything larger would crowd a page and gets a texture of its own.
constexpr int kLargestShared = 512;
constexpr float kLargestSide = 2560;
constexpr size_t kPixelBudget = size_t{8} * kPageSize * kPageSize;
/// Sprites are drawn at sizes this many to each doubling.
constexpr float kScalesPerOctave = 3;

/// Surrounds an image with a copy of its edge, or with nothing, so that filtering never reads a neighbour.
Image Padded(const Image& image, bool repeatEdge)
{
    Image padded(image.width + 2, image.height + 2, {255, 255, 255, 0});
    const int reach = repeatEdge ? 1 : 0;
    for (int y = -reach; y < image.height + reach; ++y) {
        for (int x = -reach; x < image.width + reach; ++x)
            padded.At(x + 1, y + 1) = image.At(std::clamp(x, 0, image.width - 1), std::clamp(y, 0, image.height - 1));
    }
    return padded;
}

/// Fills one page after another, in shelves from the top.
class Pages {
public:
    /// The patch covers the image less `inset` pixels all round.
    AtlasPatch Add(Image image, float inset)
    {
        const Vec2 size{image.width, image.height};
        if (std::max(image.width, image.height) > kLargestShared)
            return _Patch(_NewTexture(std::move(image)), {}, size, inset);

        if (_penX + image.width > kPageSize) {
            _penX = 0;
            _penY += std::exchange(_shelfHeight, 0);
        }
        if (!_page || _penY + image.height > kPageSize) {
            _page = &_NewTexture(Image(kPageSize, kPageSize));
            _penX = _penY = _shelfHeight = 0;
        }
        _page->Paste(image, _penX, _penY);
        _shelfHeight = std::max(_shelfHeight, image.height);
        return _Patch(*_page, {std::exchange(_penX, _penX + image.width), _penY}, size, inset);
    }

    bool IsOverBudget() const { return _pixelCount > kPixelBudget; }

    std::map<std::pair<const SpriteArt*, int>, AtlasPatch> sprites;
    std::map<std::tuple<char32_t, bool, int>, AtlasPatch> glyphs;

private:
    static AtlasPatch _Patch(const Texture& texture, Vec2 corner, Vec2 size, float inset)
    {
        const Vec2 whole{texture.Width(), texture.Height()};
        const Vec2 topLeft = (corner + inset) / whole;
        const Vec2 bottomRight = (corner + size - inset) / whole;
        return {&texture, {{topLeft.x, bottomRight.y}, {bottomRight.x, topLeft.y}}, {}};
    }

    Texture& _NewTexture(Image image)
    {
        _pixelCount += image.pixels.size();
        return _textures.emplace_back(std::move(image));
    }

    std::list<Texture> _textures;
    Texture* _page = nullptr;
    int _penX = 0;
    int _penY = 0;
    int _shelfHeight = 0;
    size_t _pixelCount = 0;
};

Global<Pages> pages;

} // namespace

const AtlasPatch& Atlas::Sprite(const SpriteArt& art, float scale)
{
    constexpr float kSmallestScale = 0.25f;
    constexpr float kRoundingSlack = 0.02f;
    const float wanted = std::min(std::max(scale, kSmallestScale), kLargestSide / std::max(art.size.x, art.size.y));
    const int step = !art.isVector ? 0 : CeilToInt(std::log2(wanted) * kScalesPerOctave - kRoundingSlack);

    const auto [entry, isNew] = pages->sprites.try_emplace({&art, step});
    if (isNew) {
        const std::optional<Image> image =
            Image::Decode(art.bytes, std::exp2(static_cast<float>(step) / kScalesPerOctave));
        if (image && !image->pixels.empty())
            entry->second = pages->Add(Padded(*image, true), 1);
    }
    return entry->second;
}

const AtlasPatch& Atlas::Glyph(char32_t letter, bool bold, int pixelSize)
{
    const auto [entry, isNew] = pages->glyphs.try_emplace({letter, bold, pixelSize});
    if (isNew) {
        const Font::GlyphImage glyph = Font::Render(letter, bold, pixelSize);
        if (!glyph.image.pixels.empty()) {
            // Half of the empty rim is drawn too, so that a glyph between pixels keeps its soft edge.
            constexpr float kRim = 0.5f;
            entry->second = pages->Add(Padded(glyph.image, false), kRim);
            entry->second.pixels = {Vec2{glyph.left, glyph.top - glyph.image.height} - kRim,
                                    Vec2{glyph.left + glyph.image.width, glyph.top} + kRim};
        }
    }
    return entry->second;
}

void Atlas::Trim()
{
    if (pages->IsOverBudget())
        pages = Pages{};
}

} // namespace engine
