/*
 * Turns convex shapes into one list of vertices and indices, split into batches that each need at
 * most one texture. DrawPolygon cuts a shape to the current clip rectangle unless it already fits,
 * and _Append adds what is left as triangles. Reset starts a new picture but keeps the memory of
 * the last one.
 */
#include "engine/render/canvas.h"

#include <algorithm>
#include <stdexcept>

namespace engine {
namespace {

constexpr std::size_t kMaxCorners = 8;

/// Each of a clip rectangle's four sides can add a corner.
struct Polygon {
    std::array<CanvasPoint, kMaxCorners + 4> corners;
    std::size_t count = 0;

    void Add(const CanvasPoint& corner)
    {
        if (count < corners.size())
            corners[count++] = corner;
    }

    std::span<const CanvasPoint> View() const { return {corners.data(), count}; }
};

CanvasPoint Between(const CanvasPoint& from, const CanvasPoint& to, float t)
{
    return {glm::mix(from.position, to.position, t), glm::mix(from.uv, to.uv, t), Lerp(from.color, to.color, t)};
}

/// Keeps what lies on the `side` (1 or -1) of the line `position[axis] == limit`.
Polygon Cut(std::span<const CanvasPoint> corners, int axis, float limit, float side)
{
    Polygon kept;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const CanvasPoint& from = corners[i];
        const CanvasPoint& to = corners[(i + 1) % corners.size()];
        const float fromDepth = (from.position[axis] - limit) * side;
        const float toDepth = (to.position[axis] - limit) * side;
        // A corner exactly on the limit is kept here, and its zero product below adds no second
        // point in the same place.
        if (fromDepth >= 0)
            kept.Add(from);
        // The ends lie on opposite sides, so the edge crosses the limit. With depths 3 and -1 the
        // crossing is 3 / (3 + 1) = 0.75 of the way along.
        if (fromDepth * toDepth < 0)
            kept.Add(Between(from, to, fromDepth / (fromDepth - toDepth)));
    }
    return kept;
}

bool Holds(const Canvas::ClipRect& clip, std::span<const CanvasPoint> corners)
{
    return std::ranges::all_of(corners, [&clip](const CanvasPoint& corner) {
        const Vec2 point = corner.position;
        return point.x >= clip.min.x && point.x <= clip.max.x && point.y >= clip.min.y && point.y <= clip.max.y;
    });
}

std::uint8_t Flag(bool on)
{
    return on ? 255 : 0;
}

} // namespace

void Canvas::Reset(Vec2 size)
{
    _size = size;
    _clip.reset();
    _vertices.clear();
    _indices.clear();
    _batches.clear();
}

void Canvas::DrawPolygon(std::span<const CanvasPoint> corners, const Paint& paint)
{
    if (corners.size() > kMaxCorners)
        throw std::invalid_argument("A canvas shape has at most eight corners");
    if (!_clip || Holds(*_clip, corners)) {
        _Append(corners, paint);
        return;
    }
    Polygon clipped = Cut(corners, 0, _clip->min.x, 1);
    clipped = Cut(clipped.View(), 0, _clip->max.x, -1);
    clipped = Cut(clipped.View(), 1, _clip->min.y, 1);
    clipped = Cut(clipped.View(), 1, _clip->max.y, -1);
    _Append(clipped.View(), paint);
}

void Canvas::_Append(std::span<const CanvasPoint> corners, const Paint& paint)
{
    // A shape that was cut away entirely ends here, before a batch is opened for it.
    if (corners.size() < 3)
        return;

    const bool plain = paint.texture == nullptr;
    // A plain shape joins whatever batch is last, and a batch of plain shapes takes the first
    // texture that arrives. Plain, A, plain, B thus gives two batches.
    if (_batches.empty() || (!plain && _batches.back().texture != nullptr && _batches.back().texture != paint.texture))
        _batches.push_back({.firstIndex = _indices.size()});
    Batch& batch = _batches.back();
    if (!plain)
        batch.texture = paint.texture;

    const auto first = static_cast<std::uint32_t>(_vertices.size());
    const std::array options{Flag(paint.grey), Flag(paint.bright), Flag(paint.additive), Flag(plain)};
    for (const CanvasPoint& corner : corners)
        _vertices.push_back({corner.position, corner.uv, ToPixel(corner.color), options});
    // A fan around the first corner, which needs a convex shape: five corners give 0 1 2, 0 2 3
    // and 0 3 4.
    for (std::uint32_t i = 2; i < corners.size(); ++i) {
        _indices.push_back(first);
        _indices.push_back(first + i - 1);
        _indices.push_back(first + i);
    }
    batch.indexCount = _indices.size() - batch.firstIndex;
}

} // namespace engine
