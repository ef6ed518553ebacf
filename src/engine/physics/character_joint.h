#pragma once

#include "engine/base/reflection.h"
#include "engine/physics/rigid_body.h"

namespace engine {

namespace detail {
struct JointProxy;
class BulletWorld;
} // namespace detail

/// One side of a joint's angle, in degrees.
struct JointLimit {
    float limit = 0;
    /// From 0, which stops dead at the limit, to 1, which bounces back as fast as it came.
    float bounciness = 0;
    /// How far from the limit it starts to hold; unused, kept for content written with it.
    float contactDistance = 0;

    bool operator==(const JointLimit&) const = default;

    ENGINE_RECORD(JointLimit, limit, bounciness, contactDistance)
};

/// Holds the body on its object to `connectedBody` (or to where it is in the world, without one) at a shared point, and
/// lets it turn only within limits: a twist about `axis` between the low and high limit, and a swing either way about
/// `swingAxis` (swing 1) and about the axis at right angles to both (swing 2). That is how the bones of a body that
/// falls limp are held together.
class CharacterJoint : public Component {
public:
    /// Angles are measured from the pose that the two bodies have when they are joined: when the joint becomes active
    /// with a connected body, or at this call. One set in the field alone is joined at the next fixed step.
    void Connect(const Ref<RigidBody>& body);

    OptionalRef<RigidBody> connectedBody;
    /// On this object, in its own space.
    Vec3 anchor;
    Vec3 axis{1, 0, 0};
    Vec3 swingAxis{0, 1, 0};
    /// On the connected body, in its space; worked out from `anchor` when the joint is made, unless given.
    Vec3 connectedAnchor;
    bool autoConfigureConnectedAnchor = true;

    JointLimit lowTwistLimit{-20};
    JointLimit highTwistLimit{70};
    JointLimit swing1Limit{40};
    JointLimit swing2Limit{40};

    /// Whether the two bodies that it holds may collide with each other.
    bool enableCollision = false;
    /// When the bodies drift further apart at the joint than the distance after a fixed step, the body on this
    /// object is put back.
    bool enableProjection = false;
    float projectionDistance = 0.1f;

private:
    friend class detail::BulletWorld;

    void OnActivate() override;
    void OnDeactivate() override;

    detail::JointProxy* _proxy = nullptr;

    ENGINE_COMPONENT(CharacterJoint, Component, connectedBody, anchor, axis, swingAxis, connectedAnchor,
                     autoConfigureConnectedAnchor, lowTwistLimit, highTwistLimit, swing1Limit, swing2Limit,
                     enableCollision, enableProjection, projectionDistance)
};

} // namespace engine
