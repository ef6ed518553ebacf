/*
 * These tests cover the maths and timing that bend a body on top of its animated pose: an arm
 * reaching for a target, a weight that fades, and an upper body that turns to its aim ahead of the
 * hips. Rigs are built from small templates and the results read after frames have run, since the
 * bending is done per frame. Most of the expected values come from simple geometry or from a rate
 * per frame or per second, so they move with those rates.
 */
#include "battle/units/shooter_aim_direction_rotator.h"
#include "battle/units/zanto_animators.h"
#include "engine/scene/templates.h"
#include "support/frames.h"
#include "ui/world/arm_ik.h"

#include <gtest/gtest.h>

namespace {

// The cosine is (upper² + distance² - fore²) / (2 · upper · distance). For 3, 4 and 5 that is (9 +
// 25 - 16) / 30 = 0.6, about 53.13 degrees. For 1, 1 and 5 it would be 2.5, which no angle has, so
// it must be limited before the arc cosine is taken.
TEST(ArmIK, TheShoulderOpensByTheLawOfCosinesAndStretchesOutBeyondReach)
{
    struct Case {
        float upper, fore, distance, degrees;
    };
    const Case cases[] = {
        {1, 1, 1, 60},               // an equilateral triangle
        {1, 1, std::sqrt(2.0f), 45}, // a right angle at the elbow
        {3, 4, 5, 53.1301f},         // the 3-4-5 triangle
        {1, 1, 5, 0},                // out of reach: straight
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        EXPECT_NEAR(IKControl::ShoulderAngle(c.upper, c.fore, c.distance), c.degrees, 0.3f);
    }
}

class Bending : public testing::Test, public engine::Object {
protected:
    // The bones hang straight down, one unit each, and the references are paths from the
    // component's object, so moving an object in the tree means changing them.
    Bending()
    {
        engine::Templates::Add(R"(<Templates>
        <Template name="TestArm">
          <Object>
            <IKControl name="UpperArm" forearm="Forearm" hand="Hand" target="../Target">
              <Object name="Forearm" position="0 -1 0"><Object name="Hand" position="0 -1 0"/></Object>
            </IKControl>
            <Object name="Target" position="1 -1 0"/>
          </Object>
        </Template>
        <Template name="TestGunner">
          <ZantoCharacterAnimator with="ShooterAimDirectionRotator" pelvisBone="Pelvis" spineBone="Pelvis/Spine"
                                  weaponBone="Pelvis/Spine/Weapon">
            <Object name="Pelvis" position="0 1 0"><Object name="Spine" position="0 .3 0">
              <Object name="Weapon" position=".3 .2 .4"/>
            </Object></Object>
          </ZantoCharacterAnimator>
        </Template></Templates>)");
    }
};

TEST_F(Bending, AnArmReachesItsTargetAndTransitionBlendsWithTheAnimatedPose)
{
    const Ref<SceneObject> rig = engine::Templates::Instantiate("TestArm");
    const Ref<IKControl> arm = rig->FindDescendant("UpperArm")->GetComponent<IKControl>();
    const Ref<SceneObject> hand = rig->FindDescendant("Hand");
    RunFrames(2);
    EXPECT_FLOAT_EQ(arm->armLength, 2);
    // The target is about 1.41 from the shoulder and the arm is 2 long, so it can be reached
    // exactly with a bent elbow.
    EXPECT_NEAR(glm::distance(hand->Position(), Vec3{1, -1, 0}), 0, 0.01f);

    // With no transition the animated pose stays, here the arm hanging straight down.
    arm->transition = -1;
    // This rig has no Animator to write a pose each frame. The rotations left by the last reach
    // are therefore undone by hand, or the hand would stay at the target even with no bending.
    arm->GetObject().SetLocalRotation(Quat{1, 0, 0, 0});
    arm->GetObject().FindDescendant("Forearm")->SetLocalRotation(Quat{1, 0, 0, 0});
    RunFrames(1);
    // A transition below the range is brought back to 0 and not used as a negative blend.
    EXPECT_EQ(arm->transition, 0);
    EXPECT_NEAR(glm::distance(hand->Position(), Vec3{0, -2, 0}), 0, 0.01f);
}

TEST_F(Bending, AWeightFadesInAndOutAndSetEnableOnlyTurnsTheFade)
{
    const Ref<SceneObject> object = SceneObject::Create("Body");
    const Ref<IKBase> ik = object->AddComponent<IKBase>();
    ik->weight = 0.4f;
    ik->SetEnable(false);
    RunFrames(1);
    // Without an Attach or Detach the weight is left alone, even with the fade turned off.
    EXPECT_FLOAT_EQ(ik->weight, 0.4f);
    EXPECT_FALSE(ik->bWeightAttach);

    ik->Attach(1);
    RunSeconds(0.5);
    // A half after half a second shows that the fade starts from 0, not from the 0.4 set before.
    EXPECT_NEAR(ik->weight, 0.5f, 0.05f);
    RunSeconds(0.6);
    // The two runs add up to 1.1 seconds for a fade of 1, so the weight must stop at its limit.
    EXPECT_FLOAT_EQ(ik->weight, 1);
    ik->Detach(1);
    RunSeconds(1.1);
    EXPECT_FLOAT_EQ(ik->weight, 0);
}

TEST_F(Bending, TheUpperBodyFacesTheAimAtOnceAndTheHipsFollowSlowly)
{
    const Ref<SceneObject> gunner = engine::Templates::Instantiate("TestGunner");
    const Ref<SceneObject> aim = SceneObject::Create("Aim", gunner);
    // The aim lies at right angles to the body, at 1.5, the height of the weapon bone (1 + 0.3 +
    // 0.2), so the turn is purely sideways.
    aim->SetLocalPosition({20, 1.5f, 0});
    const Ref<ShooterAimDirectionRotator> rotator = gunner->GetComponent<ShooterAimDirectionRotator>();
    rotator->testTarget = aim;
    rotator->Init(nullptr);
    rotator->FollowAim(true);
    RunFrames(1);
    EXPECT_NEAR(std::abs(rotator->AimAngle()), 90, 1);

    // Each frame closes 1 % of the gap, so after about seventy the hips have turned half way.
    RunFrames(69);
    // After 70 frames in all, 0.99 to the power of 70 leaves about 0.495 of the 90 degrees open,
    // so the hips stand near 45.5.
    EXPECT_NEAR(std::abs(rotator->LegAngle()), 45, 3);
    rotator->FollowAim(false);
    const float held = rotator->LegAngle();
    RunFrames(10);
    // Compared exactly: once following stops, not even a small drift is allowed.
    EXPECT_EQ(rotator->LegAngle(), held);
}

} // namespace
