/*
 * Draws rectangles and sprites, given in local units, as textured polygons in canvas pixels. A
 * sprite is split into nine patches, each drawn as a quad; a quad is then cropped or cut to a
 * sector by the current fill, and what is left is projected and sent to the canvas. The fill stays
 * in force until it is set again, so it must be set before the quads it should shape.
 */
#include "engine/ui/painter.h"

#include "engine/ui/atlas.h"
#include "engine/ui/sprite_library.h"

#include <numbers>

namespace engine {

Painter::Painter(Canvas& canvas, const Mat4& toClip, float alpha) : _canvas{canvas}, _toClip{toClip}, _alpha{alpha}
{
    const Vec2 origin = ToPixels({0, 0});
    // Pixels per unit, taken from the longer axis: steps of 2 and 3 pixels give 3.
    _pixelScale = std::max(glm::distance(ToPixels({1, 0}), origin), glm::distance(ToPixels({0, 1}), origin));
}

Vec2 Painter::ToPixels(Vec2 point) const
{
    const Vec4 clip = _toClip * Vec4{point, 0, 1};
    // Clip space runs from -1 to 1, so 0 on a canvas 800 pixels wide lands at 400.
    return (Vec2{clip} / clip.w + 1.0f) * 0.5f * _canvas.Size();
}

Vec2 Painter::Snapped(Vec2 point) const
{
    const Vec2 pixel = ToPixels(point);
    // The shift is found in pixels and turned back into units: at 2 pixels per unit, a point at
    // pixel 10.4 moves by -0.2 units.
    return point + (glm::round(pixel) - pixel) / _pixelScale;
}

bool Painter::MayReach(const Rect& rect, const Rect& pixels) const
{
    const Vec2 middle = ToPixels(rect.Center());
    // A circle around the rectangle holds it at any rotation; 6 by 8 units at scale 2 gives a
    // radius of 10 pixels. The answer may be yes for a near miss.
    const float radius = glm::length(rect.Size()) / 2 * _pixelScale;
    return Rect{pixels.min - radius, pixels.max + radius}.Contains(middle);
}

void Painter::SetFill(const Fill& fill, const Rect& whole)
{
    _fill = fill;
    _whole = whole;
}

void Painter::DrawQuad(const Rect& rect, const Rect& uv, Color color, const Paint& paint)
{
    if (rect.IsEmpty())
        return;
    if (_fill.kind == FillKind::Radial && _fill.amount < 1) {
        _EmitSector(rect, uv, color, paint);
        return;
    }

    Rect shown = rect;
    if (_fill.kind == FillKind::Horizontal || _fill.kind == FillKind::Vertical) {
        const int axis = _fill.kind == FillKind::Horizontal ? 0 : 1;
        // The cut is measured on the whole, not on this quad, so all patches of a sprite share one
        // edge. With a whole from 0 to 100 and an amount of 0.25, 0 to 25 is kept, or 75 to 100
        // when inverted.
        Rect kept = _whole;
        (_fill.inverted ? kept.min : kept.max)[axis] =
            _whole.At(Vec2{_fill.inverted ? 1 - _fill.amount : _fill.amount})[axis];
        shown = rect.Within(kept);
    }
    // The full rectangle goes along with the cropped corners, so the picture is cut off rather
    // than squeezed.
    if (!shown.IsEmpty())
        _Emit(std::array{shown.min, shown.At({0, 1}), shown.max, shown.At({1, 0})}, rect, uv, color, paint);
}

void Painter::DrawSprite(const SpriteArt& art, const Rect& rect, Color color, Paint paint, glm::bvec2 flip)
{
    if (rect.IsEmpty())
        return;
    const Vec2 stretch = rect.Size() / art.size;
    // Bordered art keeps its corners at their own size, so stretching does not call for a finer
    // picture; art without a border is scaled as a whole.
    const AtlasPatch& patch = Atlas::Sprite(art, _pixelScale * (art.border ? 1 : std::max(stretch.x, stretch.y)));
    paint.texture = patch.texture;
    if (!paint.texture)
        return;

    const Rect uv = patch.uv.Flipped(flip);
    const Vec2 border = art.border.value_or(Vec2{});
    // A rectangle too small for both borders scales them alike, so that corners stay round.
    const Vec2 room = rect.Size() / glm::max(2.0f * border, Vec2{1});
    // A border of 20 in a width of 30 has room for 30 / 40, so the rim shrinks to 15 if the height
    // allows as much.
    const Vec2 rim = border * std::min({1.0f, room.x, room.y});
    // Without a border the outer strips are empty, DrawQuad drops them, and the middle patch shows
    // the whole picture.
    const std::array edges{rect.min, rect.min + rim, rect.max - rim, rect.max};
    const std::array uvEdges{uv.min, uv.At(border / art.size), uv.At(1.0f - border / art.size), uv.max};
    for (size_t y = 0; y < 3; ++y) {
        for (size_t x = 0; x < 3; ++x) {
            DrawQuad({{edges[x].x, edges[y].y}, {edges[x + 1].x, edges[y + 1].y}},
                     {{uvEdges[x].x, uvEdges[y].y}, {uvEdges[x + 1].x, uvEdges[y + 1].y}}, color, paint);
        }
    }
}

void Painter::_Emit(std::span<const Vec2> corners, const Rect& rect, const Rect& uv, Color color, const Paint& paint)
{
    // Room for a quad, the largest shape passed in; more than four corners would overrun it.
    std::array<CanvasPoint, 4> points;
    color.a *= _alpha;
    for (size_t i = 0; i < corners.size(); ++i)
        points[i] = {ToPixels(corners[i]), uv.At((corners[i] - rect.min) / rect.Size()), color};
    _canvas.DrawPolygon({points.data(), corners.size()}, paint);
}

/// One triangle for each eighth of the turn, from the middle to the rectangle's edge.
void Painter::_EmitSector(const Rect& rect, const Rect& uv, Color color, const Paint& paint)
{
    // The rectangle's corners lie at odd eighths, so straight sides between these points follow
    // its outline exactly.
    constexpr float kEighth = 0.125f;
    const auto onEdge = [&](float turn) {
        const float angle = turn * 2 * std::numbers::pi_v<float>;
        const Vec2 ray{_fill.inverted ? -std::sin(angle) : std::sin(angle), std::cos(angle)};
        // Dividing by the longer component pushes the ray out to the edge: at an eighth both parts
        // are equal, which gives the corner (1, 1).
        return rect.At(0.5f + ray / (2 * std::max(std::abs(ray.x), std::abs(ray.y))));
    };
    // The last triangle stops at the amount: 0.3 gives two full eighths and one from 0.25 to 0.3.
    for (float turn = 0; turn < _fill.amount; turn += kEighth)
        _Emit(std::array{rect.Center(), onEdge(turn), onEdge(std::min(turn + kEighth, _fill.amount))}, rect, uv, color,
              paint);
}

} // namespace engine
