/*
 * Drives one car along the track through a replaceable behaviour, and gives the behaviours their
 * shared helpers. SetOwnerTracker copies the runner and rigid body once, so CreateTracker has to
 * come before InitTracker, which picks the first behaviour. From then on FrameMove passes each
 * step to the current behaviour. The helpers write angles and slope back to the tracker, so those
 * values outlast a change of behaviour.
 */
#include "battle/ai/track/tracker.h"

#include "battle/ai/track/car_path_manager.h"
#include "battle/ai/track/car_path_runner.h"
#include "battle/ai/track/material_surface.h"
#include "battle/ai/track/track_battle.h"
#include "battle/ai/track/track_body.h"
#include "battle/ai/track/track_boid_behaviour.h"
#include "battle/ai/track/track_graph_path_behaviour.h"
#include "battle/ai/track/track_math.h"
#include "battle/ai/track/track_path_behaviour.h"
#include "battle/ai/track/track_squid_behaviour.h"
#include "battle/roster/player.h"
#include "core/plugin_util.h"
#include "engine/physics/physics.h"

#include <cmath>

ENGINE_REGISTER(Tracker)
ENGINE_REGISTER(TrackMouseMovement)

using ZANTO::BATTLE_TRACK_MOVEMENT_TYPE;

namespace {

constexpr float kProbeSide = 0.3f;
// The rays start this far above the tracker, so ground slightly higher than it is still hit.
constexpr float kProbeRise = 1;
constexpr float kProbeLength = 100;
constexpr float kInclineSmoothTime = 0.15f;
constexpr float kOriginLead = CarPathRunner::CAR_HALF_LENGTH * 0.075f;
constexpr float kRadToDeg = 57.29578f;

} // namespace

// TrackBehaviourBase

void TrackBehaviourBase::SetOwnerTracker(const Ref<Tracker>& tracker)
{
    // The runner is taken as it stands now: one made later does not reach this behaviour until
    // this is called again.
    _Owner = tracker;
    _runner = tracker->runner;
    _transform = &tracker->GetObject();
    rigidbody = tracker->trackerRigidbody;
    _player = tracker->GetObject().GetComponent<ZANTO::Player>();
}

int32_t TrackBehaviourBase::_PlayerId() const
{
    return _player ? track::PlayerId(*_player) : 0;
}

bool TrackBehaviourBase::_IsControlled() const
{
    return _player && track::IsControlled(*_player);
}

Vec3 TrackBehaviourBase::_PushFromLowerIds() const
{
    // Treats the cars as spheres: with both radii 1 and origins 1.5 apart the overlap is 0.5, and
    // the car with the lower id takes that whole step. Overlaps with several cars add up.
    Vec3 push{};
    const Ref<CarPathManager> manager = track::OpenManager();
    if (!manager || !_Owner)
        return push;
    const int32_t myId = _PlayerId();
    for (const auto& [id, other] : manager->boids) {
        if (!other || !other->collisionWithBoid || !other->GetObject().IsActive() || other == _Owner)
            continue;
        if (!other->trackBehaviour || (other->owner ? track::PlayerId(*other->owner) : 0) < myId)
            continue;
        const Vec3 d = _originPos - other->trackBehaviour->OriginPos();
        const float m = glm::length(d);
        const float overlap = other->collisionRadius + _Owner->collisionRadius - m;
        // Two origins on the same spot give no direction to divide out, so the push then follows
        // the fixed forward axis.
        if (overlap > 0)
            push += (m > 0 ? d / m : engine::kForward) * overlap;
    }
    // The overlap was measured with height included; flattening the result keeps it from lifting
    // or sinking the car.
    push.y = 0;
    return push;
}

void TrackBehaviourBase::_UpdateAngularVelocity(float dt)
{
    const Vec3 angles = engine::ToEuler(_transform->Rotation());
    // Turning from 10 to 13 in 0.02 s gives 150 per second. A frame of no time still records the
    // angles, so the next difference starts from here.
    _Owner->angularVel = dt != 0 ? (angles - _Owner->oldAngle) / dt : Vec3{};
    _Owner->oldAngle = angles;
}

bool TrackBehaviourBase::_ProbeGround(bool updateMaterial, Vec2* heights)
{
    const engine::LayerMask floor = PluginUtil::GetLayerMask("Floor");
    const Vec3 base = _transform->Position() + engine::kUp * kProbeRise;
    const Vec3 side = _transform->Right() * kProbeSide;
    const Vec3 down{0, -1, 0};
    // Both rays fall along the world's vertical from points on the tracker's own right axis. A
    // miss returns before anything is written, so the last slope target stays.
    const std::optional<engine::RaycastHit> right = engine::Physics::Raycast({base + side, down}, kProbeLength, floor);
    if (!right)
        return false;
    const std::optional<engine::RaycastHit> left = engine::Physics::Raycast({base - side, down}, kProbeLength, floor);
    if (!left)
        return false;
    // Positive when the right side is higher: a right hit 0.1 above the left gives atan2(0.1,
    // 0.6), about 9.5 degrees.
    _Owner->targetInclineAngle = std::atan2(right->point.y - left->point.y, 2 * kProbeSide) * kRadToDeg;
    if (updateMaterial && right->collider)
        track::TakeGroundMaterial(_player, right->collider->GetObject());
    if (heights)
        *heights = {right->point.y, left->point.y};
    return true;
}

void TrackBehaviourBase::_SmoothIncline(float dt)
{
    _Owner->currentInclineAngle = track::SmoothDamp(_Owner->currentInclineAngle, _Owner->targetInclineAngle,
                                                    _Owner->inclineAngleVelocity, kInclineSmoothTime, dt);
}

Vec3 TrackBehaviourBase::_DriftedOrigin(Vec3 center) const
{
    const Vec3 heading = track::AngleAxis(_runner->currentDriftAngle, engine::kUp) * _transform->Forward();
    return center + heading * kOriginLead;
}

// Tracker

void Tracker::OnCreate()
{
    owner = GetObject().GetComponent<ZANTO::Player>();
    isFirstMove = true;
    bodyPositions = {};
    trackerRigidbody = track::FindRigidBody(GetObject());
}

void Tracker::CreateTracker()
{
    const Ref<CarPathManager> manager = track::OpenManager();
    if (!manager)
        return;
    // A runner is made once, and needs an owner with player info; a repeated call keeps it and
    // just renames it.
    if (!runner && owner && owner->playerInfo)
        runner = manager->CreatePathRunner(owner);
    manager->ChangeNamePathRunner(owner);
}

void Tracker::InitTracker()
{
    if (const Ref<CarPathManager> manager = track::OpenManager())
        manager->InitPathRunner(owner);
    SetBehaviour(owner && track::IsControlled(*owner) ? BATTLE_TRACK_MOVEMENT_TYPE::PATH
                                                      : BATTLE_TRACK_MOVEMENT_TYPE::SQUID);
}

void Tracker::SetEnable(bool value)
{
    if (value) {
        // Enabling chooses no behaviour. After a disable the current one is the stopped kind, and
        // the car stays put until SetBehaviour picks another.
        if (trackBehaviour) {
            trackBehaviour->InitBehaviour();
            trackBehaviour->_EnableCarRot = true;
        }
        return;
    }
    // Makes _PushFromLowerIds pass over this car. The stopped behaviour's origin is zero, so it
    // could otherwise push cars near that point.
    collisionWithBoid = false;
    if (const Ref<CarPathManager> manager = track::OpenManager())
        manager->EndTracker(this);
    SetBehaviour(BATTLE_TRACK_MOVEMENT_TYPE::NONE);
    if (trackBehaviour)
        trackBehaviour->_EnableCarRot = false;
}

void Tracker::StartFight(bool value)
{
    // The flag sits on the behaviour and SetBehaviour does not carry it over, so set it again
    // after a change.
    if (trackBehaviour)
        trackBehaviour->_EnableCarRot = value;
}

void Tracker::SetBehaviour(BATTLE_TRACK_MOVEMENT_TYPE type)
{
    if (trackBehaviour && trackBehaviour->GetType() == type)
        return;
    trackMoveType = type;
    std::unique_ptr<TrackBehaviourBase> made;
    switch (type) {
    case BATTLE_TRACK_MOVEMENT_TYPE::NONE: made = std::make_unique<TrackBehaviourNone>(); break;
    case BATTLE_TRACK_MOVEMENT_TYPE::PATH:
        made = std::make_unique<TrackPathBehaviour>();
        made->SetOwnerTracker(this);
        break;
    case BATTLE_TRACK_MOVEMENT_TYPE::GRAPH_PATH:
        made = std::make_unique<TrackGraphPathBehaviour>();
        made->SetOwnerTracker(this);
        break;
    case BATTLE_TRACK_MOVEMENT_TYPE::SQUID:
        made = std::make_unique<TrackSquidBehaviour>();
        made->SetOwnerTracker(this);
        break;
    case BATTLE_TRACK_MOVEMENT_TYPE::BOID: {
        auto boid = std::make_unique<TrackBoidBehaviour>();
        boid->SetOwnerTracker(this);
        boid->InitPos();
        made = std::move(boid);
        break;
    }
    case BATTLE_TRACK_MOVEMENT_TYPE::WAVE_IN: {
        auto wave = std::make_unique<TrackWaveBehaviour>();
        wave->SetOwnerTracker(this);
        wave->InitSpawnPos();
        made = std::move(wave);
        break;
    }
    case BATTLE_TRACK_MOVEMENT_TYPE::PVP_END:
        made = std::make_unique<TrackPVPEndBehavior>();
        made->SetOwnerTracker(this);
        break;
    // An unlisted type leaves `made` empty, which takes the behaviour away; this is why callers
    // test trackBehaviour first.
    default: break;
    }
    // The old one may be the caller, in the middle of its own step: it lives until the next step begins.
    _retired = std::move(trackBehaviour);
    trackBehaviour = std::move(made);
}

void Tracker::FrameMove(float dt)
{
    _retired.reset();
    if (trackBehaviour)
        trackBehaviour->FrameMove(dt);
}
