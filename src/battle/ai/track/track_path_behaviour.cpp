/*
 * Copies the runner's points into the owner's body points, probes the ground, smooths the incline
 * and then moves the rigid body to the drifted origin. The push from overlapping cars is worked
 * out before that, because TraceTracker adds it to the target.
 */
#include "battle/ai/track/track_path_behaviour.h"

#include "battle/ai/track/car_path_runner.h"
#include "battle/ai/track/track_body.h"
#include "battle/ai/track/track_math.h"
#include "engine/scene/time.h"

void TrackPathBehaviour::FrameMove(float dt)
{
    if (!_Owner || !_runner)
        return;
    if (!movementTrackOnly)
        _CollisionMove();
    _TrackMove(dt);
}

void TrackPathBehaviour::_TrackMove(float dt)
{
    _UpdateAngularVelocity(dt);
    _Owner->bodyPositions = {_runner->head, _runner->GetObject().Position(), _runner->tail};
    _ProbeGround(true);
    _SmoothIncline(dt);
    // The right-hand factor acts first, so the car is rolled about its own forward axis and then
    // yawed.
    const Quat addRotation = track::AngleAxis(_runner->currentDriftAngle, engine::kUp) *
                             track::AngleAxis(_Owner->currentInclineAngle, engine::kForward);
    TraceTracker(rigidbody, _Owner->isFirstMove, addRotation, {}, engine::Time::Delta());
}

void TrackPathBehaviour::TraceTracker(const Ref<engine::RigidBody>& rb, bool& toTransform, Quat addRotation,
                                      Vec3 addPos, float /*dt*/)
{
    const Vec3 offset = addPos + collisionVec;
    _originPos = _DriftedOrigin(_Owner->bodyPositions[1]);
    const Vec3 look = _Owner->bodyPositions[2] - _Owner->bodyPositions[0];
    const Vec3 target = _originPos + offset;
    const bool turns = glm::dot(look, look) > 0;
    // The first call places the body outright instead of sweeping it from its starting place. The
    // flag is a reference to the owner's, so clearing it sends later calls to the kinematic moves.
    if (toTransform) {
        track::PlaceBody(rb, *_transform, target);
        if (turns)
            track::TurnBody(rb, *_transform, engine::LookRotation(look, engine::kUp) * addRotation);
        toTransform = false;
        return;
    }
    track::KinematicMove(rb, *_transform, target);
    if (turns)
        track::KinematicTurn(rb, *_transform, engine::LookRotation(look, engine::kUp) * addRotation);
}
