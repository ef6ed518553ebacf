/*
 * Switches a body to discrete collision detection at its first contact with the "Floor" layer,
 * then disables itself so that later contacts are ignored.
 */
#include "ui/discrete_after_collide.h"

#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"

ENGINE_REGISTER(DiscreteAfterCollide)

void DiscreteAfterCollide::OnContactEnter(const engine::Contact& contact)
{
    if (!IsEnabled() || contact.otherLayer != engine::Layer{"Floor"})
        return;
    if (const Ref<engine::RigidBody> body = GetComponent<engine::RigidBody>())
        body->collisionDetection = engine::CollisionDetection::Discrete;
    SetEnabled(false);
}
