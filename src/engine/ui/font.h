#pragma once

#include "engine/render/image.h"

namespace engine {

/// The one typeface of the interface, in two weights. Measures are in ems, so that a text is laid out the same
/// at every resolution.
namespace Font {

constexpr float kLineHeight = 1.25f;
/// From the top of a line down to its baseline.
constexpr float kAscent = 0.97f;

struct GlyphImage {
    Image image;
    /// From the pen on the baseline to the image's top left corner, in pixels, y up.
    int left = 0;
    int top = 0;
};

/// A letter that the typeface lacks is measured and drawn as a white square (U+25A1) in its place; the marks that only
/// shape their neighbours, as the joiner inside a sequence of emoji, take no room and show nothing.
float Advance(char32_t letter, bool bold);
/// White, with the shape in the alpha channel; an empty image for a blank.
GlyphImage Render(char32_t letter, bool bold, int pixelSize);

} // namespace Font
} // namespace engine
