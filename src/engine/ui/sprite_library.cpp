#include "engine/ui/sprite_library.h"

#include "engine/assets/asset.h"
#include "engine/assets/bundle.h"
#include "engine/base/global.h"
#include "engine/base/text.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

/// Hashed: a screen's layout asks after every sprite's shape, and a copy after every sprite's art.
Global<TextMap<SpriteArt>> known;

/// Reads the root element only, which is all that layout needs.
std::optional<Vec2> RootAttribute(std::string_view svg, const std::string& name)
{
    svg.remove_prefix(std::min(svg.find("<svg"), svg.size()));
    svg = svg.substr(0, svg.find('>'));
    const std::string opening = name + "=\"";
    for (size_t at = svg.find(opening); at != std::string_view::npos; at = svg.find(opening, at + 1)) {
        const std::string_view rest = svg.substr(at + opening.size());
        if (Vec2 value; svg[at - 1] != '-' && ParseText(rest.substr(0, rest.find('"')), value))
            return value;
    }
    return std::nullopt;
}

SpriteArt ReadArt(const std::string& bytes)
{
    const std::optional<Vec2> width = RootAttribute(bytes, "width");
    const std::optional<Vec2> height = RootAttribute(bytes, "height");
    if (width && height && width->x > 0 && height->x > 0)
        return {bytes, true, {width->x, height->x}, RootAttribute(bytes, "data-slice")};
    const Image image = Image::Decode(bytes).value_or(Image{1, 1});
    return {bytes, bytes.find("<svg") != std::string::npos, {image.width, image.height}, {}};
}

} // namespace

bool ParseText(std::string_view text, SpriteName& value)
{
    ContentCheck::RequireAsset("Sprite", text);
    value.name = text;
    return true;
}

const SpriteArt* SpriteLibrary::Find(std::string_view name)
{
    // Containers are sprites, most of them without a picture, and each measure of one asks.
    if (name.empty())
        return nullptr;
    if (const auto found = known->find(name); found != known->end())
        return &found->second;
    const AssetEntry* entry = Assets::FindEntry("Sprite", name);
    return entry ? &known->emplace(name, ReadArt(entry->Bytes())).first->second : nullptr;
}

Shared<Texture> SpriteLibrary::TextureOf(std::string_view name)
{
    return Assets::Find<Texture>(name);
}

} // namespace engine
