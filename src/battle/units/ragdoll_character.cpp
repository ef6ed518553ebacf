#include "battle/units/ragdoll_character.h"

#include "engine/anim/animator.h"
#include "engine/physics/character_joint.h"
#include "engine/physics/collider.h"
#include "engine/scene/time.h"

ENGINE_REGISTER(RagdollCharacter)
ENGINE_REGISTER(TraceDeadBody)

namespace {
constexpr float kFallingDrag = 1;
constexpr float kSettlingDrag = 20;
constexpr float kSecondsToSettle = 5;
constexpr float kSecondsToSleep = 2;
} // namespace

void RagdollCharacter::OnCreate()
{
    myAnimator = GetComponentInChildren<engine::Animator>();
    rigidbodys = GetObject().GetComponentsInChildren<engine::RigidBody>();
    characterJoints = GetObject().GetComponentsInChildren<engine::CharacterJoint>();
    originLayer = GetObject().layer;
    physicsLayer = engine::Layer{"PhysicsObject"};
    if (pelvis)
        initPelvisPos = pelvis->LocalPosition();
    _Deactivate();
}

void RagdollCharacter::SetActivateRagdoll(bool act)
{
    if (act)
        _Activate();
    else
        _Deactivate();
}

void RagdollCharacter::Expolsion(float explosionForce, Vec3 explosionPosition, float explosionRadius, Vec3 addForce,
                                 float upwardsModifier, engine::ForceMode mode)
{
    for (const Ref<engine::Collider>& collider : GetObject().GetComponentsInChildren<engine::Collider>())
        collider->isTrigger = false;
    _Activate();
    for (const Ref<engine::RigidBody>& body : rigidbodys) {
        if (!body)
            continue;
        body->AddExplosionForce(explosionForce, explosionPosition, explosionRadius, upwardsModifier, mode);
        body->AddForce(addForce, engine::ForceMode::VelocityChange);
    }
}

void RagdollCharacter::_Activate()
{
    StopAllRoutines();
    if (myAnimator)
        myAnimator->SetEnabled(false);
    for (const Ref<engine::Collider>& collider : GetObject().GetComponentsInChildren<engine::Collider>())
        collider->isTrigger = false;
    originParent = GetObject().Parent();
    GetObject().SetParent({});
    for (const Ref<engine::RigidBody>& body : rigidbodys) {
        if (!body)
            continue;
        body->isKinematic = false;
        body->useGravity = true;
        body->drag = kFallingDrag;
        body->interpolate = true;
        body->collisionDetection = engine::CollisionDetection::Continuous;
        body->WakeUp();
    }
    for (const Ref<engine::CharacterJoint>& joint : characterJoints) {
        if (!joint)
            continue;
        joint->projectionDistance = 0;
        joint->enableProjection = true;
        joint->enableCollision = true;
    }
    GetObject().SetLayerOfAll(physicsLayer);
    StartRoutine(_Settle());
}

Routine RagdollCharacter::_Settle()
{
    co_await engine::Seconds(kSecondsToSettle);
    if (endDrag)
        for (const Ref<engine::RigidBody>& body : rigidbodys)
            if (body)
                body->drag = kSettlingDrag;
    co_await engine::Seconds(kSecondsToSleep);
    if (!endDrag)
        co_return;
    for (const Ref<engine::RigidBody>& body : rigidbodys) {
        if (!body)
            continue;
        body->interpolate = false;
        body->Sleep();
    }
}

void RagdollCharacter::_Deactivate()
{
    if (originCol.empty())
        originCol = GetObject().GetComponentsInChildren<engine::Collider>();
    for (const Ref<engine::Collider>& collider : originCol)
        if (collider)
            collider->isTrigger = true;
    StopAllRoutines();
    // Before its first throw the body stays where its owner has put it.
    if (originParent)
        GetObject().SetParent(originParent);
    for (const Ref<engine::RigidBody>& body : rigidbodys) {
        if (!body)
            continue;
        body->isKinematic = true;
        body->useGravity = false;
        body->Sleep();
    }
    for (const Ref<engine::CharacterJoint>& joint : characterJoints) {
        if (!joint)
            continue;
        joint->enableProjection = false;
        joint->enableCollision = false;
    }
    if (pelvis)
        pelvis->SetLocalPosition({});
    GetObject().SetLayerOfAll(originLayer);
    StartRoutine(_AnimateAfterStep());
}

Routine RagdollCharacter::_AnimateAfterStep()
{
    co_await engine::NextFixedStep();
    if (myAnimator)
        myAnimator->SetEnabled(true);
}

void TraceDeadBody::OnFrame()
{
    if (!target)
        return;
    SceneObject& self = GetObject();
    const float distance = glm::distance(self.Position(), target->Position());
    const float dt = engine::Time::Delta();
    if (distance > minDistance) {
        const float pace = std::clamp((distance - 2 * minDistance) / (2 * minDistance), 0.1f, 2.0f);
        self.SetPosition(self.Position() + (self.Forward() + 0.2f * self.Up()) * dt * (moveSpeed * pace));
    }
    if (distance < minDistance + ROTATE_DIST) {
        const float drift = 0.5f * std::min(ROTATE_DIST, ROTATE_DIST - (distance - minDistance));
        self.SetPosition(self.Position() + self.Right() * 0.1f * dt * drift);
    }
}
