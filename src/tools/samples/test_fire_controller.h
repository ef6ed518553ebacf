#pragma once

#include "battle/guns/effects/bullets.h"

/// Fires a copy of a visual bullet every `fireRate` seconds from a start object that may be moving, with the start's
/// movement since the last shot added to the bullet's flight: for seeing tracers while developing.
class TestFireController : public Component {
public:
    /// Copies the bullet, hands it the muzzle, the target and the start and fires it.
    void _FireBullet();

    OptionalRef<SceneObject> bullet;
    OptionalRef<SceneObject> muzzle;
    OptionalRef<SceneObject> target;
    OptionalRef<SceneObject> start;
    OptionalRef<SceneObject> startMuzzle;
    Vec3 targetAddPos{};
    float fireRate = 0.1f;
    RayBullet::MOVEMENT_TYPE fireType = RayBullet::MOVEMENT_TYPE::FOWARD_MOVE;

private:
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    Routine _Fire();
    /// A landed copy of the bullet, or a new one under this object.
    Ref<SceneObject> _NextCopy();

    std::vector<Ref<SceneObject>> _copies;
    Vec3 _gunMovement{};

    ENGINE_COMPONENT(TestFireController, Component, bullet, muzzle, target, start, startMuzzle, targetAddPos, fireRate)
};
