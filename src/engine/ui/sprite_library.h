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

    bool operator==(const SpriteName&) const = default;
};

bool ParseText(std::string_view text, SpriteName& value);

/// An SVG drawing. Its root's `width` and `height` are its natural size. With `data-slice="12"` (or "x y") it
/// stretches to any size and keeps borders that wide; without, it keeps its shape.
struct SpriteArt {
    /// The file. It may be a PNG too, which does not gain from being drawn large.
    std::string bytes;
    bool isVector = true;
    Vec2 size{};
    std::optional<Vec2> border;
};

/// The sprites of the content, as widgets need them.
class SpriteLibrary {
public:
    /// Null when unknown; otherwise valid for as long as the world.
    static const SpriteArt* Find(std::string_view name);
    /// The sprite as a texture of its own; empty when unknown.
    static Shared<Texture> TextureOf(std::string_view name);
};

} // namespace engine
