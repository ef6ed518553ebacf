/*
 * Grows and moves axis-aligned boxes, and tests them against six planes drawn from a clip matrix.
 */
#include "engine/base/geometry.h"

namespace engine {

void Bounds::Include(Vec3 point)
{
    min = glm::min(min, point);
    max = glm::max(max, point);
}

void Bounds::Include(const Bounds& other)
{
    Include(other.min);
    Include(other.max);
}

Bounds Bounds::Transformed(const Mat4& matrix) const
{
    const Vec3 center{matrix * Vec4{Center(), 1}};
    const Vec3 half = Size() / 2.0f;
    Vec3 reach;
    // Absolute columns add up each axis's furthest reach: half sizes (2, 1, 0) turned 90 degrees
    // about z give (1, 2, 0).
    for (int axis = 0; axis < 3; ++axis)
        reach += glm::abs(Vec3{matrix[axis]}) * half[axis];
    return {center - reach, center + reach};
}

Frustum::Frustum(const Mat4& toClip)
{
    const Mat4 rows = glm::transpose(toClip);
    _planes = {rows[3] + rows[0], rows[3] - rows[0], rows[3] + rows[1],
               rows[3] - rows[1], rows[3] + rows[2], rows[3] - rows[2]};
}

bool Frustum::MayShow(const Bounds& bounds) const
{
    const Vec4 center{bounds.Center(), 1};
    const Vec3 half = bounds.Size() / 2.0f;
    // Tests the corner furthest along each plane's normal; only the sign matters, so the planes
    // need no normalizing.
    return std::ranges::all_of(
        _planes, [&](Vec4 plane) { return glm::dot(plane, center) + glm::dot(glm::abs(Vec3{plane}), half) >= 0; });
}

} // namespace engine
