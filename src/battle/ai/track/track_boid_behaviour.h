#pragma once

#include "battle/ai/track/tracker.h"
#include "presentation/camera/shaker.h"

/// What the wave-in and boid movements share: repulsion from other cars, floor heights, the tilt and the placement.
class TrackFlockBehaviourBase : public TrackBehaviourBase {
public:
    /// Repulsion from one other tracker: full when touching, nothing at the summed radius.
    Vec3 GetSeparationVector(const Tracker& target) const;
    void TraceTracker(const Ref<engine::RigidBody>& rb, bool& isFirstMove, Quat addRotation, Vec3 addPos,
                      float dt) override;

    Vec3 oldPosition{};
    Vec3 oldFowardPosition{};
    Shaker shakerPos;
    float velocity = 0.1f;
    float repulsiveRatio = 70;
    float collisionRadius = 2;
    float tailTime = 0.1f;
    bool bfixedAnchor = false;
    float interpolationTime = 5;
    float interpolationRatio = 1;
    Vec3 interpolationPos{};
    Vec3 interpolationPosNow{};

protected:
    /// The sum over every active registered tracker but this one.
    Vec3 _Separation() const;
    /// Each body point dropped on the floor from `probeHeight` above it; a miss leaves the point as it is.
    void _FixHeight(float probeHeight);
    /// The shared tilt, then the placement, then the last positions kept.
    void _TiltAndPlace(float dt);
};

/// A car entering the battle: it starts ten track seconds from its slot and closes the gap on an easing curve, then
/// hands the tracker to the wandering movement.
class TrackWaveBehaviour : public TrackFlockBehaviourBase {
public:
    TrackWaveBehaviour() { velocity = 0.1f; }

    void FrameMove(float dt) override;
    void InitSpawnPos();
    /// Runs the gap clock by the fixed step, whatever the frame time.
    void UpdateChaseTime();
    Vec3 _FixPosition(Vec3 v) const;

    Vec3 startPos{};
    Vec3 initialPosition{};
    Vec3 accumulateAddPos{};
    float chaseTimeGoal = 0;
    float chaseTimeNow = 0;
    float distFromTrackPos = 10;
    float chaseGoal = 0;
};

/// A car that floats around its runner's points with a noise wobble, kept clear of others, pulled back to its runner
/// and held inside the lane.
class TrackBoidBehaviour : public TrackFlockBehaviourBase {
public:
    TrackBoidBehaviour() { velocity = 0.01f; }

    ZANTO::BATTLE_TRACK_MOVEMENT_TYPE GetType() const override { return ZANTO::BATTLE_TRACK_MOVEMENT_TYPE::BOID; }
    void FrameMove(float dt) override;
    void InitPos();
    /// Clamped across the lane's edges and along the zone rectangle.
    Vec3 _FixPosition(Vec3 offset) const;
    Vec3 _Interpolation(Vec3 oldPos, Vec3 newPos) const;
    void _InterpolationAddPos();
    bool GetCageVector(Vec3 limit, Vec3 myPos, bool underZeroPos, Vec3& vector) const;

    Vec3 initialPosition{};
    Vec3 shakerForwardPosOld{};
    Vec3 shakerCenterPosOld{};
    Vec3 shakerHeadPosOld{};
    Vec3 shakerTailPosOld{};
    Vec3 accumulateAddFowardPos{};
    Vec3 accumulateAddCenterPos{};
    Vec3 accumulateAddHeadPos{};
    Vec3 accumulateAddTailPos{};
    Vec3 trackAgentPosOld{};
    bool interpolation = true;
};
