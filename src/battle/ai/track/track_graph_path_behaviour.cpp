/*
 * Moves a car by letting a follow agent, a scene object parented under the runner, chase a graph
 * point, and then laying the car's body around that agent. A frame moves the agent if the car may
 * move, corrects the step for nearby cars and then for the lane, sets the three body points and
 * places the rigid body last. The agent's offset from the runner is kept in lastPosition, which
 * also shifts the head and tail points, so the step has to come before the body is laid. The
 * end-of-battle kind reuses the same steps with unscaled graph points and a yaw that grows with
 * its own clock. Until InitBehaviour has made the agent, FrameMove does nothing.
 */
#include "battle/ai/track/track_graph_path_behaviour.h"

#include "battle/ai/track/car_path_manager.h"
#include "battle/ai/track/car_path_runner.h"
#include "battle/ai/track/graph_position_maker.h"
#include "battle/ai/track/track_battle.h"
#include "battle/ai/track/track_body.h"
#include "battle/ai/track/track_math.h"
#include "battle/flow/game_manager.h"
#include "battle/roster/player.h"
#include "battle/units/cars/zanto_car.h"
#include "battle/units/shooters/shooter_base.h"
#include "core/ceo.h"
#include "engine/base/random.h"
#include "engine/scene/time.h"

#include <cmath>

namespace {

constexpr float kOriginLead = CarPathRunner::CAR_HALF_LENGTH * 0.075f;
// Added in full on each waving frame, since it is not multiplied by the frame time.
constexpr float kEscapeCreep = 0.01f;

float Mobility(const Ref<ZantoCar>& car)
{
    return car && car->carStat.NowCarStat ? car->carStat.NowCarStat->mobility : 0;
}

} // namespace

// TrackGraphPathBehaviour

bool TrackGraphPathBehaviour::CanMove() const
{
    const Ref<ShooterBase> shooter = _player ? _player->GetMainShooter() : nullptr;
    // Only a gunner who is present and standing holds the car; with no player or no main gunner it
    // may move.
    return !shooter || shooter->crouched;
}

void TrackGraphPathBehaviour::_StartFollowing(float movement, float speed)
{
    targetAgent = &_runner->GetObject();
    lastPosition = _runner->GetObject().Position() - _Owner->bodyPositions[1];
    const Ref<ZantoCar> car = _player ? track::CarOf(*_player) : nullptr;
    // On a second start the agent is kept and Initialize is not called again, so the start point
    // and mobility stay those of the first; only the pace and ratio below are set anew.
    if (!graphPosMaker) {
        const Ref<SceneObject> agent = SceneObject::Create("GraphPositionMaker");
        graphPosMaker = agent->AddComponent<GraphPositionMaker>();
        graphPosMaker->Initialize(static_cast<float>(CEO::Instance()->startPoint), Mobility(car));
        agent->SetParent(targetAgent);
        // Set after the parenting, so these values are relative to the runner and the agent begins
        // exactly on the runner's point with the runner's rotation.
        agent->SetLocalPosition({});
        agent->SetLocalRotation({1, 0, 0, 0});
    }
    graphPosMaker->movement = movement;
    graphPosMaker->speed = speed;
    // The floor leaves a whole number: a draw of 3.7 becomes 3.
    graphPosMaker->tempRatio = std::floor(engine::Random::Range(1.0f, 5.0f));
}

void TrackGraphPathBehaviour::InitBehaviour()
{
    if (!_runner || !_Owner)
        return;
    float movement = 5;
    float speed = 5;
    // Elsewhere both values stay 5. In a table battle a gold truck gets 3 and 3, and another car,
    // or a missing one, gets 7 and 5.
    if (GameManager::Instance()->battleSceneManagerHolder->GetNowBattleType() == BattleType::PVE_TableBattle) {
        const Ref<ZantoCar> car = _player ? track::CarOf(*_player) : nullptr;
        const bool goldTruck = car && car->GetBattleObjectType() == BATTLE_OBJECT_TYPE::GOLDTRUCK;
        movement = goldTruck ? 3 : 7;
        speed = goldTruck ? 3 : 5;
    }
    _StartFollowing(movement, speed);
}

// Returns a world position, not a displacement. The target is an offset from the runner that has
// already been turned into world axes.
Vec3 TrackGraphPathBehaviour::_GetFollowAgentMovement(Vec3 followTarget) const
{
    const Vec3 current = graphPosMaker->GetObject().Position();
    const Vec3 d = _runner->GetObject().Position() + followTarget - current;
    const float squared = glm::dot(d, d);
    // An agent already on its goal has no direction, and dividing by a zero length would spread
    // NaN into its position.
    const Vec3 n = squared > 0 ? d / std::sqrt(squared) : Vec3{};
    // At speed 5 and a frame of 0.02 the reach is 0.1, so the step is at most 0.01; from 0.05 away
    // it is only 0.0025. While the reach is no more than 1, the step cannot pass the goal.
    const float reach = graphPosMaker->speed * engine::Time::Delta();
    // Squared lengths on purpose: the agent creeps close to its goal.
    return current + n * std::min(squared, reach * reach);
}

// Adds up one push per overlapping car, directed away from it and as long as the overlap. Two
// radii of 2 at a distance of 3 give a push of length 1.
Vec3 TrackGraphPathBehaviour::_PushAround(Vec3 myPos, bool byGrade) const
{
    Vec3 sum{};
    const Ref<CarPathManager> manager = track::OpenManager();
    if (!manager)
        return sum;
    for (const auto& [id, other] : manager->boids) {
        if (!other || other == _Owner || !other->GetObject().IsActive())
            continue;
        // A car of lower grade is ignored and so has to give way itself, while two cars of equal
        // grade push each other.
        if (byGrade && other->collisionGrade < _Owner->collisionGrade)
            continue;
        Vec3 d = myPos - other->GetObject().Position();
        const float m = glm::length(d);
        // Coinciding centres give no direction, so forward stands in; m stays 0 and the push is
        // the full sum of both radii.
        if (m == 0)
            d = engine::kForward;
        const float overlap = other->collisionRadius + _Owner->collisionRadius - m;
        if (overlap > 0)
            sum += engine::Normalized(d) * overlap;
    }
    // The overlap is measured in three dimensions, but the height is dropped so that neighbours
    // cannot lift or sink the car.
    return {sum.x, 0, sum.z};
}

Vec3 TrackGraphPathBehaviour::_GetCollosionVectorWithAgents(Vec3 myPos) const
{
    return _PushAround(myPos, true);
}

// Keeps only the part of the push that is sideways to the car, then adds the creep. For an
// unrotated car a push of (1, 0, 1) becomes (1, 0, 0.01).
Vec3 TrackGraphPathBehaviour::_GetEscapenVectorWithAgents(Vec3 myPos) const
{
    const Vec3 sum = _PushAround(myPos, false);
    const Quat rotation = _transform->Rotation();
    const float sideways = (glm::inverse(rotation) * sum).x;
    return rotation * Vec3{sideways, 0, kEscapeCreep};
}

// Works in the runner's frame, where x is the sideways distance. The point is clamped to the lane,
// and in the outer half of each side it is also eased inward, faster the nearer it is to the edge.
// With width 8, x = 3 and a frame of 0.02, the inner limit is 2, the step is 0.5 * 0.02 = 0.01 and
// x becomes 2.99.
Vec3 TrackGraphPathBehaviour::_GetCollosionVectorWithTrackWidth(Vec3 newPos, float trackWidth) const
{
    const SceneObject& runner = _runner->GetObject();
    const Quat rotation = runner.Rotation();
    const Vec3 local = glm::inverse(rotation) * (newPos - runner.Position());
    const float half = trackWidth * 0.5f;
    float x = std::clamp(local.x, -half, half);
    const float inner = half * 0.5f;
    if (half != 0 && std::abs(x) > inner) {
        const float step = std::min(half - inner, (std::abs(x) - inner) / (half - inner) * engine::Time::Delta());
        x += x > 0 ? -step : step;
    }
    Vec3 kept = rotation * Vec3{x, local.y, local.z} + runner.Position();
    // On a banked runner a change in x also changes the height, so the caller's height is put
    // back.
    kept.y = newPos.y;
    return kept;
}

void TrackGraphPathBehaviour::_MoveAgent(Vec3 graph, bool scaled, bool waving, float dt)
{
    const float leftWidth = glm::length(_runner->trackLeftPosition - _runner->trackPosition);
    const float rightWidth = glm::length(_runner->trackRightPosition - _runner->trackPosition);
    lastGraphPos = scaled ? Vec3{leftWidth * graph.x, 0, rightWidth * graph.z} : graph;
    Vec3 move;
    if (waving) {
        lastGraphPos = {};
        lastFollowTarget = _runner->GetObject().Rotation() * lastGraphPos;
        move = _GetFollowAgentMovement(lastFollowTarget);
        // The push is measured at the point the step has just reached, not at the place the agent
        // is leaving.
        move += _GetEscapenVectorWithAgents(move);
    } else {
        lastFollowTarget = _runner->GetObject().Rotation() * lastGraphPos;
        move = _GetFollowAgentMovement(lastFollowTarget);
        move += _GetCollosionVectorWithAgents(move);
    }
    // The lane check comes last, so a push from another car cannot carry the agent off the lane.
    move = _GetCollosionVectorWithTrackWidth(move, 2 * leftWidth);
    lastFollowMove = move;
    lastPosition = move - _runner->GetObject().Position();
    graphPosMaker->GetObject().SetPosition(move);
    (void)dt;
}

void TrackGraphPathBehaviour::_LayBody(bool updateMaterial)
{
    std::array<Vec3, 3>& body = _Owner->bodyPositions;
    // All three points share one offset from the runner, so the body keeps the runner's direction.
    // On a frame without a step the stored offset still holds the head and tail in place beside
    // the moving runner.
    body = {_runner->head + lastPosition, graphPosMaker->GetObject().Position(), _runner->tail + lastPosition};
    Vec2 heights;
    if (_ProbeGround(updateMaterial, &heights)) {
        // One lift for all three points leaves the pitch unchanged. Heights of 1 and 1.4 over a
        // middle point at 1 raise the body by 0.2.
        const float lift = (heights.x + heights.y) * 0.5f - body[1].y;
        body[1].y += lift;
        body[0].y += lift;
        body[2].y += lift;
    }
}

void TrackGraphPathBehaviour::FrameMove(float dt)
{
    if (!_runner || !_Owner || !graphPosMaker)
        return;
    _UpdateAngularVelocity(dt);
    if (CanMove())
        _MoveAgent(graphPosMaker->GetNextGraph(dt), true, _player && track::IsWaving(*_player), dt);
    _LayBody(true);
    _SmoothIncline(dt);
    // The roll is applied first and the yaw after it. With an incline of 2 and a drift of 10
    // degrees the roll is 5, or 8 during a spin.
    const float drift = _runner->currentDriftAngle;
    const Quat rotation =
        track::AngleAxis(drift, engine::kUp) *
        track::AngleAxis(_Owner->currentInclineAngle + drift * (_runner->isSpin ? 0.6f : 0.3f), engine::kForward);
    _Owner->headAngle = drift;
    TraceTracker(rigidbody, _Owner->isFirstMove, rotation, {}, engine::Time::Delta());
}

void TrackGraphPathBehaviour::TraceTracker(const Ref<engine::RigidBody>& rb, bool& isFirstMove, Quat addRotation,
                                           Vec3 addPos, float dt)
{
    const Vec3 off = track::AngleAxis(_runner->currentDriftAngle, engine::kUp) * _transform->Forward() * kOriginLead;
    const std::array<Vec3, 3>& body = _Owner->bodyPositions;
    const Vec3 dir = body[2] - body[0];
    const Vec3 target = body[1] + off + addPos;
    // The velocity is taken before the body is placed, because afterwards the distance would be
    // zero: 0.2 units in 0.02 seconds give 10 per second. The first placement is skipped, or the
    // jump from the starting place would count as speed.
    if (!isFirstMove && dt > 0)
        track::SetBodyVelocity(rb, (target - track::BodyPosition(rb, *_transform)) / dt);
    track::PlaceBody(rb, *_transform, target);
    // Coinciding end points give no direction to look along, so the old rotation is kept.
    if (glm::dot(dir, dir) > 0) {
        track::TurnBody(rb, *_transform, engine::LookRotation(dir, engine::kUp) * addRotation);
        track::StopBodyTurning(rb);
    }
    isFirstMove = false;
}

// TrackPVPEndBehavior

void TrackPVPEndBehavior::InitBehaviour()
{
    if (!_runner || !_Owner)
        return;
    _StartFollowing(5, 5);
    // Only a player at the back looks up a rival runner. For the others it stays null and
    // FrameMove goes straight to the timed ending.
    if (_player && track::IsBackPos(*_player))
        if (const Ref<ZANTO::Player> enemy = track::FirstOtherTeamPlayer(*_player))
            if (const Ref<Tracker> tracker = track::TrackerOf(*enemy))
                enemyRunner = tracker->runner;
}

void TrackPVPEndBehavior::FrameMove(float dt)
{
    if (!_runner || !_Owner || !graphPosMaker)
        return;
    // Both runners share one clock, so a player behind keeps weaving.
    if (enemyRunner && _runner->carPathManager && enemyRunner->carPathManager &&
        _runner->carPathManager->passedTime < enemyRunner->carPathManager->passedTime + 0.5f) {
        // With the rival's time at 10, this goes on until the car's own reaches 10.5. accTime is
        // untouched here, so the ending still has its full length when it begins.
        TrackGraphPathBehaviour::FrameMove(dt);
        return;
    }
    if (accTime >= playTime)
        return;
    _UpdateAngularVelocity(dt);
    _MoveAgent(graphPosMaker->GetNextGraph(dt), false, false, dt);
    _LayBody(false);
    _SmoothIncline(dt);
    const float drift = _runner->currentDriftAngle;
    // The extra yaw grows by 45 degrees per second: 45 after one second and 90 after two. accTime
    // is advanced after the placement, so the turn starts from zero.
    const Quat rotation = track::AngleAxis(drift + accTime * 0.5f * 90, engine::kUp) *
                          track::AngleAxis(_Owner->currentInclineAngle + drift * 0.3f, engine::kForward);
    TraceTracker(rigidbody, _Owner->isFirstMove, rotation, {}, dt);
    accTime += dt;
}
