#pragma once

#include "battle/ai/track/tracker.h"
#include "core/timers.h"
#include "ui/motion/value_tweens.h"

#include <vector>

class TrackSquidBehaviour;

/// Walks the wander point from one way point to the next, pausing between legs.
class SquidMoventAgent : public engine::Object {
public:
    ENGINE_NESTED_ENUM(State, NONE, WAIT, MOVE, ARRIVED);

    void Init(const Ref<TrackSquidBehaviour>& owner) { Owner = owner; }
    void AddWayPoint(float x, float y) { wayPoint.emplace_back(x, y); }
    void StartMove() { _MoveNext(); }
    bool _MoveNext();
    void Update(float dt);
    void _Arrived();
    void _Wait();
    void _OnCompleteWait();
    float GetPosX() const { return toX.GetValue(); }
    float GetPosY() const { return toY.GetValue(); }

    Ref<TrackSquidBehaviour> Owner;
    State myState = State::NONE;
    ZANTO::zqTimer waitTimer;
    /// The points still to go to, first first. Rarely more than one, so taking the first keeps the room, where a
    /// deque's blocks would come and go as the car wanders.
    std::vector<Vec2> wayPoint;
    Vec2 oldWayPoint{};
    ToTweenValue toX;
    ToTweenValue toY;
    float speedRatio = 1;
    Callback<> callbackNeedNextPos;
};

/// Chooses the next wander point: a random step from the last, reflected back into the rectangle.
class SquidZoneMovementPositiontGenerator : public engine::Object {
public:
    void Init(const Ref<TrackSquidBehaviour>& owner);
    void Update(float dt) { agent.Update(dt); }
    float GetPosX() const { return agent.GetPosX(); }
    float GetPosY() const { return agent.GetPosY(); }

    Ref<TrackSquidBehaviour> Owner;
    float right = 1;
    float left = -1;
    float top = 0.4f;
    float bottom = -0.4f;
    SquidMoventAgent agent;
    Vec2 oldGenPos{};

private:
    void GenNext();
    Vec2 _FixRectPoint(Vec2 pos) const;
    /// The car's wander step, or 0 for the local user's car and before the stats are in.
    float _Distance() const;
};

/// Every car that this client does not drive: it rides its runner's point, wanders inside its zone with pauses, keeps
/// to one side while it arrives, is pushed out of overlapping cars, and rolls and drifts with its sideways motion.
class TrackSquidBehaviour : public TrackBehaviourBase {
public:
    TrackSquidBehaviour();

    ZANTO::BATTLE_TRACK_MOVEMENT_TYPE GetType() const override { return ZANTO::BATTLE_TRACK_MOVEMENT_TYPE::SQUID; }
    void SetSidePosition(bool side) override;
    void InitBehaviour() override;
    void FrameMove(float dt) override;
    void TraceTracker(const Ref<engine::RigidBody>& rb, bool& toTransform, Quat addRotation, Vec3 addPos,
                      float dt) override;

    /// Hands the car's stats to the runner.
    void SetMobility();
    Vec2 GetZoneRect() const;
    const Ref<CarPathRunner>& Runner() const { return _runner; }

    float _sideDir = 0;
    float _movent = 0;
    float _oldRotZ = 0;
    float _rotZ = 0;
    float ratioX = 6000;
    float ratioY = 600;
    float timeRatio = 0.033f;
    SquidZoneMovementPositiontGenerator squidPlayer;
    Vec3 collisionVec{};
    float _sideRatio = 0;

private:
    void _ZoneMove(float dt);
    void _CollisionMove() { collisionVec = _PushFromLowerIds(); }
    void _RotateMovement();
    void _TrackMove(float dt);
};
