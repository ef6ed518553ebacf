/*
 * Steps the camera's transform controller frame by frame and checks where its movers put and turn
 * the object that it sits on. The controller hands following and looking to a mover of the chosen
 * kind, held on an object of its own, and a change of kind switches movers and drops their
 * targets. So the cases choose the kind first, then set the targets, and then run frames.
 */
#include "battle/camera/transform_movers.h"

#include "engine/render/camera.h"
#include "support/frames.h"

#include <gtest/gtest.h>

namespace {

class CameraMovers : public testing::Test {
protected:
    CameraMovers()
    {
        root = SceneObject::Create("Root");
        controller = root->AddComponent<CameraTransformController>();
        target = SceneObject::Create("Target");
    }

    Ref<SceneObject> root;
    Ref<CameraTransformController> controller;
    Ref<SceneObject> target;
};

TEST_F(CameraMovers, AChangeOfKindKeepsOneEnabledMoverAndForgetsTheTargets)
{
    ASSERT_TRUE(controller->movementController);
    EXPECT_EQ(controller->movementController->GetType(), MOVETYPE::WORLD_AXIS_TYPE) << "the kind made by default";
    // A target is set before the kind changes, so that one left behind in a mover would show in
    // the check below.
    controller->SetFollowingTarget(target, false, 1, 3, 0);
    controller->SetMoveType(MOVETYPE::LOCAL_AXIS_TYPE);
    controller->SetMoveType(MOVETYPE::WORLD_AXIS_TYPE);

    const Ref<SceneObject> holder = controller->_movementControllerObj;
    const auto movers = holder->GetComponents<TransformMoveBase>();
    // Three kinds were in use in turn, world, local and world again, but only two movers exist:
    // the first was enabled again and not made anew.
    ASSERT_EQ(movers.size(), 2u);
    EXPECT_TRUE(movers[0]->IsEnabled());
    EXPECT_FALSE(movers[1]->IsEnabled());
    EXPECT_EQ(holder->name, "TransformMoveFollow");
    EXPECT_FALSE(controller->movementController->followingTarget) << "both were reset";
    EXPECT_EQ(controller->movementController->OwnerTransform.Get(), root.Get());
}

TEST_F(CameraMovers, AnAttachedFollowerTurnsByItsLookAtWhileTheInGameKindCopiesTheTarget)
{
    const Ref<SceneObject> lookAt = SceneObject::Create("LookAt");
    lookAt->SetPosition({10, 0, 0});
    target->SetPosition({0, 0, 5});
    // The target is turned away from the look-at point, so that a follower that copied its
    // rotation would fail the first check.
    target->SetRotation(engine::FromEuler({0, 90, 0}));

    controller->SetFollowingTarget(target, true, 1, 3, 0);
    controller->SetLookAtTarget(lookAt, true, 8);
    RunFrames(3);
    EXPECT_NEAR(glm::distance(root->Position(), target->Position()), 0, 1e-5);
    const Vec3 facing = root->Forward();
    // The root now stands at the target, (0, 0, 5), so the way to the look-at point at (10, 0, 0)
    // is (10, 0, -5).
    EXPECT_NEAR(glm::dot(facing, glm::normalize(Vec3{10, 0, -5})), 1, 1e-3) << "it looks at the look-at target";

    controller->SetMoveType(MOVETYPE::INGAME_TYPE);
    // The targets are given again because the change of kind has cleared them.
    controller->SetFollowingTarget(target, true, 1, 3, 0);
    controller->SetLookAtTarget(lookAt, false, 8);
    RunFrames(3);
    EXPECT_NEAR(glm::dot(root->Rotation(), target->Rotation()), 1, 1e-5) << "attached, it never turns";
}

TEST_F(CameraMovers, TheInGameKindTurnsFasterTowardsNearerTargetsAndNotAtAllWithinItsOffset)
{
    controller->SetMoveType(MOVETYPE::INGAME_TYPE);
    // Each call starts from the same pose and gives the degrees turned in one frame. The dot
    // product is held to 1, since rounding above it would make acos give no number.
    const auto turnedAfterAFrame = [&](Vec3 at) {
        root->SetPosition({});
        root->SetRotation({1, 0, 0, 0});
        target->SetPosition(at);
        controller->SetLookAtTarget(target, false, 8);
        RunFrames(1);
        return glm::degrees(std::acos(std::min(1.0f, glm::dot(root->Forward(), engine::kForward))));
    };
    EXPECT_NEAR(turnedAfterAFrame({.5f, 0, .5f}), 0, 1e-3) << "within the Y offset of one unit";
    // All three points lie in the same direction, 45 degrees off, so only their distance, about
    // .7, 4.2 and 42, can change the turn.
    const float near = turnedAfterAFrame({3, 0, 3});
    const float far = turnedAfterAFrame({30, 0, 30});
    EXPECT_GT(near, far * 4) << "seven times faster at distance 4.2";
    EXPECT_GT(far, 0);
}

TEST_F(CameraMovers, TheLocalKindGlidesOnItsArcEvenAtNoSpeed)
{
    // It glides from where the camera in use stands.
    root->tag = "MainCamera";
    root->AddComponent<engine::Camera>();
    controller->SetMoveType(MOVETYPE::LOCAL_AXIS_TYPE);
    target->SetPosition({0, 0, 10});
    root->SetPosition({0, 0, 0});
    controller->SetFollowingTarget(target, false, 2, 0, 4);
    RunFrames(1);
    EXPECT_NEAR(glm::distance(root->Position(), Vec3{0, 0, 0}), 0, 1e-2) << "at speed 0 it has hardly moved";

    controller->SetFollowingTarget(target, false, 2, 1, 4);
    RunSeconds(1.1);
    // The goal is the target's (0, 0, 10) raised by the height of 2 and moved 4 along its forward
    // axis, reached within 1.1 s at speed 1.
    EXPECT_NEAR(glm::distance(root->Position(), Vec3{0, 2, 14}), 0, 1e-3) << "in front of the target, raised";
}

} // namespace
