/*
 * Checks how the marks of damage on a car behave: weak spots weighted by how near a shot passes,
 * their flash and trembling, a lamp that breaks, and the animator's name list and explosion
 * callback. Components come either from a bare SceneObject or from a small template added just
 * before, and the tests then read their fields directly. Timed effects advance through RunFrames
 * and RunSeconds, so a check placed before such a call sees the state as the method itself left
 * it.
 */
#include "battle/units/cars/car_body_effects.h"

#include "battle/units/cars/zanto_car_animator.h"
#include "engine/anim/animator.h"
#include "engine/base/geometry.h"
#include "engine/render/renderer.h"
#include "engine/scene/templates.h"
#include "support/frames.h"

#include <gtest/gtest.h>

namespace {

TEST(CarPinpoint, AShotCountsMoreTheCloserItPasses)
{
    const Ref<CarPinpoint> pinpoint = SceneObject::Create("Pinpoint_B")->AddComponent<CarPinpoint>();
    pinpoint->GetObject().SetPosition({0, 1, 0});
    struct Case {
        float offset;
        float ratio;
    };
    // The ray runs along z at the height of the spot, so the offset is exactly its distance from
    // the centre. The expected values fit a line from 1 at 0.075 down to 0 at 0.3, held at no less
    // than 0.25: for 0.1875, (0.3 - 0.1875) / 0.225 = 0.5. A wide miss therefore still gets 0.25.
    for (const Case& each :
         {Case{0, 1}, Case{0.05f, 1}, Case{0.1875f, 0.5f}, Case{0.24375f, 0.25f}, Case{0.3f, 0.25f}, Case{2, 0.25f}}) {
        const engine::Ray ray{.origin = {each.offset, 1, -10}, .direction = {0, 0, 1}};
        EXPECT_NEAR(pinpoint->GetRatio(ray), each.ratio, 1e-4) << each.offset;
    }
}

// A weak spot with its mesh, as the car templates give it.
class PinpointFlash : public testing::Test {
protected:
    PinpointFlash()
    {
        engine::Templates::Add(R"(<Templates><Scene name="Empty"/><Template name="Spot">
            <CarPinpoint damageMat.color="#ff0000"><Sphere name="Mesh" color="#808080"/></CarPinpoint>
        </Template></Templates>)");
        pinpoint = engine::Templates::Instantiate("Spot")->GetComponent<CarPinpoint>();
        RunFrames(1);
    }

    Ref<CarPinpoint> pinpoint;
};

TEST_F(PinpointFlash, ARedFlashOutlastsAWhiteOneAndAWhiteOneDoesNotShortenIt)
{
    ASSERT_TRUE(pinpoint->damagedObject);
    EXPECT_EQ(pinpoint->damagedObject->name, "Mesh_Damaged");
    EXPECT_FALSE(pinpoint->damagedObject->IsActiveSelf());

    pinpoint->FlashStart(0.85f);
    EXPECT_FLOAT_EQ(pinpoint->flashingTime, 0.05f) << "0.85 itself is white";
    EXPECT_EQ(pinpoint->damagedObjRenderer->color, Color::White());
    // Just above 0.85 the flash turns red and lasts 0.25 instead of 0.05. Red has no green and
    // white has full green, so the green channel alone tells the two apart.
    pinpoint->FlashStart(0.9f);
    EXPECT_FLOAT_EQ(pinpoint->flashingTime, 0.25f);
    EXPECT_EQ(pinpoint->damagedObjRenderer->color.g, 0);
    EXPECT_EQ(pinpoint->meshRenderer->color.g, 0) << "the mesh wears the damage material";
    // A weaker hit during the red flash must change neither the time left nor the colour.
    pinpoint->FlashStart(0.5f);
    EXPECT_FLOAT_EQ(pinpoint->flashingTime, 0.25f);
    EXPECT_EQ(pinpoint->damagedObjRenderer->color.g, 0);

    RunSeconds(0.3);
    EXPECT_FALSE(pinpoint->damagedObject->IsActiveSelf());
    EXPECT_NEAR(pinpoint->meshRenderer->color.g, 0.5f, 0.01f) << "its own material is back";
    // A ratio of zero starts no flash at all.
    pinpoint->FlashStart(0);
    EXPECT_FALSE(pinpoint->damagedObject->IsActiveSelf());
}

TEST_F(PinpointFlash, AfterItsEndTheTremblingSlowsForAboutSixSecondsAndStops)
{
    pinpoint->StartVibration();
    RunSeconds(1);
    pinpoint->EndVibration();
    // The component switches itself off between 5.7 and 5.9 seconds after EndVibration, not when
    // EndVibration is called.
    RunSeconds(5.7);
    EXPECT_TRUE(pinpoint->IsEnabled());
    RunSeconds(0.2);
    EXPECT_FALSE(pinpoint->IsEnabled());
}

TEST(Headlight, ABrokenLampFlashesFadesAndGoesOutAndBreaksOnce)
{
    engine::Templates::Add(R"(<Templates><Scene name="Empty"/><Template name="Lamp">
        <Halo with="HeadlightController" color="#ffffff80"/></Template></Templates>)");
    const Ref<HeadlightController> lamp = engine::Templates::Instantiate("Lamp")->GetComponent<HeadlightController>();
    lamp->GetObject().SetPosition({1, 0, 0});
    const float bright = lamp->originalBrightness;

    lamp->CheckBroken({1, 0, 0.2f}, 0.1f);
    EXPECT_FALSE(lamp->broken) << "too far from the lamp";
    // The second argument acts as a reach: 0.2 away is outside 0.1, 0.05 is inside.
    lamp->CheckBroken({1, 0, 0.05f}, 0.1f);
    EXPECT_TRUE(lamp->broken);
    EXPECT_FLOAT_EQ(lamp->brightness, bright * 2.25f);
    RunSeconds(1);
    EXPECT_FALSE(lamp->GetObject().IsActiveSelf());

    const float before = lamp->brightness;
    // A direct hit on a lamp already broken must not raise the brightness again.
    lamp->CheckBroken({1, 0, 0}, 0.1f);
    EXPECT_EQ(lamp->brightness, before);
}

TEST(CarAnimator, KnownNamesAreRegisteredAndAWrongOneIsMended)
{
    engine::Templates::Add(R"(<Templates><Scene name="Empty"/><Template name="Anim">
        <ZantoCarAnimator><Set field="parameterNameSet"><Item hash="5" name="TrigShaking"/></Set></ZantoCarAnimator></Template></Templates>)");
    const Ref<ZantoCarAnimator> animator = engine::Templates::Instantiate("Anim")->GetComponent<ZantoCarAnimator>();
    const std::vector<CarAnimationNameSet>& names = animator->parameterNameSet;
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[0].name, "TrigShaking");
    // The template gives hash 5, which is replaced by the id computed from the name; the entry
    // keeps its place and the missing names follow it.
    EXPECT_EQ(names[0].hash, engine::AnimatorName{"TrigShaking"}.id);
    EXPECT_EQ(names[2].name, "FloatDeath");
}

TEST(CarAnimator, TheExplosionMomentRunsWhatTheCarLeftThere)
{
    const Ref<ZantoCarAnimator> animator = SceneObject::Create("Car")->AddComponent<ZantoCarAnimator>();
    int runs = 0;
    // With no callback set this call does nothing, which is why the count ends at 1 and not 2.
    animator->ExplosionCallbackFromAnimation();
    animator->explosionCallback = {animator.Get(), [&runs] { ++runs; }};
    animator->ExplosionCallbackFromAnimation();
    EXPECT_EQ(runs, 1);
}

} // namespace
