#pragma once

#include "core/prelude.h"

namespace engine {
class Collider;
}
class GunBase;

/// Where one shot's tracer starts and ends; both ends hang on objects, so the line follows them while it flies.
struct BulletFireData {
    Ref<GunBase> gun;
    Ref<SceneObject> muzzleTransform;
    Ref<SceneObject> startTransform;
    Vec3 startLocalAddPos{};
    Vec3 startWorldPos{};
    /// None when the shot struck nothing.
    Ref<SceneObject> targetTransform;
    Vec3 targetLocalAddPos{};
    Vec3 targetWorldPos{};
    Ref<engine::Collider> hitCollider;
    Vec3 hitNormal{};
};
