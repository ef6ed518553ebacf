#pragma once

#include "engine/physics/collider.h"

namespace engine {

struct RaycastHit {
    Ref<Collider> collider;
    Vec3 point;
    Vec3 normal;
    float distance = 0;
};

/// Questions about the colliders, answered from where they are at the moment of asking.
/// A ray does not hit a collider that it starts in.
struct Physics {
    static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance, LayerMask layers = LayerMask::All());
    /// Nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, LayerMask layers = LayerMask::All());
};

} // namespace engine
