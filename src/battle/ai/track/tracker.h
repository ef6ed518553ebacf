#pragma once

#include "core/prelude.h"
#include "data/master/defs/defs_battle.h"

#include <array>
#include <memory>

class CarPathRunner;
class Tracker;
namespace engine {
class RigidBody;
}
namespace ZANTO {
class Player;

/// How a tracker lays its car on the track.
ENGINE_ENUM(BATTLE_TRACK_MOVEMENT_TYPE, NONE = 0, PATH = 1, GRAPH_PATH = 2, SQUID = 3, BOID = 4, WAVE_IN = 5,
            PVP_END = 6, MAX_COUNT = 7);
} // namespace ZANTO

/// How a car's body is laid on its runner's values each frame. A tracker owns one and replaces it when the player's
/// state changes.
class TrackBehaviourBase : public engine::Object {
public:
    ~TrackBehaviourBase() override = default;

    virtual void SetSidePosition(bool side) { _SidePos = side; }
    virtual void InitBehaviour() {}
    virtual ZANTO::BATTLE_TRACK_MOVEMENT_TYPE GetType() const { return ZANTO::BATTLE_TRACK_MOVEMENT_TYPE::NONE; }
    virtual void FrameMove(float dt) {}
    /// Lays the tracker on the computed place; `toTransform` is the tracker's first-move flag.
    virtual void TraceTracker(const Ref<engine::RigidBody>& rb, bool& toTransform, Quat addRotation, Vec3 addPos,
                              float dt)
    {
    }

    void SetOwnerTracker(const Ref<Tracker>& tracker);
    void EnableCarRotate(bool enable) { _EnableCarRot = enable; }
    void SetTrackMovementOnly(bool value) { movementTrackOnly = value; }

    Vec3 OriginPos() const { return _originPos; }
    const Ref<CarPathRunner>& getRunner() const { return _runner; }
    Vec3 GetMovement() const { return _Movement; }

    bool movementTrackOnly = false;
    bool _EnableCarRot = false;
    bool _SidePos = false;

protected:
    Ref<Tracker> _Owner;
    Ref<ZANTO::Player> _player;
    Ref<CarPathRunner> _runner;
    Ref<SceneObject> _transform;
    Vec3 _originPos{};
    Ref<engine::RigidBody> rigidbody;
    Vec3 _newPos{};
    Vec3 _oldPos{};
    Vec3 _Movement{};

    // What several behaviours share.

    /// The push out of the registered cars that overlap this one's origin: only cars whose player id is not lower
    /// push, so of a pair only the lower id moves. Horizontal.
    Vec3 _PushFromLowerIds() const;
    /// The tracker's Euler angles per second since the last frame; none for a frame of no time.
    void _UpdateAngularVelocity(float dt);
    /// Two rays down either side of the car: the sideways slope, and the surface under the right one. False unless
    /// both hit; `heights` then holds the right and left hit heights.
    bool _ProbeGround(bool updateMaterial, Vec2* heights = nullptr);
    /// Smoothed roll toward the probed slope.
    void _SmoothIncline(float dt);
    /// 0.12 ahead of the runner point along the tracker's forward turned by the drift.
    Vec3 _DriftedOrigin(Vec3 center) const;
    int32_t _PlayerId() const;
    bool _IsControlled() const;
};

/// A stopped car.
class TrackBehaviourNone : public TrackBehaviourBase {
public:
    void InitBehaviour() override {}
    ZANTO::BATTLE_TRACK_MOVEMENT_TYPE GetType() const override { return ZANTO::BATTLE_TRACK_MOVEMENT_TYPE::NONE; }
    void FrameMove(float dt) override {}
    void TraceTracker(const Ref<engine::RigidBody>& rb, bool& toTransform, Quat addRotation, Vec3 addPos,
                      float dt) override
    {
    }
};

/// Moves a player's car along the track: it owns the car's path runner and its current track behaviour. It sits on the
/// player's object, next to the player and a kinematic rigid body.
class Tracker : public Component {
public:
    /// Makes the player's runner when there is none, and names it.
    void CreateTracker();
    /// Registers the runner and chooses the behaviour: the car this client drives follows the path, others wander.
    void InitTracker();
    void OnStartBattle() { SetEnable(true); }
    void SetEnable(bool value);
    void Disable() { SetEnable(false); }
    void CollideWithBoids(bool collide) { collisionWithBoid = collide; }
    void StartFight(bool value);
    /// Keeps the running behaviour when it already answers that type.
    void SetBehaviour(ZANTO::BATTLE_TRACK_MOVEMENT_TYPE type);
    void FrameMove(float dt);

    bool collisionWithBoid = true;
    ZANTO::BATTLE_TEAM team = ZANTO::BATTLE_TEAM::NONE;
    Ref<CarPathRunner> runner;
    std::array<Vec3, 3> bodyPositions{};
    Vec3 bodyFowardPosition{};
    bool isFirstMove = true;
    Vec3 oldAngle{};
    Vec3 angularVel{};
    float targetInclineAngle = 0;
    float currentInclineAngle = 0;
    float inclineAngleVelocity = 0;
    float headAngle = 0;
    float collisionRadius = 1;
    ZANTO::BATTLE_TRACK_MOVEMENT_TYPE trackMoveType = ZANTO::BATTLE_TRACK_MOVEMENT_TYPE::SQUID;
    std::unique_ptr<TrackBehaviourBase> trackBehaviour;
    Ref<engine::RigidBody> trackerRigidbody;
    Ref<ZANTO::Player> owner;
    int32_t collisionGrade = 10;

private:
    void OnCreate() override;

    /// A behaviour replaced during its own step lives until the step has returned.
    std::unique_ptr<TrackBehaviourBase> _retired;

    ENGINE_COMPONENT(Tracker, Component, collisionWithBoid, collisionRadius, collisionGrade)
};

/// Does nothing; kept for scenes that carry it.
class TrackMouseMovement : public Component {
    ENGINE_COMPONENT(TrackMouseMovement, Component)
};
