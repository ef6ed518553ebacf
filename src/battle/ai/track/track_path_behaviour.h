#pragma once

#include "battle/ai/track/tracker.h"

/// The car this client drives: it keeps to its runner's point, pushed out of overlapping cars, rolled with the ground
/// and yawed by the track's drift.
class TrackPathBehaviour : public TrackBehaviourBase {
public:
    ZANTO::BATTLE_TRACK_MOVEMENT_TYPE GetType() const override { return ZANTO::BATTLE_TRACK_MOVEMENT_TYPE::PATH; }
    void FrameMove(float dt) override;
    void TraceTracker(const Ref<engine::RigidBody>& rb, bool& toTransform, Quat addRotation, Vec3 addPos,
                      float dt) override;

    Vec3 collisionVec{};

private:
    void _CollisionMove() { collisionVec = _PushFromLowerIds(); }
    void _TrackMove(float dt);
};
