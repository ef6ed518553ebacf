#pragma once

#include "core/prelude.h"
#include "engine/physics/rigid_body.h"

namespace engine {
class BoxCollider;
}

/// A loose body part that sits still on the car until the car or the part explodes; then it is thrown, tumbles,
/// settles and, at the reset, snaps back into its place.
class ExplosionRigidBody : public Component {
public:
    void SetActivate(bool recursive, bool act);
    /// A blast from a point, then a push.
    void Expolsion(bool recursive, float explosionForce, Vec3 explosionPosition, float explosionRadius, Vec3 AddForce,
                   float upwardsModifier, engine::ForceMode mode);
    /// A push alone.
    void Expolsion(bool recursive, Vec3 force, engine::ForceMode mode);

    Ref<engine::RigidBody> _rigidbody;
    engine::Layer originLayer;
    engine::Layer physicsLayer;
    Ref<engine::BoxCollider> tempCollider;
    Vec3 initPos{};
    Vec3 initScale{1, 1, 1};
    Quat initRot{1, 0, 0, 0};
    Ref<SceneObject> originParent;
    std::vector<Ref<ExplosionRigidBody>> childs;
    Vec2 forceRange{0.5f, 1.5f};
    float defaltMass = 3;

private:
    void OnCreate() override;

    void _Activate(bool recursive);
    void _DeActivate(bool recursive);
    float _Factor() const;
    Routine _Settle();

    ENGINE_COMPONENT(ExplosionRigidBody, Component, forceRange, defaltMass)
};

/// On an explosion effect: each time it shows, it pushes every body near it.
class ExplosionPhysicsForce : public Component {
public:
    float explosionForce = 4;
    float multiplier = 1;

private:
    void OnActivate() override;
    Routine _Push();

    ENGINE_COMPONENT(ExplosionPhysicsForce, Component, explosionForce, multiplier)
};
