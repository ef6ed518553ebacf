/*
 * Two independent ways to move an object. FollowAgent runs along a closed chain of points: its
 * ticker is advanced in OnFrame and moves the indices on, and OnLateFrame then places the object
 * from the ticker's time. FollowingTargetController works at the physics step and either copies
 * its target's pose or closes in on it by a fraction per step.
 */
#include "battle/ai/follow_agent.h"

#include "engine/anim/smoothing.h"
#include "engine/base/numbers.h"
#include "engine/scene/time.h"

#include <cmath>

ENGINE_REGISTER(FollowAgent)
ENGINE_REGISTER(FollowingTargetController)

namespace {

constexpr float kTurnDistance = 0.1f;

} // namespace

// FollowAgent

void FollowAgent::OnFirstFrame()
{
    ticker.Init(moveSpeed);
    ticker.SetCallBack({this, &FollowAgent::NextIndex});
    ticker.StartTimer();
}

void FollowAgent::OnFrame()
{
    ticker.Update(engine::Time::Delta());
}

// Both indices move together and wrap around, so they stay one leg apart. With three points the
// legs run 0 to 1, 1 to 2, 2 to 0, and then 0 to 1 again. The check for an empty chain also
// prevents a modulo by zero.
void FollowAgent::NextIndex()
{
    const auto count = static_cast<int32_t>(points.size());
    if (count == 0)
        return;
    nPlayIndex = (nPlayIndex + 1) % count;
    nNextIndex = (nNextIndex + 1) % count;
}

void FollowAgent::OnLateFrame()
{
    if (points.size() < 2)
        return;
    const targetTransforms& from = points[nPlayIndex];
    const targetTransforms& to = points[nNextIndex];
    if (!from.eye || !to.eye)
        return;
    SceneObject& object = GetObject();
    object.SetPosition(engine::Slerp(from.eye->Position(), to.eye->Position(), engine::Clamp01(ticker.GetNowTime())));
    // Comes after the move, so that the object turns from its new position; it looks at the target
    // of the leg's starting point.
    if (from.target)
        object.LookAt(from.target->Position());
}

// FollowingTargetController

void FollowingTargetController::SetFollowingTarget(const Ref<SceneObject>& target)
{
    GetObject().SetParent(nullptr);
    followingTarget = target;
}

void FollowingTargetController::OnFixedStep()
{
    if (!followingTarget)
        return;
    SceneObject& object = GetObject();
    const SceneObject& target = *followingTarget;
    if (attached) {
        object.SetPosition(target.Position());
        object.SetRotation(target.Rotation());
        return;
    }
    const float step = engine::Time::FixedDelta();
    const Vec3 d = target.Position() - object.Position();
    // Closer than this the direction is too short to give a steady heading, so the object keeps
    // its rotation. At a step of 0.02 s the default speed turns it 8 * 0.02 = 0.16 of the way.
    if (glm::length(d) > kTurnDistance)
        object.SetRotation(glm::slerp(object.Rotation(), engine::LookRotation(d, engine::kUp),
                                      engine::Clamp01(followingRotationSpeed * step)));
    object.SetPosition(engine::Lerp(object.Position(), target.Position() + Vec3{0, followingPositionYOffset, 0},
                                    followingPositionSpeed * step));
}
