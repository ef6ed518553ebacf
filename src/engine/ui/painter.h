#pragma once

#include "engine/render/canvas.h"
#include "engine/ui/geometry.h"

namespace engine {

struct SpriteArt;

/// How a partly filled sprite is cut: from the left, from the bottom, or clockwise from twelve o'clock.
ENGINE_ENUM(FillKind, None, Horizontal, Vertical, Radial);

struct Fill {
    FillKind kind = FillKind::None;
    float amount = 1;
    /// From the other end, or the other way round.
    bool inverted = false;
};

/// What a widget draws with. Shapes are given in the widget's own space, and its fading is applied to them.
class Painter {
public:
    /// `toClip` takes the widget's space to the camera's clip space.
    Painter(Canvas& canvas, const Mat4& toClip, float alpha);

    /// Screen pixels per unit.
    float PixelScale() const { return _pixelScale; }
    Vec2 ToPixels(Vec2 point) const;
    /// A point nearby that lies on a pixel corner, when the widget is upright. Text is crisp there.
    Vec2 Snapped(Vec2 point) const;
    /// False when nothing inside `rect` can fall in `pixels`.
    bool MayReach(const Rect& rect, const Rect& pixels) const;

    /// Applies to the shapes that follow. It is measured against `whole`, and nothing outside that is drawn.
    void SetFill(const Fill& fill, const Rect& whole);

    /// `uv` gives the texture coordinates at `rect.min` and `rect.max`.
    void DrawQuad(const Rect& rect, const Rect& uv, Color color, const Paint& paint = {});
    /// Stretches the art over `rect`, keeping its borders if it has any.
    void DrawSprite(const SpriteArt& art, const Rect& rect, Color color, Paint paint = {}, glm::bvec2 flip = {});

private:
    void _Emit(std::span<const Vec2> corners, const Rect& rect, const Rect& uv, Color color, const Paint& paint);
    void _EmitSector(const Rect& rect, const Rect& uv, Color color, const Paint& paint);

    Canvas& _canvas;
    Mat4 _toClip;
    float _alpha;
    float _pixelScale = 1;
    Fill _fill;
    Rect _whole;
};

} // namespace engine
