/*
 * Camera shakes are checked at two levels. ZantoFPSCamera finds the entry for a kind of animation
 * in paramList, plays it as frames run and keeps the sum within its limits, while CameraShakeParam
 * is stepped by hand to check its decay. Stepping by hand takes both Update and UpdateDecrement
 * for each slice of time.
 */
#include "battle/camera/camera_shake.h"

#include "engine/scene/templates.h"
#include "support/frames.h"

#include <gtest/gtest.h>

namespace {

TEST(CameraShake, FiringEveryFrameBuildsTheTiltButTheCameraStaysWithinItsLimits)
{
    // One Fire step may tilt by 1 and push by .3, while the limits are 2 degrees and .1, so firing
    // every frame soon runs into them. Fire is the second entry, which is why paramList[1] is
    // checked at the end.
    engine::Templates::Add(R"(<Templates><Template name="Shaken"><Object with="ZantoFPSCamera"
        maxXAxisRotation="2" maxZAxisRotation="1.5" maxXPosition=".1" maxYPosition=".1" maxZPosition=".05">
        <Set field="paramList">
          <Item type="KnockBack" rotationXIncrement="9"/>
          <Item type="Fire" rotationXIncrement="1" rotationZIncrement="1" movementX=".3" movementZ="-.3"
                bidirectionalRotationZ="true" amplitudeXCycleSpeed="40" amplitudeZCycleSpeed="30"/>
        </Set></Object></Template></Templates>)");
    const Ref<SceneObject> object = engine::Templates::Instantiate("Shaken");
    const Ref<ZantoFPSCamera> camera = object->GetComponent<ZantoFPSCamera>();
    camera->SetFireAnimParam(1.5f, 1, .3f, 0, -.3f, 40, 30, 20, 1);

    float largestTilt = 0;
    float largestPush = 0;
    for (int frame = 0; frame < 120; ++frame) {
        camera->PlayCameraAnimation(CameraAnimation::Fire, 1);
        RunFrames(1);
        const Vec3 euler = engine::ToEuler(object->LocalRotation());
        // Euler angles may come back as 358.5 where -1.5 is meant. The remainder by 360 brings
        // them into -180 to 180, so that the size can be compared with the limit.
        largestTilt = std::max(largestTilt, std::abs(std::remainder(euler.x, 360.0f)));
        EXPECT_LE(std::abs(std::remainder(euler.x, 360.0f)), 2 + 1e-3f);
        EXPECT_LE(std::abs(std::remainder(euler.z, 360.0f)), 1.5f + 1e-3f);
        EXPECT_LE(std::abs(object->LocalPosition().x), .1f + 1e-6f);
        EXPECT_LE(std::abs(object->LocalPosition().z), .05f + 1e-6f);
        largestPush = std::max(largestPush, std::abs(object->LocalPosition().x));
    }
    // A camera that never moved would pass every limit above, so these two checks make sure that
    // it did shake.
    EXPECT_GT(largestTilt, 1) << "the shake shows";
    EXPECT_GT(largestPush, 0);

    // Left alone, every shake dies away by itself and the camera rests.
    RunSeconds(2);
    EXPECT_NEAR(glm::length(object->LocalPosition()), 0, 1e-6);
    EXPECT_NEAR(glm::dot(object->LocalRotation(), Quat{1, 0, 0, 0}), 1, 1e-6);
    EXPECT_TRUE(camera->paramList[1].IsIdle());
}

TEST(CameraShake, APushDiesAwayOverItsForceDividedByTheDecay)
{
    struct Case {
        float movement;
        float decrement;
        float seconds;
    };
    // The time is movement divided by decrement: 3 / 1 = 3, .5 / 1 = .5 and 2 / 4 = .5 seconds.
    for (const Case& each : {Case{3, 1, 3}, Case{.5f, 1, .5f}, Case{2, 4, .5f}}) {
        CameraShakeParam shake;
        shake.movementX = each.movement;
        shake.decrementPositionSpeed = each.decrement;
        shake.Play(1, 10, 10, 10);
        EXPECT_FLOAT_EQ(shake._forceXPosDuration, each.seconds);
        const float step = .01f;
        float passed = 0;
        for (; passed < .05f; passed += step) {
            shake.Update(step);
            shake.UpdateDecrement(step);
        }
        EXPECT_NE(shake._forceXPosition, 0) << each.movement << " still pushes";
        // `passed` carries on from the loop above. The one step beyond the expected time absorbs
        // the rounding of adding .01 again and again, so the force can be compared with exactly 0.
        for (; passed < each.seconds + step; passed += step) {
            shake.Update(step);
            shake.UpdateDecrement(step);
        }
        EXPECT_EQ(shake._forceXPosition, 0) << each.movement;
    }
}

TEST(CameraShake, APlayOfNothingRestartsThePhasesAndTheDecayButKeepsTheKick)
{
    CameraShakeParam shake;
    shake.rotationXIncrement = 4;
    shake.movementY = 2;
    shake.Play(1, 5, 5, 5);
    for (int i = 0; i < 10; ++i) {
        shake.Update(.02f);
        shake.UpdateDecrement(.02f);
    }
    const float amplitude = shake._forceXAxisAmplitude;
    const float force = shake._forceYPosition;
    // Strength 0 adds no kick, but it still resets the phase and the passed time. The new duration
    // is worked out from the force left after .2 seconds, not from the 2 it began with.
    shake.Play(0, 5, 5, 5);
    EXPECT_EQ(shake._forceXAxisAmplitude, amplitude);
    EXPECT_EQ(shake._forceYPosition, force);
    EXPECT_EQ(shake._accXAistimeToAngle, 0);
    EXPECT_EQ(shake._passedTime, 0);
    EXPECT_FLOAT_EQ(shake._forceYPosDuration, force / shake.decrementPositionSpeed);
}

TEST(CameraShake, AKindWithoutAnEntryPlaysNothingAndKeepsTheFireValues)
{
    const Ref<ZantoFPSCamera> camera = SceneObject::Create("Camera")->AddComponent<ZantoFPSCamera>();
    CameraShakeParam knockBack;
    knockBack.type = CameraAnimation::KnockBack;
    knockBack.rotationXIncrement = 3;
    camera->paramList.push_back(knockBack);
    camera->SetFireAnimParam(1, 2, 3, 4, 5, 6, 7, 8, 9);
    // The list holds only a KnockBack entry, so neither the fire values nor this kind has an entry
    // to act on, and the KnockBack stays idle with its increment of 3.
    camera->PlayCameraAnimation(CameraAnimation::GrenadeBoom, 1);
    EXPECT_TRUE(camera->paramList[0].IsIdle());
    EXPECT_EQ(camera->paramList[0].rotationXIncrement, 3);
}

} // namespace
