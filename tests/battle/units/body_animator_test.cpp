/*
 * These tests drive the body and driver animators and check what reaches the animation graph:
 * parameters, triggers, layer weights and clip marks. A request on the component writes to its
 * Animator, the graph changes state as frames run, and marks in its clips come back through the
 * component to callbacks. Checks on triggers are therefore made before a frame runs, and checks on
 * states after. The graph is a small one parsed from text, holding only what the requests look at.
 */
#include "battle/units/zanto_animators.h"
#include "data/battle/gun_info.h"
#include "engine/anim/animation_set.h"
#include "engine/anim/animator.h"
#include "engine/base/xml.h"
#include "support/frames.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

namespace {

using engine::Animator;

// A body whose graph has the layers and states that the requests look at, and a reload clip that marks its end.
class BodyAnimator : public testing::Test, public engine::Object {
protected:
    // The object stays inactive until the animator has its graph and the body has its animator, so
    // nothing becomes active half wired. One frame then lets the graph settle in its first states.
    template <class T = ZantoCharacterAnimator>
    Ref<T> Body()
    {
        // The set is parsed on first use and shared from then on; as the function is a template,
        // each animator type has its own.
        static const Shared<engine::AnimationSet> set = Make<engine::AnimationSet>(
            engine::AnimationSet::Read(engine::XmlElement::Parse(R"(<Animations name="TestBody">
          <State name="Idle" loop="true" length="1"/>
          <State name="Reload" on="TrigReload" length=".5" next="Idle">
            <Event time=".2" call="PlaySoundFromAnimation" argument="3"/>
            <Event time=".4" call="EndReloadFromAnimation"/>
          </State>
          <Layer name="DamageLayer" additive="true">
            <State name="Steady"/>
            <State name="Damage Blend Tree" on="TrigDamage" length=".3" next="Steady"/>
            <State name="KnockBack" on="TrigKnockBack" length=".7" next="Steady"/>
          </Layer>
          <Layer name="FaceLayer"><State name="Hurt"/></Layer>
        </Animations>)",
                                                                 "body")));
        const Ref<SceneObject> object = SceneObject::Create("Body");
        object->SetActive(false);
        const Ref<Animator> animator = object->AddComponent<Animator>();
        animator->animations = set;
        const Ref<T> body = object->AddComponent<T>();
        body->animator = animator;
        object->SetActive(true);
        RunFrames(1);
        return body;
    }

    // Whole-number parameters such as GunType are read through this as well, since GetFloat serves
    // them too.
    static float Get(const Ref<ZantoBaseAnimator>& body, std::string_view name)
    {
        return body->animator->GetFloat(name);
    }
};

TEST_F(BodyAnimator, ReloadsPlayAtTheRatioOfTheirTimesAndAReloadOfNoTimeIsReportedAndPlayedFast)
{
    const auto body = Body();
    struct Case {
        float original, reloading;
        int shells; // -1 for a magazine
        float speed;
        bool wrong;
    };
    // The speed is the clip's own time divided by the wanted time: 2 / 4 = 0.5 plays it at half
    // speed. A wanted time of 0 cannot be divided by, so the speed becomes 999 and an error is
    // logged.
    for (const Case& each : {Case{2, 4, -1, 0.5f, false}, Case{2, 0, -1, 999, true}, Case{2, 4, 6, 0.5f, false},
                             Case{2, 0, 6, 999, true}}) {
        // A new capture for each case, so a report from one case is not counted for the next.
        LogCapture log;
        if (each.shells < 0)
            body->Reload(each.original, each.reloading);
        else
            body->ReloadClipBased(each.original, each.reloading, each.shells);
        EXPECT_FLOAT_EQ(Get(body, "ReloadSpeedRatio"), each.speed) << each.reloading << " " << each.shells;
        // Reloading shell by shell also has a looping part, which must run at the same speed.
        if (each.shells >= 0)
            EXPECT_FLOAT_EQ(Get(body, "ReloadLoopSpeedRatio"), each.speed);
        EXPECT_EQ(log.Has("wrong reloadTime! : ZantoBaseAnimator.Reload"), each.wrong);
        EXPECT_TRUE(body->animator->GetBool("TrigReload"));
        // No frame runs in this loop, so the trigger would stay set and the next case would pass
        // without setting it.
        body->animator->ResetTrigger("TrigReload");
    }
}

TEST_F(BodyAnimator, TheHurtFaceGrowsFromFullHealthToThirtyPercent)
{
    const auto body = Body();
    const int face = body->animator->LayerIndex("FaceLayer");
    // The weight is (1 - ratio) / 0.7, held at 1 at most: a ratio of 0.65 gives 0.35 / 0.7 = 0.5,
    // and 0 would give about 1.43 but stays at 1.
    for (const auto [ratio, weight] : {std::pair{1.0f, 0.0f}, {0.65f, 0.5f}, {0.3f, 1.0f}, {0.0f, 1.0f}}) {
        body->SetHurtFace(ratio);
        EXPECT_NEAR(body->animator->LayerWeight(face), weight, 1e-5) << ratio;
    }
}

TEST_F(BodyAnimator, AFlinchNeverCutsAKnockBackShort)
{
    const auto body = Body();
    body->Damage();
    EXPECT_FLOAT_EQ(Get(body, "DamageRatio"), 0.5f);
    // Gives the trigger time to bring the damage layer into its blend tree, the state that
    // IsDamageAnim asks about.
    RunFrames(2);
    EXPECT_TRUE(body->IsDamageAnim());

    body->StartKnockBack();
    RunFrames(2);
    // Set to 0 by hand so that any write by BigDamage, which otherwise sets 1, would show.
    body->animator->SetFloat("DamageRatio", 0);
    body->BigDamage(false);
    EXPECT_FLOAT_EQ(Get(body, "DamageRatio"), 0);
    EXPECT_FALSE(body->animator->GetBool("TrigDamage"));
    EXPECT_FALSE(body->IsDamageAnim());

    // One second outlasts the knock-back clip of 0.7 seconds, so the layer is back in Steady.
    RunSeconds(1);
    body->BigDamage(false);
    EXPECT_FLOAT_EQ(Get(body, "DamageRatio"), 1) << "after the knock-back the body flinches again";
}

TEST_F(BodyAnimator, ClipMarksReachTheCallbacksOfWhoeverAsked)
{
    const auto body = Body();
    std::vector<int> sounds;
    int reloaded = 0;
    // Each callback is stored together with an owner, which is why the fixture is an engine object
    // itself.
    body->playSoundCallback = {this, [&sounds](int type) { sounds.push_back(type); }};
    body->endReloadCallback = {this, [&reloaded] { ++reloaded; }};
    // Equal times give a speed of 1. The marks lie at 0.2 and 0.4 seconds of a clip of 0.5, so 0.6
    // seconds pass both once and the graph has gone on to Idle.
    body->Reload(1, 1);
    RunSeconds(0.6);
    EXPECT_EQ(sounds, std::vector<int>{3});
    EXPECT_EQ(reloaded, 1);

    // Every mark without a requester is let pass.
    for (const char* mark : {"ChangeGunFromAnimation", "EndChangeGunFromAnimation", "EndReloadFromAnimation",
                             "EndCustomAnimation", "StartAction"})
        EXPECT_TRUE(body->GetObject().Send(mark)) << mark;

    std::vector<std::string> heard;
    // The gun change has one callback each, set by assignment, while custom and action marks keep
    // a list that listeners are added to.
    body->changeGunCallback = {this, [&heard] { heard.push_back("swap"); }};
    body->endChangeGunCallback = {this, [&heard] { heard.push_back("drawn"); }};
    body->endCustomAnimationCallback.Add(this, [&heard] { heard.push_back("custom"); });
    body->actionAnimationCallback.Add(this, [&heard] { heard.push_back("action"); });
    for (const char* mark :
         {"ChangeGunFromAnimation", "EndChangeGunFromAnimation", "EndCustomAnimation", "StartAction"})
        body->GetObject().Send(mark);
    EXPECT_EQ(heard, (std::vector<std::string>{"swap", "drawn", "custom", "action"}));
}

TEST_F(BodyAnimator, OnlyKnownAnimationNumbersStartACustomAnimation)
{
    const auto body = Body();
    // An unknown number must not set the trigger, or the graph would start a custom animation with
    // no number to choose it by.
    body->StartAnimationByID(5);
    EXPECT_FALSE(body->animator->GetBool("TrigStartCustomAnimation"));

    body->StartAnimationByID(1000);
    EXPECT_EQ(Get(body, "IntCustomAnimationNum"), 1000);
    EXPECT_TRUE(body->animator->GetBool("TrigStartCustomAnimation"));
    // An ordinary custom animation does not count as a cutscene, although both use the same number
    // parameter and trigger.
    EXPECT_FALSE(body->IsPlayCutsceneAni());

    body->RunCutsceneAnimation(ZantoAnimationType::Claus_Cut01);
    EXPECT_EQ(Get(body, "IntCustomAnimationNum"), 20000);
    EXPECT_TRUE(body->IsPlayCutsceneAni()) << "and it stays so";
}

TEST_F(BodyAnimator, GunsHideoutAndZoomSetTheirParameters)
{
    const auto body = Body();
    cGunStat gun;
    gun.AnimationID = 7;
    body->SetGunInfo(gun);
    EXPECT_EQ(Get(body, "GunType"), 7);

    // The hideout pose overrides the gun just set: the type goes from 7 to 0, and the damage layer
    // is switched off so that no flinch mixes in.
    body->PlayAgitIdle(true);
    EXPECT_EQ(Get(body, "GunType"), 0);
    EXPECT_EQ(body->animator->LayerWeight(body->animator->LayerIndex("DamageLayer")), 0);

    body->StartChangeGun(2.5f);
    EXPECT_FLOAT_EQ(Get(body, "SwapSpeedRatio"), 2.5f);
    EXPECT_TRUE(body->animator->GetBool("TrigGunChange"));

    body->Zoom(true);
    EXPECT_TRUE(body->animator->GetBool("TrigZoom"));
    body->Zoom(false);
    EXPECT_TRUE(body->animator->GetBool("TrigZoomOff"));
    // The zoom-out trigger is still pending because no frame has run. Left set, it could end the
    // new zoom as soon as it began.
    body->Zoom(true);
    EXPECT_FALSE(body->animator->GetBool("TrigZoomOff")) << "zooming in takes back a pending zoom-out";

    // Values are held to 1 at most, so 1.4 reaches both the getter and the graph as 1.
    body->SetStandCrouchValue(1.4f);
    EXPECT_EQ(body->hideToStandRatio(), 1);
    EXPECT_EQ(Get(body, "HideToIdleTransition"), 1);
}

TEST_F(BodyAnimator, TheDriverKeepsLookingBackWhateverResetsItsGraph)
{
    const auto driver = Body<ZantoDriverAnimator>();
    driver->SetBack(true);
    // Changes the graph behind the component's back. The component has to write its own value
    // again within the next frame.
    driver->animator->SetBool("IsBack", false);
    RunFrames(1);
    EXPECT_TRUE(driver->animator->GetBool("IsBack"));

    // Turns carry a sign, so negative values must pass through unchanged.
    driver->SetHandleTurnRatio(-0.5f);
    driver->SetLRRatio(0.25f);
    EXPECT_FLOAT_EQ(Get(driver, "RiderTurnRatio"), -0.5f);
    EXPECT_FLOAT_EQ(Get(driver, "LRRatio"), 0.25f);
    driver->Crouch();
    EXPECT_TRUE(driver->animator->GetBool("TrigSit"));
}

TEST_F(BodyAnimator, WithoutAnAnimatorEveryRequestIsNothing)
{
    // The animator reference is left unset here. The test passes if each request returns without
    // using it, and a question about state then answers false.
    const Ref<ZantoCharacterAnimator> body = SceneObject::Create("Bare")->AddComponent<ZantoCharacterAnimator>();
    body->Reload(1, 0);
    body->Damage();
    body->SetHurtFace(0);
    body->StartAnimationByID(1000);
    body->Die();
    EXPECT_FALSE(body->IsDamageAnim());
}

} // namespace
