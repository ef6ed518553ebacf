// Components that keep their object placed relative to another. A missing target makes each of them wait.
#pragma once

#include "core/prelude.h"
#include "ui/world/arm_ik.h"

namespace engine {
class MeshRenderer;
}

/// Glides after a target. With no offset of its own it keeps the distance that it had when it was created.
class PositionFollow : public Component {
public:
    OptionalRef<SceneObject> target;
    bool useAutoOffset = true;
    Vec3 offset{};
    /// Roughly the seconds that it lags behind; 0 sits on the target.
    float damping = 1;

private:
    void OnCreate() override;
    void OnFrame() override;

    Vec3 currVel{};

    ENGINE_COMPONENT(PositionFollow, Component, target, useAutoOffset, offset, damping)
};

/// Turns towards a target. After `gameEnd` it returns to rest while the target is far away.
class FixedUpdateLookAtTarget : public Component {
public:
    int level = 0;
    OptionalRef<SceneObject> lookAtTarget;
    float rotationSpeed = 8;
    float backRotationSpeed = 1;
    float maxTargetingDistance = 20;
    bool gameEnd = false;

private:
    void OnFixedStep() override;

    ENGINE_COMPONENT(FixedUpdateLookAtTarget, Component, level, lookAtTarget, rotationSpeed, backRotationSpeed,
                     maxTargetingDistance, gameEnd)
};

/// Keeps a child named "Pivot" in the middle of a mesh.
class CenterPointer : public Component {
public:
    void Initialize();

    OptionalRef<engine::MeshRenderer> bc;
    OptionalRef<SceneObject> pivot;

private:
    void UpdateCenterPoint();
    void OnFrame() override { UpdateCenterPoint(); }

    ENGINE_COMPONENT(CenterPointer, Component, bc, pivot)
};

/// Glides back to a local position.
class LocalPosZero : public Component {
public:
    Vec3 offset{};
    float movingSpeed = 2;

private:
    void OnFrame() override;

    ENGINE_COMPONENT(LocalPosZero, Component, offset, movingSpeed)
};

/// Sits at `offset` while it faces backwards, and opposite it otherwise.
class TempororyPosFixer : public Component {
    void OnFixedStep() override;

    Vec3 offset{};

    ENGINE_COMPONENT(TempororyPosFixer, Component, offset)
};

/// Which of the two leads: ATTACH_TO brings the animator's hand or foot to the target, ATTACH_FROME the target to it.
ENGINE_ENUM(ATTACH_TYPE, ATTACH_FROME, ATTACH_TO);

/// Ties a hand to an object in the animator's inverse-kinematics pass, in one direction or the other, with the weight
/// that fades in and out.
class AttachIK : public IKBase {
public:
    ATTACH_TYPE attachType = ATTACH_TYPE::ATTACH_TO;
    engine::AvatarGoal IKGoal = engine::AvatarGoal::LeftHand;

protected:
    void UpdateIK(int layerIndex) override;

    ENGINE_COMPONENT(AttachIK, IKBase, attachType, IKGoal)
};
