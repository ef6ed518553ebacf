/*
 * Moves a car either through its physics body or by writing transforms directly. The kinematic
 * calls choose one of the two, while placing and turning write the transform at once, whether or
 * not there is a body. An empty body reference is accepted throughout; the velocity calls then do
 * nothing.
 */
#include "battle/ai/track/track_body.h"

#include "engine/physics/rigid_body.h"

// A car's body is kinematic: a move lands at the next fixed step. Without a body the transform is set at once.

namespace track {

Ref<engine::RigidBody> FindRigidBody(const SceneObject& object)
{
    return object.GetComponent<engine::RigidBody>();
}

Vec3 BodyPosition(const Ref<engine::RigidBody>& rb, const SceneObject& object)
{
    return rb ? rb->GetObject().Position() : object.Position();
}

void KinematicMove(const Ref<engine::RigidBody>& rb, SceneObject& object, Vec3 position)
{
    if (rb)
        rb->MovePosition(position);
    else
        object.SetPosition(position);
}

void KinematicTurn(const Ref<engine::RigidBody>& rb, SceneObject& object, Quat rotation)
{
    if (rb)
        rb->MoveRotation(rotation);
    else
        object.SetRotation(rotation);
}

void PlaceBody(const Ref<engine::RigidBody>& rb, SceneObject& object, Vec3 position)
{
    object.SetPosition(position);
    // The body may sit on another object than the car. Both are then written, so that they don't
    // drift apart; a shared object is written once.
    if (rb && &rb->GetObject() != &object)
        rb->GetObject().SetPosition(position);
}

void TurnBody(const Ref<engine::RigidBody>& rb, SceneObject& object, Quat rotation)
{
    object.SetRotation(rotation);
    if (rb && &rb->GetObject() != &object)
        rb->GetObject().SetRotation(rotation);
}

void SetBodyVelocity(const Ref<engine::RigidBody>& rb, Vec3 velocity)
{
    if (rb)
        rb->SetVelocity(velocity);
}

void StopBodyTurning(const Ref<engine::RigidBody>& rb)
{
    if (rb)
        rb->SetAngularVelocity({});
}

} // namespace track
