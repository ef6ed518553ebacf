#pragma once

#include "engine/physics/rigid_body.h"

/// How a body that a blast throws moves, whether a car's loose part or a limp passenger: it falls with little drag,
/// then settles under much more before it is put to sleep.
namespace ThrownBody {

constexpr float kFallingDrag = 1;
constexpr float kSettlingDrag = 20;

/// Hands the body to physics: it falls under gravity, collides continuously and is drawn between the fixed steps.
inline void Fall(engine::RigidBody& body)
{
    body.isKinematic = false;
    body.useGravity = true;
    body.drag = kFallingDrag;
    body.interpolate = true;
    body.collisionDetection = engine::CollisionDetection::Continuous;
    body.WakeUp();
}

} // namespace ThrownBody
