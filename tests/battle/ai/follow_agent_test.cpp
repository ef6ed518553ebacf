/*
 * Checks a camera agent that travels a closed chain of points, and a follower that closes in on
 * its target at fixed steps. Both run on simulated frames, so the expected numbers follow from the
 * time that has passed.
 */
#include "battle/ai/follow_agent.h"

#include "engine/scene/time.h"
#include "support/frames.h"

#include <gmock/gmock.h>

namespace {

Ref<SceneObject> At(const std::string& name, Vec3 position)
{
    const Ref<SceneObject> object = SceneObject::Create(name);
    object->SetPosition(position);
    return object;
}

TEST(FollowAgent, ReachesEachEyeHalfwayThroughALongLegAndWaitsThere)
{
    const Ref<FollowAgent> agent = SceneObject::Create("Camera")->AddComponent<FollowAgent>();
    const Ref<SceneObject> look = At("Look", {0, 0, 0});
    // The eyes all lie 10 from the shared look point, so an arc keeps that distance, while the
    // middle of a straight path would be only about 7.07 away.
    agent->points = {{look, At("A", {10, 0, 0})}, {look, At("B", {0, 10, 0})}, {look, At("C", {0, 0, 10})}};
    agent->moveSpeed = 2;
    RunSeconds(0.5);
    const float t = agent->ticker.GetNowTime();
    EXPECT_NEAR(glm::length(agent->GetObject().Position()), 10, 1e-3f) << "along the arc, not the chord";
    // The distance is 10 at the start too; the ticker shows that the leg is under way.
    EXPECT_GT(t, 0.4f);
    RunSeconds(1);
    // At 1.5 s of a 2 s leg the agent already rests at B, and the index has not moved on.
    EXPECT_NEAR(glm::length(agent->GetObject().Position() - Vec3{0, 10, 0}), 0, 1e-3f);
    EXPECT_EQ(agent->nPlayIndex, 0);
    RunSeconds(1);
    EXPECT_EQ(agent->nPlayIndex, 1) << "the leg ends after moveSpeed seconds";
    EXPECT_EQ(agent->nNextIndex, 2);
    // Now at 6.5 s: three legs take 6 s, so the first is running again.
    RunSeconds(4);
    EXPECT_EQ(agent->nPlayIndex, 0) << "the chain is closed";
    EXPECT_EQ(agent->nNextIndex, 1);
}

TEST(FollowingTargetController, CatchesUpByItsRatesPerFixedStepAndSticksWhenAttached)
{
    engine::Time::SetFixedDelta(0.02f);
    const Ref<SceneObject> target = At("Target", {0, 0, 10});
    const Ref<FollowingTargetController> follower =
        At("Follower", {0, 0, 0})->AddComponent<FollowingTargetController>();
    follower->SetFollowingTarget(target);
    // Two frames of 1/60 s hold one fixed step of 0.02 s: 0.14 of the way to the raised point.
    RunFrames(2);
    EXPECT_NEAR(follower->GetObject().Position().z, 1.4f, 1e-4f);
    EXPECT_NEAR(follower->GetObject().Position().y, 0.14f, 1e-4f);

    // Without the raise, the 0.05 set next is the whole distance to the goal.
    follower->followingPositionYOffset = 0;
    target->SetPosition(follower->GetObject().Position() + Vec3{0, 0, 0.05f});
    const Quat before = follower->GetObject().Rotation();
    // The earlier frames left about 0.013 s over, so this single frame completes another fixed
    // step and the check is not idle.
    RunFrames(1);
    EXPECT_EQ(follower->GetObject().Rotation(), before) << "too near to turn";

    follower->attached = true;
    target->SetPosition({3, 4, 5});
    RunFrames(1);
    // Compared exactly, as an attached follower takes the target's position without any rate.
    EXPECT_EQ(follower->GetObject().Position(), (Vec3{3, 4, 5}));
}

} // namespace
