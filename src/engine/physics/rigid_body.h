#pragma once

#include "engine/base/enum.h"
#include "engine/scene/component.h"

namespace engine {

namespace detail {
struct BodyProxy;
class BulletWorld;
} // namespace detail

/// How a push is measured: a force (mass times acceleration) or an acceleration lasts one fixed step; an impulse (mass
/// times velocity) or a change of velocity takes effect at once.
ENGINE_ENUM(ForceMode, Force, Acceleration, Impulse, VelocityChange);

/// Continuous detection sweeps a fast body from step to step, so that it does not pass through thin walls.
ENGINE_ENUM(CollisionDetection, Discrete, Continuous);

/// Makes its object move as a solid body, carrying the colliders on it and below it that have no body of their own.
/// Its origin is the object's; it turns about the middle of its colliders.
///
/// A kinematic body goes where it is put: by its transform, by MovePosition and MoveRotation at the next fixed step, or
/// by its velocity and angular velocity, which it keeps. It ignores gravity and forces, and pushes dynamic bodies
/// aside. A dynamic body is moved by the world: gravity, forces, contacts and joints. The fields may change at any time
/// and take effect at the next fixed step.
class RigidBody : public Component {
public:
    Vec3 Velocity() const;
    void SetVelocity(Vec3 velocity);
    /// Radians a second about each world axis.
    Vec3 AngularVelocity() const;
    void SetAngularVelocity(Vec3 velocity);

    /// Where the body turns about, in the world.
    Vec3 WorldCenterOfMass() const;

    // Kinematic moves, made at the next fixed step. A dynamic body is placed there at once.
    void MovePosition(Vec3 position);
    void MoveRotation(Quat rotation);

    // Pushes, in world axes. A kinematic body ignores them.
    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    /// A force applied away from the middle also turns the body.
    void AddForceAtPosition(Vec3 force, Vec3 position, ForceMode mode = ForceMode::Force);
    void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    /// A push away from `position`, full at the middle of the blast and falling off in a straight line to nothing at
    /// `radius` (a radius of 0 reaches everywhere). The blast is seen from `upwardsModifier` below its real position,
    /// so that a positive one lifts what it throws.
    void AddExplosionForce(float force, Vec3 position, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);

    /// A sleeping body stands still and costs nothing until something touches or pushes it, or it is woken.
    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    float mass = 1;
    /// Slowing down, a fraction of the speed a second, and the same for turning.
    float drag = 0;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    /// Shows the body between the fixed steps where it would be at that moment, rather than where it was at the last
    /// one.
    bool interpolate = false;
    CollisionDetection collisionDetection = CollisionDetection::Discrete;

private:
    friend class detail::BulletWorld;

    void OnActivate() override;
    void OnDeactivate() override;
    void OnParentChanged() override;

    detail::BodyProxy* _proxy = nullptr;

    ENGINE_COMPONENT(RigidBody, Component, mass, drag, angularDrag, useGravity, isKinematic, interpolate,
                     collisionDetection)
};

} // namespace engine
