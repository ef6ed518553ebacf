#pragma once

#include "battle/units/target_transforms.h"
#include "core/timers.h"

/// Flies its object along a closed chain of eye points, one leg every `moveSpeed` seconds, looking at each point's
/// target. The chain is set in the scene and needs at least two points.
class FollowAgent : public Component {
public:
    std::vector<targetTransforms> points;
    int32_t nPlayIndex = 0;
    int32_t nNextIndex = 1;
    ZANTO::zqTicker ticker;
    float moveSpeed = 1;

private:
    void NextIndex();
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnLateFrame() override;

    ENGINE_COMPONENT(FollowAgent, Component, points, moveSpeed)
};

/// Makes its object chase a target smoothly at every physics step, staying a little above it, or stick to it.
class FollowingTargetController : public Component {
public:
    /// Leaves its parent and follows the target.
    void SetFollowingTarget(const Ref<SceneObject>& target);

    OptionalRef<SceneObject> followingTarget;
    float followingPositionSpeed = 7;
    float followingRotationSpeed = 8;
    float followingPositionYOffset = 1;
    bool attached = false;
    Ref<SceneObject> mTrans;

private:
    void OnFirstFrame() override { mTrans = &GetObject(); }
    void OnFixedStep() override;

    ENGINE_COMPONENT(FollowingTargetController, Component, followingTarget, followingPositionSpeed,
                     followingRotationSpeed, followingPositionYOffset, attached)
};
