#include "engine/ui/sprite_library.h"

#include "engine/base/global.h"
#include "engine/render/texture.h"
#include "engine/ui/layout.h"

#include <map>

namespace engine {
namespace {

struct Entry {
    SpriteArt art;
    std::weak_ptr<Texture> texture{};
};

Global<std::map<std::string, Entry, std::less<>>> entries;

/// Reads the root element only: a whole parse of every sprite would slow each start down.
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

} // namespace

void SpriteLibrary::Add(std::string name, std::string svg)
{
    const Vec2 size{RootAttribute(svg, "width").value_or(Vec2{}).x, RootAttribute(svg, "height").value_or(Vec2{}).x};
    if (!(size.x > 0 && size.y > 0))
        throw DataError{"The sprite " + name + " needs an <svg> element with a width and a height"};
    const std::optional<Vec2> border = RootAttribute(svg, "data-slice");
    entries->try_emplace(std::move(name), Entry{{std::move(svg), size, border}});
    Layout::Invalidate();
}

const SpriteArt* SpriteLibrary::Find(std::string_view name)
{
    const auto found = entries->find(name);
    return found == entries->end() ? nullptr : &found->second.art;
}

Shared<Texture> SpriteLibrary::TextureOf(std::string_view name)
{
    const auto found = entries->find(name);
    if (found == entries->end())
        return nullptr;

    std::shared_ptr<Texture> texture = found->second.texture.lock();
    if (!texture) {
        std::optional<Image> image = Image::Decode(found->second.art.svg);
        if (!image)
            return nullptr;
        found->second.texture = texture = std::make_shared<Texture>(std::move(*image));
        texture->name = name;
    }
    return Shared<Texture>{std::move(texture)};
}

} // namespace engine
