/*
 * Follows a driver's posture from cover to standing and back, using commands, the state they lead
 * to, the blend of the animator and the events sent on the way. A command moves the state to BUSY,
 * the blend then runs between 0 in cover and 1 upright, and the final state and its event come
 * only when it arrives. The fixture sets up the whole driver and records events in heard, so tests
 * can count them. Simulated time has to be run between a command and its result, except where a
 * state changes at once.
 */
#include "battle/units/shooters/driver.h"
#include "battle/units/shooters/shooter_state_commander.h"
#include "battle/units/zanto_animators.h"
#include "data/assets/asset_bundle_controller.h"
#include "data/battle/unit_info.h"
#include "engine/anim/animator.h"
#include "engine/graph/state_graph.h"
#include "engine/scene/templates.h"
#include "support/frames.h"

#include <gtest/gtest.h>

namespace {

// A driver with the game's own posture graphs; it needs no gun, and goes down or up in 2 s.
class Posture : public testing::Test, public engine::Object {
protected:
    // The order matters: info and avatar are in place before Init, and the listeners are added
    // before OnStart, because the battle opens with a crouch event that a later listener could
    // miss.
    Posture()
    {
        AssetBundleController::Instance()->UsePackedBundles();
        engine::Templates::Add(R"(<Templates><Scene name="Empty"/><Template name="TestDriver">
            <Driver shooterCommander="@ShooterStateCommander"><Object name="Body" with="ZantoDriverAnimator"/></Driver>
        </Template></Templates>)");
        driver = engine::Templates::Instantiate("TestDriver")->GetComponent<Driver>();
        driver->SetInfo(Make<cShooterBaseInfo>());
        driver->ChangeAvatar(driver->GetObject().FindDescendant("Body"));
        driver->Init();
        for (const BATTLE_EVENT_TYPE type :
             {BATTLE_EVENT_TYPE::SHOOTER_STAND, BATTLE_EVENT_TYPE::SHOOTER_CROUCH, BATTLE_EVENT_TYPE::SHOOTER_BUSY})
            driver->eventCallbackHandler.AddEvent(
                type, {this, [this, type](float value) { heard.push_back({type, value}); }});
        driver->OnStart();
    }

    const STATE_BASE* State() const { return driver->commander->GetState(); }
    float Blend() const { return driver->zantoAnimator.As<ZantoShooterBaseAnimator>()->hideToStandRatio(); }
    // Matches on the type alone; the value sent with an event is ignored.
    int Count(BATTLE_EVENT_TYPE type) const
    {
        return static_cast<int>(std::ranges::count(heard, type, &std::pair<BATTLE_EVENT_TYPE, float>::first));
    }

    Ref<Driver> driver;
    std::vector<std::pair<BATTLE_EVENT_TYPE, float>> heard;
};

TEST_F(Posture, TheBattleStartsInCoverAtOnce)
{
    RunFrames(1);
    EXPECT_EQ(State(), &SHOOTER_STATE::CROUCH);
    EXPECT_TRUE(driver->crouched);
    EXPECT_EQ(Blend(), 0);
    EXPECT_EQ(Count(BATTLE_EVENT_TYPE::SHOOTER_CROUCH), 1);
}

TEST_F(Posture, StandingTakesTwoSecondsAndATurnMidWayGoesBackFromWhereItWas)
{
    RunFrames(1);
    ShooterCommandEx::cmd_Shooter_Stand(driver, false);
    EXPECT_EQ(State(), &SHOOTER_STATE::BUSY);
    EXPECT_FALSE(driver->crouched) << "it is up as soon as it starts to rise";
    // Half of the 2 s rise, so the blend stands at 0.5.
    RunSeconds(1);
    EXPECT_NEAR(Blend(), 0.5f, 0.02f);

    ShooterCommandEx::cmd_Shooter_Crouch(driver, false);
    EXPECT_EQ(State(), &SHOOTER_STATE::BUSY);
    // The way down starts at 0.5 and not at 1, at the same pace: 0.5 s takes off 0.25.
    RunSeconds(0.5);
    EXPECT_NEAR(Blend(), 0.25f, 0.02f);
    // From 0.5 the way down takes 1 s. With this step 1.1 s have passed, so the driver is back in
    // cover.
    RunSeconds(0.6);
    EXPECT_EQ(State(), &SHOOTER_STATE::CROUCH);
    // The rise was broken off, so it must not have been reported as a stand.
    EXPECT_EQ(Count(BATTLE_EVENT_TYPE::SHOOTER_STAND), 0);

    // The forced command still takes its 2 s: the driver is busy after 1.9 s and up after 2.1 s.
    ShooterCommandEx::cmd_Shooter_Stand(driver, true);
    RunSeconds(1.9);
    EXPECT_EQ(State(), &SHOOTER_STATE::BUSY);
    RunSeconds(0.2);
    EXPECT_EQ(State(), &SHOOTER_STATE::STAND);
    EXPECT_EQ(Blend(), 1);
    ASSERT_EQ(Count(BATTLE_EVENT_TYPE::SHOOTER_STAND), 1);
    // The last step of the rise is reported clamped.
    const auto lastBusy = std::ranges::find(heard | std::views::reverse, BATTLE_EVENT_TYPE::SHOOTER_BUSY,
                                            &std::pair<BATTLE_EVENT_TYPE, float>::first);
    EXPECT_EQ(lastBusy->second, 1);
}

TEST_F(Posture, WithoutAStandTimeRatioTheTransitionCrawls)
{
    RunFrames(1);
    // An added ratio of 0 slows the rise but does not stop it. The blend reaches 0.1 in 2 s where
    // it would normally reach 1, which is ten times slower.
    driver->shooterAddStat.SetAddStandTimeRatio(0);
    ShooterCommandEx::cmd_Shooter_Stand(driver, false);
    RunSeconds(2);
    EXPECT_NEAR(Blend(), 0.1f, 0.01f);
}

// A hold-to-crouch button crouches on its press, even when the shooter is down already.
TEST_F(Posture, ACrouchInCoverOrAStandWhenUpChangesNothing)
{
    RunFrames(1);
    // The count so far is the baseline, so the check holds whatever the start of the battle sent.
    int busy = Count(BATTLE_EVENT_TYPE::SHOOTER_BUSY);
    for (const bool force : {false, true})
        ShooterCommandEx::cmd_Shooter_Crouch(driver, force);
    RunFrames(1);
    EXPECT_EQ(State(), &SHOOTER_STATE::CROUCH) << "leaving cover would have turned it upwards";
    EXPECT_EQ(Count(BATTLE_EVENT_TYPE::SHOOTER_BUSY), busy);

    ShooterCommandEx::cmd_Shooter_Stand(driver, false);
    RunSeconds(2.1);
    ASSERT_EQ(State(), &SHOOTER_STATE::STAND);
    // The rise itself sent busy events, so the baseline has to be taken again before the repeated
    // stands.
    busy = Count(BATTLE_EVENT_TYPE::SHOOTER_BUSY);
    for (const bool force : {false, true})
        ShooterCommandEx::cmd_Shooter_Stand(driver, force);
    RunFrames(2);
    EXPECT_EQ(State(), &SHOOTER_STATE::STAND);
    EXPECT_EQ(Count(BATTLE_EVENT_TYPE::SHOOTER_BUSY), busy);
}

TEST_F(Posture, DeathEndsThePostureAndNoCommandMovesItAgain)
{
    RunFrames(1);
    ShooterCommandEx::cmd_Shooter_Die(driver);
    // Even a forced stand has to bounce off the dead state. The 3 s that follow are longer than a
    // full rise, so a posture that did start to move would show.
    ShooterCommandEx::cmd_Shooter_Stand(driver, true);
    RunSeconds(3);
    EXPECT_TRUE(driver->crouched);
    EXPECT_EQ(driver->shooterCommander->mainState->CurrentState(), "Die");
}

TEST_F(Posture, SkillsAndIdlingGoToTheSubGraph)
{
    // No frame runs between command and check, so the sub graph must change state within the call
    // itself.
    ShooterCommandEx::cmd_Shooter_Skill(driver, false);
    EXPECT_EQ(driver->shooterCommander->subShooterCommander->mainState->CurrentState(), "Skill");
    ShooterCommandEx::cmd_Shooter_Idle(driver, true);
    EXPECT_EQ(driver->shooterCommander->subShooterCommander->mainState->CurrentState(), "Idle");
}

TEST(ShooterStates, AnIntFindsTheFirstStateOfThatValue)
{
    // Several states may share a value, in which case the first one is returned. A value with no
    // state gives null, so callers have to check before using the result.
    EXPECT_EQ(SHOOTER_STATE::FromInt(101), &SHOOTER_STATE::SKILL);
    EXPECT_EQ(SHOOTER_STATE::FromInt(3), &SHOOTER_STATE::BUSY);
    EXPECT_EQ(SHOOTER_STATE::FromInt(7), nullptr);
}

} // namespace
