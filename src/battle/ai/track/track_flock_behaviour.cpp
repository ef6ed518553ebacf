// The wave-in and boid movements and what they share.

#include "battle/ai/track/car_path_manager.h"
#include "battle/ai/track/car_path_runner.h"
#include "battle/ai/track/track_battle.h"
#include "battle/ai/track/track_body.h"
#include "battle/ai/track/track_boid_behaviour.h"
#include "battle/ai/track/track_math.h"
#include "battle/roster/player.h"
#include "core/plugin_util.h"
#include "engine/base/numbers.h"
#include "engine/base/random.h"
#include "engine/physics/physics.h"
#include "engine/scene/time.h"

#include <cmath>

using ZANTO::BATTLE_TRACK_MOVEMENT_TYPE;

namespace {

// 1.6 * 0.075 = 0.12 units.
constexpr float kOriginLead = CarPathRunner::CAR_HALF_LENGTH * 0.075f;
// Measured from the raised start: a wave probe reaches 50 below the point, a boid probe 99.
constexpr float kFloorRayLength = 100;
constexpr float kWaveProbeHeight = 50;
// Kept low so that a floor more than 1 above the point isn't picked up.
constexpr float kBoidProbeHeight = 1;
constexpr float kMaxWaveOffset = 3;

} // namespace

// TrackFlockBehaviourBase

Vec3 TrackFlockBehaviourBase::GetSeparationVector(const Tracker& target) const
{
    const Vec3 d = _transform->Position() - target.GetObject().Position();
    const float m = glm::length(d);
    // Points away from the target and weakens with distance. With two radii of 2, a distance of 3
    // gives sqrt(1 - 3/4) = 0.5, a push of 35 at a repulsiveRatio of 70; from 4 on it is 0.
    const float s = std::sqrt(engine::Clamp01(1 - m / (target.collisionRadius + collisionRadius)));
    if (m != 0)
        return d * (s * repulsiveRatio / m);
    // Cars on the same spot have no direction between them, so a random horizontal one gets them
    // apart.
    return {engine::Random::Range(-1.0f, 1.0f), 0, engine::Random::Range(-1.0f, 1.0f)};
}

Vec3 TrackFlockBehaviourBase::_Separation() const
{
    Vec3 sum{};
    const Ref<CarPathManager> manager = track::OpenManager();
    if (!manager)
        return sum;
    // The tracker itself must be skipped: at distance 0 from itself it would get a random push
    // each time.
    for (const auto& [id, other] : manager->boids)
        if (other && other != _Owner && other->GetObject().IsActive())
            sum += GetSeparationVector(*other);
    return sum;
}

void TrackFlockBehaviourBase::_FixHeight(float probeHeight)
{
    const engine::LayerMask floor = PluginUtil::GetLayerMask("Floor");
    for (Vec3& point : _Owner->bodyPositions) {
        const engine::Ray ray{point + engine::kUp * probeHeight, {0, -1, 0}};
        // A point over no floor keeps the height it was given.
        if (const std::optional<engine::RaycastHit> hit = engine::Physics::Raycast(ray, kFloorRayLength, floor))
            point.y = hit->point.y;
    }
}

void TrackFlockBehaviourBase::_TiltAndPlace(float dt)
{
    _Owner->headAngle = 0;
    _UpdateAngularVelocity(dt);
    _ProbeGround(false);
    _SmoothIncline(dt);
    // The tilt about the forward axis applies first and the drift about the up axis second. Built
    // after the incline steps, so it uses the angle they leave.
    const Quat rotation = track::AngleAxis(_runner->currentDriftAngle, engine::kUp) *
                          track::AngleAxis(_Owner->currentInclineAngle, engine::kForward);
    TraceTracker(_Owner->trackerRigidbody, _Owner->isFirstMove, rotation, {}, engine::Time::Delta());
    // Kept after the placement, so it holds where the car really ended up.
    oldPosition = _transform->Position();
    oldFowardPosition = _Owner->bodyFowardPosition;
}

void TrackFlockBehaviourBase::TraceTracker(const Ref<engine::RigidBody>& rb, bool& isFirstMove, Quat addRotation,
                                           Vec3 addPos, float dt)
{
    // Uses the heading from before this call's turn and shifts the origin slightly along it.
    const Vec3 off = track::AngleAxis(_runner->currentDriftAngle, engine::kUp) * _transform->Forward() * kOriginLead;
    const Vec3 dir = _Owner->bodyPositions[2] - _Owner->bodyPositions[0];
    const Vec3 target = _Owner->bodyPositions[1] + off + addPos;
    const bool turns = glm::dot(dir, dir) > 0;
    // Must run before PlaceBody, or the distance to the target would already be gone. The first
    // move is left out because the leap to the starting place would read as a huge speed.
    if (!isFirstMove && dt > 0)
        track::SetBodyVelocity(rb, (target - track::BodyPosition(rb, *_transform)) / dt);
    track::PlaceBody(rb, *_transform, target);
    // If both end points coincide there is no heading, and the old rotation stays.
    if (turns) {
        track::TurnBody(rb, *_transform, engine::LookRotation(dir, engine::kUp) * addRotation);
        track::StopBodyTurning(rb);
    }
    isFirstMove = false;
}

// TrackWaveBehaviour

void TrackWaveBehaviour::InitSpawnPos()
{
    if (!_runner)
        return;
    // GetTrackPosition subtracts its argument, so a back car starts 10 track seconds behind its
    // slot and the others 10 ahead.
    const float gap = _player && track::IsBackPos(*_player) ? distFromTrackPos : -distFromTrackPos;
    chaseTimeGoal = chaseTimeNow = gap;
    startPos = _runner->GetTrackPosition(gap);
    _transform->SetPosition(startPos);
}

void TrackWaveBehaviour::UpdateChaseTime()
{
    const float step = engine::Time::FixedDelta();
    // Both branches run towards 0 and stop there exactly. If the player changes sides midway, the
    // clock has the wrong sign for its branch and snaps to 0, which ends the drive-in.
    if (_player && track::IsBackPos(*_player)) {
        chaseTimeNow -= step;
        if (chaseTimeNow <= 0)
            chaseTimeNow = 0;
    } else {
        chaseTimeNow += step;
        if (chaseTimeNow >= 0)
            chaseTimeNow = 0;
    }
    // Closes quickly at first and slowly at the end: from a gap of 10, a clock of 7.5 gives (1 -
    // sqrt(0.25)) * 10 = 5. Front cars get the same curve with negative numbers. At clock 0 the
    // result is exactly 0, which FrameMove tests for.
    chaseGoal =
        chaseTimeGoal != 0 ? (1 - std::sqrt((chaseTimeGoal - chaseTimeNow) / chaseTimeGoal)) * chaseTimeGoal : 0;
}

Vec3 TrackWaveBehaviour::_FixPosition(Vec3 v) const
{
    const float length = glm::length(v);
    return length > kMaxWaveOffset ? v * (kMaxWaveOffset / length) : v;
}

void TrackWaveBehaviour::FrameMove(float dt)
{
    if (!_runner || !_Owner)
        return;
    UpdateChaseTime();
    if (chaseGoal == 0) {
        // This hands the tracker on; nothing of this behaviour is touched afterwards.
        _Owner->SetBehaviour(BATTLE_TRACK_MOVEMENT_TYPE::SQUID);
        return;
    }
    // The pushes add up over the drive-in, and all three points share the sum, so that avoiding
    // others shifts the car without bending its line.
    accumulateAddPos += _Separation() * velocity * dt;
    accumulateAddPos.y = 0;
    // The first point lies one track second behind the centre and the last one ahead, so
    // TraceTracker's direction from first to last faces along the track.
    _Owner->bodyPositions = {_runner->GetTrackPosition(chaseGoal + 1) + accumulateAddPos,
                             _runner->GetTrackPosition(chaseGoal) + accumulateAddPos,
                             _runner->GetTrackPosition(chaseGoal - 1) + accumulateAddPos};
    _FixHeight(kWaveProbeHeight);
    _TiltAndPlace(dt);
}

// TrackBoidBehaviour

void TrackBoidBehaviour::InitPos()
{
    initialPosition = _transform->LocalPosition();
    oldPosition = _transform->Position();
    interpolationRatio = 1;
    interpolationPos = interpolationPosNow = _transform->Position();
}

Vec3 TrackBoidBehaviour::_FixPosition(Vec3 offset) const
{
    const SceneObject& runner = _runner->GetObject();
    const float leftX = runner.ToLocal(_runner->trackLeftPosition).x;
    const float rightX = runner.ToLocal(_runner->trackRightPosition).x;
    const float halfDepth = _runner->trackRectHeight / 2;
    // Either edge may have the smaller local x, and std::clamp needs its bounds in order.
    offset.x = std::clamp(offset.x, std::min(leftX, rightX), std::max(leftX, rightX));
    // A trackRectHeight of 6 allows 3 units each way along the road.
    offset.z = std::clamp(offset.z, -halfDepth, halfDepth);
    return offset;
}

Vec3 TrackBoidBehaviour::_Interpolation(Vec3 oldPos, Vec3 newPos) const
{
    return interpolation ? glm::mix(newPos, oldPos, interpolationRatio) : newPos;
}

void TrackBoidBehaviour::_InterpolationAddPos()
{
    // Falls from 1 to 0 over interpolationTime; with 5 seconds and a step of 0.02 that takes 250
    // calls.
    interpolationRatio = std::max(0.0f, interpolationRatio - engine::Time::FixedDelta() / interpolationTime);
}

bool TrackBoidBehaviour::GetCageVector(Vec3 limit, Vec3 myPos, bool underZeroPos, Vec3& vector) const
{
    const Vec3 d = limit - myPos;
    // With underZeroPos the limit is a lower bound, otherwise an upper one. Height doesn't count
    // in this test.
    const bool outside = underZeroPos ? (d.x > 0 || d.z > 0) : (d.x < 0 || d.z < 0);
    if (!outside) {
        vector = {};
        return false;
    }
    // Points back to the limit with a length of at most 1: an x of 5 against an upper limit of 3
    // gives -1.
    vector = engine::Normalized(d) * std::min(glm::length(d), 1.0f);
    return true;
}

void TrackBoidBehaviour::FrameMove(float dt)
{
    if (!_runner || !_Owner)
        return;
    const SceneObject& runner = _runner->GetObject();
    if (bfixedAnchor) {
        _transform->SetPosition(_runner->GetTrackPosition());
        _transform->SetRotation(_runner->GetTrackRotation());
    }
    // The four updates add up to dt, so the noise clock keeps pace with the frame. Relative to the
    // centre, the samples lie at +0.4, +0.2 and -0.2; changing one step shifts the later samples
    // too.
    shakerPos.Update(dt + 0.4f);
    const Vec3 forward = shakerPos.Position();
    shakerPos.Update(-0.2f);
    const Vec3 headSample = shakerPos.Position();
    shakerPos.Update(-0.4f);
    const Vec3 tailSample = shakerPos.Position();
    shakerPos.Update(0.2f);
    const Vec3 centreRaw = shakerPos.Position();
    const Vec3 centre{centreRaw.x, 0, 2 * centreRaw.z};

    // The pull towards the runner is a tenth of the distance, so at 20 units it is 2 and a close
    // neighbour's push easily outweighs it.
    Vec3 steer = (_Separation() + (runner.Position() - _transform->Position()) * 0.1f) * velocity * dt;
    steer.y = 0;
    const Quat toWorld = runner.Rotation();
    const Quat toLocal = glm::inverse(toWorld);
    const auto advance = [&](Vec3 sample, Vec3 oldSample, Vec3& offset, Vec3 base) {
        // Adds the change of the noise, not its value, so a point held at the lane's edge comes
        // away as soon as the noise turns back.
        const Vec3 delta = toWorld * (sample - oldSample) + steer;
        // The offset is kept in the runner's frame, so it turns with the road and can be clamped
        // against the lane.
        offset = _FixPosition(offset + toLocal * delta);
        return base + toWorld * offset;
    };
    _Owner->bodyPositions[1] = advance(centre, shakerCenterPosOld, accumulateAddCenterPos, _runner->GetTrackPosition());
    _Owner->bodyPositions[0] = advance(headSample, shakerHeadPosOld, accumulateAddHeadPos, _runner->head);
    _Owner->bodyPositions[2] = advance(tailSample, shakerTailPosOld, accumulateAddTailPos, _runner->tail);
    // Lies outside bodyPositions, so _FixHeight doesn't drop it to the floor.
    _Owner->bodyFowardPosition = advance(forward, shakerForwardPosOld, accumulateAddFowardPos, _runner->head);
    _FixHeight(kBoidProbeHeight);
    _TiltAndPlace(dt);
    // Stored after the advances above, which need the previous frame's samples for their
    // differences.
    shakerForwardPosOld = forward;
    shakerHeadPosOld = headSample;
    shakerTailPosOld = tailSample;
    shakerCenterPosOld = centre;
    _InterpolationAddPos();
}
