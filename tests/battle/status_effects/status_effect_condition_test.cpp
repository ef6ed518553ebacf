/*
 * Checks when the conditions of a status effect hold, mostly by their result on the gun. Nearly
 * every test starts an effect that adds 2 to the fire rate, so AddedFireRate() reads 2 while its
 * condition holds and 0 while it does not. Conditions are looked at as frames run, so a test
 * changes the state or raises an event, steps a frame and then reads the stat.
 */
#include "battle/guns/battle_gun_manager.h"
#include "battle/guns/magazine.h"
#include "battle/status_effects/status_effect_actions.h"
#include "battle/status_effects/status_effect_condition.h"
#include "battle/status_effects/status_effect_conditions.h"
#include "battle/units/health_system.h"
#include "core/util.h"
#include "status_effect_fixture.h"

using namespace status_effects;

namespace {

const sSEActionInfo kFireRatePlus2{Act::ADD_GUN_STAT, float(ValueDataType::VALUE), float(GUN_STAT_TYPE::FIRERATE), 2,
                                   0};

} // namespace

TEST_F(StatusEffectTest, ATimeOutHoldsFromTheStepThatPassesItsSecondsAndReportsItsProgress)
{
    const Ref<zqStatusEffectBase> effect = OnGun(Effect(7, kFireRatePlus2, When(Kind::INGAME), When(Kind::TIMEOUT, 1)));
    RunFrames(1);
    // The cast relies on the kind TIMEOUT having built this very class.
    const auto& timeOut = static_cast<zqSECondition_TimeOut&>(*effect->endCondition->condition);
    std::vector<std::pair<float, float>> reports;
    // The lambda keeps a reference to the local list, so it may be called only while this test
    // runs.
    effect->endCondition->condition->callback1 = {
        &*gun, [&reports](float ratio, float left) { reports.emplace_back(ratio, left); }};
    RunSeconds(0.5);
    ASSERT_FALSE(reports.empty());
    // Of 1 second, half is over and half is left, so both values are near 0.5; what tells them
    // apart is the reset below, with ratio 0 and 1 second left.
    EXPECT_NEAR(reports.back().first, 0.5f, 0.05f);
    EXPECT_NEAR(reports.back().second, 0.5f, 0.05f);
    EXPECT_FALSE(timeOut.IsValid());
    // Goes frame by frame to stop at the very step on which the time-out first holds, before the
    // effect has reacted to it.
    while (!timeOut.IsValid())
        RunFrames(1);
    EXPECT_FLOAT_EQ(reports.back().first, 0) << "the timer has reset by then";
    EXPECT_FLOAT_EQ(reports.back().second, 1);
    EXPECT_TRUE(manager->IsIn(7)) << "acted on in the next step";
    RunFrames(1);
    EXPECT_FALSE(manager->IsIn(7));
}

TEST_F(StatusEffectTest, AHitPointConditionComparesTheTargetsShareOfItsMaximum)
{
    const Ref<HealthSystem> health = shooter->GetObject().GetOrAddComponent<HealthSystem>();
    shooter->health = health;
    // With a maximum of 100 the hit points read as percent, and the limit of 0.3 lies at 30.
    health->maxHP = 100;
    struct Case {
        float hp;
        bool holds;
    };
    // At or below 30 % of the gunner's own hit points.
    const auto info = Effect(
        7, kFireRatePlus2,
        When(Kind::CHECK_HP, float(TargetType::SHOOTER_ATTACKER), float(ZANTO::Inequality::lessThanEqual), 0.3f));
    OnGun(info);
    // 30 itself must count, as the comparison includes equality. 31 comes last, after cases that
    // hold, so it also shows the bonus being taken back.
    for (const Case c : {Case{100, false}, Case{30, true}, Case{29, true}, Case{31, false}}) {
        health->SetCurrentHP(c.hp);
        RunFrames(1);
        EXPECT_FLOAT_EQ(AddedFireRate(), c.holds ? 2 : 0) << c.hp;
    }
}

TEST_F(StatusEffectTest, AConditionOnTheGunsTargetIsFalseWhileThereIsNone)
{
    shooter->gunManager->attackingTarget = nullptr;
    // Any real target has a share of at least 0, so the comparison could only be true; the missing
    // target alone makes it false.
    OnGun(
        Effect(7, kFireRatePlus2,
               When(Kind::CHECK_HP, float(TargetType::SHOOTER_TARGET), float(ZANTO::Inequality::greaterThanEqual), 0)));
    RunFrames(2);
    EXPECT_FLOAT_EQ(AddedFireRate(), 0);
}

TEST_F(StatusEffectTest, AStateConditionWithAnUnknownStateNeverHolds)
{
    const Ref<zqStatusEffectBase> effect = OnGun(Effect(7, kFireRatePlus2, When(Kind::CHECK_STATE, 0, 0)));
    RunFrames(2);
    // Asked directly as well, so that the missing bonus is put down to the condition and not to
    // the action.
    EXPECT_FALSE(effect->updateCondition->CheckCondition());
    EXPECT_FLOAT_EQ(AddedFireRate(), 0);
}

TEST_F(StatusEffectTest, AReloadConditionWaitsForAReloadWithoutCriticalBullets)
{
    const Ref<zqStatusEffectBase> effect =
        OnGun(Effect(7, kFireRatePlus2, When(Kind::CHECK_GUN_STATE, 0, float(TargetGunStateType::RELOAD))));
    RunFrames(1);
    // Puts a critical bullet in the magazine, as the assertion below makes sure before the test
    // relies on it.
    gun->magazine->ChangeCriMagazine(0);
    ASSERT_TRUE(gun->magazine->IsContainCri());
    gun->eventCallbackHandler.CallEvent(BATTLE_EVENT_TYPE::RELOAD, 0);
    RunFrames(1);
    EXPECT_FLOAT_EQ(AddedFireRate(), 0) << "a critical bullet is still loaded";
    // The reload itself is only an event raised by hand, so the magazine has to be emptied of
    // critical bullets separately.
    gun->magazine->ClearMagazine();
    gun->eventCallbackHandler.CallEvent(BATTLE_EVENT_TYPE::RELOAD, 0);
    RunFrames(1);
    EXPECT_FLOAT_EQ(AddedFireRate(), 2);
    // The same situation that held the condition back at first no longer does: once it has held, a
    // later reload with a critical bullet does not undo it.
    gun->magazine->ChangeCriMagazine(0);
    gun->eventCallbackHandler.CallEvent(BATTLE_EVENT_TYPE::RELOAD, 0);
    RunFrames(1);
    EXPECT_FLOAT_EQ(AddedFireRate(), 2) << "true for good";
}
