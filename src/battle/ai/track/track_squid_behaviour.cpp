/*
 * Wanders a car inside its zone and turns its sideways motion into drift and roll. The generator
 * picks a random point, the agent eases to it, waits, and asks for another through a callback, so
 * the wander feeds itself once InitBehaviour has started it. The eased point goes into the
 * runner's zone as AddPos, and the runner's points are then used for the body. Drift and roll
 * depend on the change between two stored positions, so _RotateMovement has to run before
 * _TrackMove, and _oldPos is replaced last.
 */
#include "battle/ai/track/track_squid_behaviour.h"

#include "battle/ai/track/car_path_runner.h"
#include "battle/ai/track/track_battle.h"
#include "battle/ai/track/track_body.h"
#include "battle/ai/track/track_math.h"
#include "battle/roster/player.h"
#include "battle/units/cars/zanto_car.h"
#include "engine/base/numbers.h"
#include "engine/base/random.h"

namespace {

// Leg time for a car without mobility, long enough that it practically stands still; it also
// avoids a division by zero.
constexpr float kNoSpeedLegTime = 99999;
constexpr float kDriftLimit = 45;
constexpr float kRollLimit = 20;

} // namespace

// SquidMoventAgent

bool SquidMoventAgent::_MoveNext()
{
    if (wayPoint.empty())
        return false;
    const Vec2 next = wayPoint.front();
    wayPoint.erase(wayPoint.begin());
    const float length = glm::length(next - oldWayPoint);
    const CarPathRunner* runner = Owner ? Owner->Runner().Get() : nullptr;
    const cCarStat* stat = runner ? runner->Stat() : nullptr;
    // A leg of 0.5 at mobility 0.25 takes 2. Without a stat the length itself is the time, which
    // means a speed of 1.
    const float time = stat ? (stat->mobility > 0 ? length / stat->mobility : kNoSpeedLegTime) : length;
    const TWEEN_TYPE kind = runner ? runner->movement : TWEEN_TYPE::EASE_IN_OUT;
    // Both axes get the same time and easing, so the path between two points is a straight line.
    toX.Start(time, next.x, kind);
    toY.Start(time, next.y, kind);
    oldWayPoint = next;
    return true;
}

void SquidMoventAgent::Update(float dt)
{
    toX.Update(dt);
    toY.Update(dt);
    waitTimer.Update(dt);
}

void SquidMoventAgent::_Arrived()
{
    if (!_MoveNext())
        _Wait();
}

void SquidMoventAgent::_Wait()
{
    const CarPathRunner* runner = Owner ? Owner->Runner().Get() : nullptr;
    const cCarStat* stat = runner ? runner->Stat() : nullptr;
    const float goal = stat ? engine::Random::Range(stat->WaitTimeMin, stat->WaitTimeMax) : 0;
    waitTimer.Init(goal);
    waitTimer.StartTimer();
}

void SquidMoventAgent::_OnCompleteWait()
{
    // The timer is put back before the callback, because the callback starts a new leg whose
    // arrival will start the timer again.
    waitTimer.StopTimer();
    waitTimer.ResetTimer();
    if (callbackNeedNextPos)
        callbackNeedNextPos();
}

// SquidZoneMovementPositiontGenerator

void SquidZoneMovementPositiontGenerator::Init(const Ref<TrackSquidBehaviour>& owner)
{
    Owner = owner;
    agent.Owner = owner;
    // The callbacks are set once, so that the wander allocates nothing as it goes.
    if (!agent.callbackNeedNextPos) {
        agent.callbackNeedNextPos = {this, &SquidZoneMovementPositiontGenerator::GenNext};
        // Only x reports the arrival. y runs for the same time, and a callback on it as well would
        // advance the path twice per leg.
        agent.toX.callBack = {&agent, &SquidMoventAgent::_Arrived};
        agent.waitTimer.CallBackFnEveyTick();
        agent.waitTimer.SetCallBack({&agent, &SquidMoventAgent::_OnCompleteWait});
    }
    GenNext();
}

// For the local player, or without a stat, this is 0; the steps are then empty and GenNext chooses
// the same point again.
float SquidZoneMovementPositiontGenerator::_Distance() const
{
    const CarPathRunner* runner = Owner ? Owner->Runner().Get() : nullptr;
    const cCarStat* stat = runner ? runner->Stat() : nullptr;
    return stat && !runner->isLocalPlayer ? stat->Distance : 0;
}

void SquidZoneMovementPositiontGenerator::GenNext()
{
    // The step along x covers at least 70 percent of the distance in either direction, while the
    // one along y may be anything up to the full distance.
    const float along = engine::Random::Range(0.7f, 1.0f);
    const float across = engine::Random::Range(-1.0f, 1.0f);
    const float side = engine::Random::Range(-1.0f, 1.0f);
    const float d = _Distance();
    Vec2 step{along * d, across * d};
    if (!(side > 0))
        step.x = -step.x;
    const Vec2 next = _FixRectPoint(step);
    agent.AddWayPoint(next.x, next.y);
    agent._MoveNext();
    oldGenPos = next;
}

// Adds the step to the last point in units where the rectangle runs from -1 to 1, then scales
// back. A sum beyond an edge is moved back by twice the distance: from 0.8 a step of 0.4 with
// distance 0.5 gives 1.2, which becomes 0.2.
Vec2 SquidZoneMovementPositiontGenerator::_FixRectPoint(Vec2 pos) const
{
    const float d = _Distance();
    float a = pos.x + 2 * oldGenPos.x / (right - left);
    float b = pos.y + 2 * oldGenPos.y / (top - bottom);
    if (b > 1)
        b -= 2 * d;
    else if (b < -1)
        b += 2 * d;
    if (a > 1)
        a -= 2 * d;
    else if (a < -1)
        a += 2 * d;
    return {a * (right - left) * 0.5f, b * (top - bottom) * 0.5f};
}

// TrackSquidBehaviour

TrackSquidBehaviour::TrackSquidBehaviour() = default;

void TrackSquidBehaviour::SetSidePosition(bool side)
{
    _SidePos = side;
    if (side)
        _sideDir = engine::Random::Range(0, 2) == 1 ? 1.0f : -1.0f;
    // Restarts the blend, so that a car leaving the side slides back into its wander instead of
    // jumping.
    _sideRatio = 0;
}

void TrackSquidBehaviour::InitBehaviour()
{
    squidPlayer.Init(this);
    SetMobility();
    if (_transform) {
        _originPos = _transform->Position();
        // Both positions start equal, so the first frame sees no movement.
        _oldPos = _newPos = _transform->Position();
    }
}

void TrackSquidBehaviour::SetMobility()
{
    if (_runner && _player)
        _runner->stat = track::CarOf(*_player);
}

Vec2 TrackSquidBehaviour::GetZoneRect() const
{
    return _runner ? _runner->GetZoneRect() : Vec2{};
}

void TrackSquidBehaviour::FrameMove(float dt)
{
    if (!_Owner || !_runner)
        return;
    // Read before this frame's placement, so the movement used for drift and roll is that of the
    // frame before.
    _newPos = _transform->Position();
    if (!movementTrackOnly)
        _ZoneMove(dt);
    _CollisionMove();
    _RotateMovement();
    _TrackMove(dt);
    _oldPos = _newPos;
}

void TrackSquidBehaviour::_ZoneMove(float dt)
{
    // The wander keeps running while the car is held at the side, although its result is not used
    // then.
    squidPlayer.Update(dt);
    Vec2& wander = _runner->trackPosZone.AddPos;
    if (_SidePos) {
        wander = {_sideDir, 0};
        return;
    }
    // The blend takes one second. Halfway through, a side of 1 and a wander of -0.5 give 0.25.
    _sideRatio = std::min(1.0f, _sideRatio + dt);
    wander.x = squidPlayer.GetPosX() * _sideRatio + _sideDir * (1 - _sideRatio);
    wander.y = squidPlayer.GetPosY() * _sideRatio;
}

void TrackSquidBehaviour::_RotateMovement()
{
    // Turned into the car's own axes, so that x is the sideways part.
    _Movement = glm::inverse(_transform->Rotation()) * (_newPos - _oldPos);
}

void TrackSquidBehaviour::_TrackMove(float dt)
{
    _UpdateAngularVelocity(dt);
    _Owner->bodyPositions = {_runner->head, _runner->GetObject().Position(), _runner->tail};
    _ProbeGround(true);
    _SmoothIncline(dt);
    float angle = _Owner->currentInclineAngle;
    if (_EnableCarRot && !_IsControlled()) {
        // A spin clears the sideways movement, so nothing is added to the runner's own drift
        // angle.
        if (_runner->isSpin) {
            _movent = 0;
            _rotZ = 0;
        } else {
            _movent = engine::Lerp(_movent, _Movement.x, timeRatio);
            _runner->currentDriftAngle += _movent * ratioY;
        }
        // _rotZ still holds the last frame's smoothed movement, so the roll answers the change in
        // it, not its size: 0.3 followed by 0.1 aims at 0.2.
        _rotZ = engine::Lerp(_oldRotZ, _rotZ - _movent, timeRatio);
        _runner->currentDriftAngle = std::clamp(_runner->currentDriftAngle, -kDriftLimit, kDriftLimit);
        angle += std::clamp(-_rotZ * ratioX, -kRollLimit, kRollLimit);
    }
    // Added after the clamp, so the car's own roll is not held to the limit of 20 degrees.
    if (const Ref<ZantoCar> car = _player ? track::CarOf(*_player) : nullptr)
        angle += car->forwardRot;
    const Quat rotation =
        track::AngleAxis(_runner->currentDriftAngle, engine::kUp) * track::AngleAxis(angle, engine::kForward);
    _Owner->headAngle = _runner->currentDriftAngle;
    TraceTracker(rigidbody, _Owner->isFirstMove, rotation, {}, dt);
    // The roll has to be saved before _rotZ is reused to carry the movement into the next frame.
    _oldRotZ = _rotZ;
    _rotZ = _movent;
}

void TrackSquidBehaviour::TraceTracker(const Ref<engine::RigidBody>& rb, bool& toTransform, Quat addRotation,
                                       Vec3 addPos, float /*dt*/)
{
    const Vec3 offset = addPos + collisionVec;
    _originPos = _DriftedOrigin(_Owner->bodyPositions[1]);
    const Vec3 dir = _Owner->bodyPositions[2] - _Owner->bodyPositions[0];
    const Vec3 target = _originPos + offset;
    // A zero direction has no look rotation, so the body then keeps the one it has.
    const bool turns = glm::dot(dir, dir) > 0;
    if (toTransform) {
        track::PlaceBody(rb, *_transform, target);
        if (turns)
            track::TurnBody(rb, *_transform, engine::LookRotation(dir, engine::kUp) * addRotation);
        toTransform = false;
    } else {
        track::KinematicMove(rb, *_transform, target);
        if (turns)
            track::KinematicTurn(rb, *_transform, engine::LookRotation(dir, engine::kUp) * addRotation);
    }
    // The body is given the runner's velocity, which leaves out the collision push and the wait
    // between moves.
    track::SetBodyVelocity(rb, _runner->velocity);
}
