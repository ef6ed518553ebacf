/*
 * Moves or turns objects by a target, a mesh's middle or a fixed offset, and ties an animator's
 * hand or foot to an object. Most of the work is done anew each frame or fixed step from the
 * current placement; AttachIK instead runs when the animator calls it, using the weight that
 * IKBase fades.
 */
#include "ui/world/followers.h"

#include "engine/render/renderer.h"

ENGINE_REGISTER(PositionFollow);
ENGINE_REGISTER(AttachIK, OnAnimatorIK);
ENGINE_REGISTER(FixedUpdateLookAtTarget);
ENGINE_REGISTER(CenterPointer);
ENGINE_REGISTER(LocalPosZero);
ENGINE_REGISTER(TempororyPosFixer);

using engine::Time;

void PositionFollow::OnCreate()
{
    // A zero offset counts as unset; to sit right on the target, turn `useAutoOffset` off.
    if (target && useAutoOffset && offset == Vec3{})
        offset = GetObject().Position() - target->Position();
}

void PositionFollow::OnFrame()
{
    if (!target)
        return;
    const Vec3 goal = target->Position() + offset;
    // Also keeps the division by `damping` below from meeting zero.
    if (damping <= 0) {
        GetObject().SetPosition(goal);
        return;
    }
    // One exact step of a critically damped spring.
    const float stiffness = 2 / damping;
    const float decay = std::exp(-stiffness * Time::Delta());
    const Vec3 lag = GetObject().Position() - goal;
    // From rest with damping 1, a lag of 1 and a step of 0.5 s, the drift is 1 and the decay 0.37,
    // which leaves a lag of about 0.74.
    const Vec3 drift = (currVel + stiffness * lag) * Time::Delta();
    currVel = (currVel - stiffness * drift) * decay;
    GetObject().SetPosition(goal + (lag + drift) * decay);
}

void FixedUpdateLookAtTarget::OnFixedStep()
{
    constexpr float kTooClose = 0.001f;
    if (!lookAtTarget)
        return;
    SceneObject& self = GetObject();
    const Vec3 targetDir = lookAtTarget->Position() - self.Position();
    const auto towards = [](Quat from, Quat to, float speed) {
        // Speed 8 over 0.02 s covers 0.16 of the turn that is left. The clamp stops a long step
        // from turning past the goal.
        return glm::slerp(from, to, engine::Clamp01(speed * Time::Delta()));
    };
    // Rest is the zero rotation relative to the parent, whereas facing the target is done in world
    // space. A target practically at the same point gives no direction, so the rotation stays.
    if (gameEnd && glm::length(targetDir) > maxTargetingDistance)
        self.SetLocalRotation(towards(self.LocalRotation(), engine::FromEuler({}), backRotationSpeed));
    else if (glm::length(targetDir) > kTooClose)
        self.SetRotation(towards(self.Rotation(), engine::LookRotation(targetDir), rotationSpeed));
}

void CenterPointer::Initialize()
{
    if (!pivot)
        pivot = SceneObject::Create("Pivot", GetObject());
}

void CenterPointer::UpdateCenterPoint()
{
    // Creates a pivot only when none is bound.
    Initialize();
    if (bc)
        pivot->SetPosition(bc->WorldBounds().Center());
}

void LocalPosZero::OnFrame()
{
    GetObject().SetLocalPosition(engine::Lerp(GetObject().LocalPosition(), offset, movingSpeed * Time::Delta()));
}

void TempororyPosFixer::OnFixedStep()
{
    constexpr float kBackwardsFrom = 100;
    constexpr float kBackwardsTo = 220;
    const float yaw = engine::ToEuler(GetObject().LocalRotation()).y;
    // The bounds are exclusive: a yaw of 180 gives `offset`, while 30 or exactly 100 gives its
    // opposite.
    GetObject().SetLocalPosition(yaw > kBackwardsFrom && yaw < kBackwardsTo ? offset : -offset);
}

void AttachIK::UpdateIK(int layerIndex)
{
    if (!animator || !target)
        return;
    if (attachType == ATTACH_TYPE::ATTACH_TO) {
        animator->SetIKPositionWeight(IKGoal, weight);
        animator->SetIKRotationWeight(IKGoal, weight);
        animator->SetIKPosition(IKGoal, target->Position());
        animator->SetIKRotation(IKGoal, target->Rotation());
    } else {
        // In this direction the weight plays no part; the target takes the full pose.
        target->SetPosition(animator->GetIKPosition(IKGoal));
        target->SetRotation(animator->GetIKRotation(IKGoal));
    }
}
