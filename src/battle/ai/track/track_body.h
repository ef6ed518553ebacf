#pragma once

#include "core/prelude.h"

namespace engine {
class RigidBody;
}

// The moves of a car's kinematic body. Where the object has no body the transform is set instead.
namespace track {

Ref<engine::RigidBody> FindRigidBody(const SceneObject& object);
/// Where the body is: the body's own object, else `object`.
Vec3 BodyPosition(const Ref<engine::RigidBody>& rb, const SceneObject& object);
/// Moves it at the next fixed step.
void KinematicMove(const Ref<engine::RigidBody>& rb, SceneObject& object, Vec3 position);
void KinematicTurn(const Ref<engine::RigidBody>& rb, SceneObject& object, Quat rotation);
/// Puts the body's object there at once.
void PlaceBody(const Ref<engine::RigidBody>& rb, SceneObject& object, Vec3 position);
void TurnBody(const Ref<engine::RigidBody>& rb, SceneObject& object, Quat rotation);
void SetBodyVelocity(const Ref<engine::RigidBody>& rb, Vec3 velocity);
void StopBodyTurning(const Ref<engine::RigidBody>& rb);

} // namespace track
