#pragma once

#include "engine/ui/geometry.h"

namespace engine {

class Texture;
struct SpriteArt;

/// A part of a texture that holds one sprite or glyph.
struct AtlasPatch {
    const Texture* texture = nullptr;
    /// Texture coordinates of the bottom left (min) and top right (max) corners.
    Rect uv;
    /// For a glyph: its pixels relative to the pen on the baseline.
    Rect pixels;
};

/// Sprites and glyphs, drawn on first use at the size they have on screen and packed into shared pages, so that
/// a whole screen takes a handful of draw calls.
class Atlas {
public:
    /// `scale` is screen pixels per unit of the drawing.
    static const AtlasPatch& Sprite(const SpriteArt& art, float scale);
    static const AtlasPatch& Glyph(char32_t letter, bool bold, int pixelSize);

    /// Starts afresh when the pages have filled up with sizes of the past. Patches in hand become invalid.
    static void Trim();
};

} // namespace engine
