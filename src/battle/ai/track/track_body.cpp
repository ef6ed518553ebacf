#include "battle/ai/track/track_body.h"

// TODO(unbuilt): move through the engine's kinematic rigid body once it exists; until then the transform is set.

namespace track {

Ref<engine::RigidBody> FindRigidBody(const SceneObject& /*object*/)
{
    return nullptr;
}

Vec3 BodyPosition(const Ref<engine::RigidBody>& /*rb*/, const SceneObject& object)
{
    return object.Position();
}

void KinematicMove(const Ref<engine::RigidBody>& /*rb*/, SceneObject& object, Vec3 position)
{
    object.SetPosition(position);
}

void KinematicTurn(const Ref<engine::RigidBody>& /*rb*/, SceneObject& object, Quat rotation)
{
    object.SetRotation(rotation);
}

void PlaceBody(const Ref<engine::RigidBody>& /*rb*/, SceneObject& object, Vec3 position)
{
    object.SetPosition(position);
}

void TurnBody(const Ref<engine::RigidBody>& /*rb*/, SceneObject& object, Quat rotation)
{
    object.SetRotation(rotation);
}

void SetBodyVelocity(const Ref<engine::RigidBody>& /*rb*/, Vec3 /*velocity*/) {}

void StopBodyTurning(const Ref<engine::RigidBody>& /*rb*/) {}

} // namespace track
