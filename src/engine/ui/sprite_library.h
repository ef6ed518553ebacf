#pragma once

#include "engine/base/math.h"
#include "engine/base/shared.h"

#include <optional>
#include <string>

namespace engine {

class Texture;

/// A field that names a sprite. The content check makes sure that the sprite exists.
struct SpriteName {
    std::string name;
};

inline bool ParseText(std::string_view text, SpriteName& value)
{
    value.name = text;
    return true;
}

/// An SVG drawing. Its root's `width` and `height` are its natural size. With `data-slice="12"` (or "x y") it
/// stretches to any size and keeps borders that wide; without, it keeps its shape.
struct SpriteArt {
    std::string svg;
    Vec2 size{};
    std::optional<Vec2> border;
};

/// Every sprite that widgets can show, by name.
class SpriteLibrary {
public:
    /// The first drawing under a name stays. Throws DataError when it is no SVG with a size.
    static void Add(std::string name, std::string svg);
    /// Null when unknown; otherwise valid for as long as the world.
    static const SpriteArt* Find(std::string_view name);
    /// The sprite as a texture of its own, the same one while anybody holds it; empty when unknown.
    static Shared<Texture> TextureOf(std::string_view name);
};

} // namespace engine
