#pragma once

#include "engine/base/math.h"

#include <array>

namespace engine {

struct Ray {
    Vec3 origin;
    /// Of length 1.
    Vec3 direction{0, 0, 1};

    Vec3 At(float distance) const { return origin + direction * distance; }
};

/// A box whose sides follow the axes.
struct Bounds {
    Vec3 min;
    Vec3 max;

    Vec3 Center() const { return (min + max) / 2.0f; }
    Vec3 Size() const { return max - min; }
    /// 0 for a point inside.
    float DistanceTo(Vec3 point) const { return glm::distance(point, glm::clamp(point, min, max)); }

    void Include(Vec3 point);
    void Include(const Bounds& other);
    /// The smallest bounds that hold these once they are moved.
    Bounds Transformed(const Mat4& matrix) const;
};

/// The space that a view and projection show.
class Frustum {
public:
    explicit Frustum(const Mat4& toClip);

    /// False only when the bounds are surely out of view.
    bool MayShow(const Bounds& bounds) const;

private:
    std::array<Vec4, 6> _planes;
};

} // namespace engine
