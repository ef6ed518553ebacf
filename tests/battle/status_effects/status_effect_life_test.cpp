/*
 * Checks how an effect lives on a gun: when it starts, acts, pauses and ends, and that its change
 * to the gun's stats is taken back. Tests lay a definition on the gun through the fixture, step
 * frames or seconds, and read the added stat together with what the holder and the manager still
 * hold. Starting and updating happen in stepped frames, while EndSE, hiding the holder and
 * replacing a held id take the change back within the call. An ended effect can go to the
 * manager's pool, from which a later start is built.
 */
#include "battle/effects/battle_object_effects.h"
#include "battle/guns/magazine.h"
#include "battle/status_effects/status_effect_action.h"
#include "battle/status_effects/status_effect_actions.h"
#include "battle/status_effects/status_effect_condition.h"
#include "battle/status_effects/status_effect_conditions.h"
#include "battle/status_effects/status_effect_pool.h"
#include "battle/status_effects/status_effect_utility.h"
#include "battle/units/shooters/shooter_state_commander.h"
#include "status_effect_fixture.h"

using namespace status_effects;

namespace {

// Packs the values in the order a gun-stat action takes them: value type, stat, amount, and a
// fourth that RELOADTIME_CHECK_BULLETCOUNT uses below as its limit of loaded bullets.
sSEActionInfo GunStat(GUN_STAT_TYPE stat, ValueDataType type, float amount, float value4 = 0)
{
    return {Act::ADD_GUN_STAT, float(type), float(stat), amount, value4};
}

const sSEActionInfo kFireRatePlus2 = GunStat(GUN_STAT_TYPE::FIRERATE, ValueDataType::VALUE, 2);

} // namespace

TEST_F(StatusEffectTest, ATimedEffectActsWhileItsUpdateConditionHoldsAndUndoesItselfWhenItsTimeIsUp)
{
    // Acts while the gunner is in cover, for ten seconds.
    const auto info = Effect(7, kFireRatePlus2, When(Kind::CHECK_STATE, 0, float(TargetStateType::SHOOTER_SIT)),
                             When(Kind::TIMEOUT, 10));
    // The stat in force before the effect, which has to come back once the effect has gone.
    const float origin = gun->gunData.NowGunStat->fireRate;
    const Ref<zqStatusEffectBase> effect = OnGun(info);
    RunFrames(2);
    EXPECT_TRUE(effect->canAction);
    EXPECT_FLOAT_EQ(AddedFireRate(), 2) << "in cover";
    EXPECT_FLOAT_EQ(gun->gunData.NowGunStat->fireRate, origin + 2);

    // Leaving cover makes the update condition fail, which takes the share back but leaves the
    // effect alive, so that crouching brings it on again.
    ShooterCommandEx::cmd_Shooter_Stand(shooter, true);
    RunSeconds(kStandSeconds);
    EXPECT_FLOAT_EQ(AddedFireRate(), 0) << "standing";
    ShooterCommandEx::cmd_Shooter_Crouch(shooter, true);
    RunSeconds(kStandSeconds);
    EXPECT_FLOAT_EQ(AddedFireRate(), 2) << "in cover again";

    // Both waits above count towards the ten seconds: 2.5 + 2.5 + 5 = 10, and the two frames at
    // the start carry it past the timeout. The clock thus also runs while the effect is not
    // acting.
    RunSeconds(10 - 2 * kStandSeconds);
    EXPECT_FALSE(manager->IsIn(7));
    EXPECT_FALSE(gun->SEHolder->GetSE(7));
    EXPECT_FLOAT_EQ(AddedFireRate(), 0);
    EXPECT_FLOAT_EQ(gun->gunData.NowGunStat->fireRate, origin);
}

TEST_F(StatusEffectTest, AStartOfAHeldIdReplacesTheEffectAfterUndoingItsChange)
{
    const Ref<zqStatusEffectBase> first = OnGun(Effect(7, kFireRatePlus2));
    RunFrames(1);
    ASSERT_FLOAT_EQ(AddedFireRate(), 2);
    // Starting id 7 while it is held undoes the old effect within this call; no frame is run
    // before the next check.
    const Ref<zqStatusEffectBase> second = OnGun(Effect(7, GunStat(GUN_STAT_TYPE::FIRERATE, ValueDataType::VALUE, 5)));
    EXPECT_FLOAT_EQ(AddedFireRate(), 0) << "the old share is gone before the new effect acts";
    EXPECT_FALSE(second->canAction) << "the new effect waits for its start condition afresh";
    RunFrames(1);
    // 5 and not 7: the old share of 2 does not stay under the new one.
    EXPECT_FLOAT_EQ(AddedFireRate(), 5);
    EXPECT_EQ(gun->SEHolder->SEs.size(), 1u);
    EXPECT_EQ(manager->statusEffects.size(), 1u);
    // The replaced object may outlast its replacement by a frame, so its reference is checked
    // after one more.
    RunFrames(1);
    EXPECT_FALSE(first) << "destroyed after its frame";
}

TEST_F(StatusEffectTest, AnEffectThatEndsAsSoonAsItStartsStillActsOnceInItsFirstStep)
{
    // An empty magazine would let the check below pass without the action having run.
    ASSERT_GT(gun->magazine->GetCurMagazineSize(), 0);
    // The end condition holds from the start, so the action has to run ahead of the end within the
    // one step.
    OnGun(Effect(7, {Act::UTILITY, 0, float(UTILITY_TYPE::MAGAZINE_TO_ZERO), 0, 0}, When(Kind::INGAME),
                 When(Kind::INGAME)));
    RunFrames(1);
    EXPECT_EQ(gun->magazine->GetCurMagazineSize(), 0);
    EXPECT_FALSE(manager->IsIn(7));
}

TEST_F(StatusEffectTest, AnEffectWhoseUpdateConditionNeverHoldsLivesWithoutActing)
{
    for (const Kind never : {Kind::OUTGAME, Kind::PERCENTAGE, Kind::NONE}) {
        const Ref<zqStatusEffectBase> effect = OnGun(Effect(7, kFireRatePlus2, When(never)));
        RunFrames(3);
        // canAction tells that the start condition was met, not that the action is running, so it
        // is true while the added rate stays 0.
        EXPECT_TRUE(effect->canAction) << EnumName(never);
        EXPECT_FLOAT_EQ(AddedFireRate(), 0) << EnumName(never);
        // Ended in each round so that the next kind finds id 7 free and does not start as a
        // replacement.
        gun->SEHolder->EndSE(7u);
    }
}

TEST_F(StatusEffectTest, TheServersEndDeletesTheEffectAndASecondEndIsHarmless)
{
    OnGun(Effect(7, kFireRatePlus2));
    RunFrames(1);
    // Works within the call: the share and the manager's entry are gone before another frame runs.
    gun->SEHolder->EndSE(7u);
    EXPECT_FLOAT_EQ(AddedFireRate(), 0);
    EXPECT_FALSE(manager->IsIn(7));
    gun->SEHolder->EndSE(7u);
    RunFrames(2);
    EXPECT_TRUE(gun->SEHolder->SEs.empty());
}

TEST_F(StatusEffectTest, AnEndedEffectIsBuiltAgainAsTheNextWithNothingOfItsLastUseAndIsGoneToWhatReferredToIt)
{
    auto timed = Effect(7, kFireRatePlus2, When(Kind::INGAME), When(Kind::TIMEOUT, 1));
    timed->EffectTemplate01 = "SE_RicochetRounds";
    const Ref<zqStatusEffectBase> first = OnGun(timed);
    // A plain address, since references to the effect read as empty once it ends; it is compared
    // later and not followed.
    const SceneObject* const kept = &first->GetObject();
    const Ref<zqStatusEffectAction> firstAction = first->action;
    const Ref<zqStatusEffectCondition> firstEnd = first->endCondition;
    RunFrames(2);
    ASSERT_TRUE(first->canAction);
    ASSERT_EQ(first->effect->effects.size(), 1u);
    ASSERT_FLOAT_EQ(AddedFireRate(), 2);
    // Past the timeout of one second, so the effect ends by itself and goes to the pool.
    RunSeconds(1.5);
    EXPECT_FALSE(first || firstAction || firstEnd) << "ended, its parts read as gone, as destroyed ones would";
    ASSERT_EQ(manager->pool->KeptCount(), 1u);

    // Another kind, which never acts and never ends by itself.
    const auto other = Effect(8, GunStat(GUN_STAT_TYPE::RELOADTIME, ValueDataType::VALUE, 1), When(Kind::OUTGAME));
    // One object is kept, and this start takes it, so the kept count drops from 1 to 0.
    const Ref<zqStatusEffectBase> second = OnGun(other);
    ASSERT_EQ(&second->GetObject(), kept) << "built on the kept effect";
    EXPECT_EQ(manager->pool->KeptCount(), 0u);
    // The object is in use again, yet a reference from its former use has to stay empty; otherwise
    // whoever kept it would act on an unrelated effect.
    EXPECT_FALSE(first) << "the old reference does not reach the new effect";
    EXPECT_NE(first, second);
    EXPECT_EQ(second->info, other);
    EXPECT_FALSE(second->canAction);
    EXPECT_TRUE(second->effect->effects.empty()) << "none of the old looks";
    ASSERT_TRUE(second->action && second->action->action);
    // The action and the conditions have to carry the new definition's data, or the effect would
    // go on as the fire-rate one it was.
    EXPECT_EQ(second->action->action->data.actionValue2, float(GUN_STAT_TYPE::RELOADTIME));
    EXPECT_EQ(second->action->OwnerstatusEffect, second);
    ASSERT_TRUE(second->endCondition && second->endCondition->condition);
    EXPECT_EQ(second->endCondition->condition->data.conditionFunctionType, Kind::OUTGAME);
    EXPECT_FALSE(second->endCondition->activate) << "waits for its start condition";
    // Longer than the first use's timeout of one second, so a timer left running would end the
    // effect here.
    RunSeconds(1.5);
    EXPECT_TRUE(second) << "no timer of the last use ends it";
    EXPECT_FLOAT_EQ(AddedFireRate(), 0);
    EXPECT_EQ(gun->SEHolder->SEs, std::vector{second});
}

TEST_F(StatusEffectTest, HidingTheHolderEndsTheActionAndShowingItStartsTheEffectAgain)
{
    int starts = 0;
    const auto counted = [&starts](const Ref<zqStatusEffectBase>&) { ++starts; };
    // Subscribed before the effect is laid on, so that the first start is counted too.
    gun->SEHolder->eventCallbackHandler.AddEvent(STATUSEFFECT_EVENT_TYPE::START_SE, {&*gun, counted});
    OnGun(Effect(7, kFireRatePlus2));
    RunFrames(1);
    ASSERT_FLOAT_EQ(AddedFireRate(), 2);
    // Hiding takes the share back at once but keeps the effect in the holder. Showing it raises
    // START_SE again, which makes two starts: one for laying it on and one for this.
    gun->SEHolder->SetActive(false);
    EXPECT_FLOAT_EQ(AddedFireRate(), 0);
    gun->SEHolder->SetActive(true);
    RunFrames(1);
    EXPECT_FLOAT_EQ(AddedFireRate(), 2);
    EXPECT_EQ(starts, 2);
}

TEST_F(StatusEffectTest, GunStatSharesAreWorkedOutFromTheOriginAndTakenBackExactly)
{
    struct Case {
        GUN_STAT_TYPE stat;
        ValueDataType type;
        float amount;
        float added;
    };
    // Percentages are shares of these origins: 20% of 10 gives 2, 50% of 3 gives 1.5 and is cut to
    // 1, and -10% of 1 gives -0.1. A VALUE is added as it stands.
    cGunStat& origin = *gun->gunData.OriginGunStat;
    origin.fireRate = 10;
    origin.bulletCountAtOnce = 3;
    origin.reloadRatio = 1;
    origin.criMultiplier = 2;
    for (const Case& c : {Case{GUN_STAT_TYPE::FIRERATE, ValueDataType::PERCENTAGE, 20, 2},
                          Case{GUN_STAT_TYPE::USAGE_BULLET_COUNT, ValueDataType::PERCENTAGE, 50, 1},
                          Case{GUN_STAT_TYPE::RELOADTIME, ValueDataType::PERCENTAGE, -10, -0.1f},
                          Case{GUN_STAT_TYPE::MULTIPLIER_CRI, ValueDataType::VALUE, 0.5f, 0.5f}}) {
        const auto read = [&] {
            switch (c.stat) {
            case GUN_STAT_TYPE::FIRERATE: return gun->gunData.AddFireRate();
            case GUN_STAT_TYPE::USAGE_BULLET_COUNT: return float(gun->gunData.AddBulletCountAtOnce());
            case GUN_STAT_TYPE::RELOADTIME: return gun->gunData.AddReloadRatio();
            // MULTIPLIER_CRI ends up here, the one stat of the table without a case of its own.
            default: return gun->gunData.AddCriMultiplier();
            }
        };
        // Taken afresh in each round, so the check does not depend on the added share starting at
        // 0.
        const float before = read();
        OnGun(Effect(7, GunStat(c.stat, c.type, c.amount)));
        RunFrames(1);
        EXPECT_NEAR(read() - before, c.added, 1e-5) << EnumName(c.stat);
        gun->SEHolder->EndSE(7u);
        EXPECT_NEAR(read(), before, 1e-5) << EnumName(c.stat);
    }
}

TEST_F(StatusEffectTest, EffectsOnOneStatAddAndLeaveIndependently)
{
    OnGun(Effect(7, GunStat(GUN_STAT_TYPE::FIRERATE, ValueDataType::VALUE, 1)));
    OnGun(Effect(8, kFireRatePlus2));
    RunFrames(1);
    EXPECT_FLOAT_EQ(AddedFireRate(), 3);
    // Ending id 7 takes its own 1 from the sum of 3 and leaves the 2 of id 8.
    gun->SEHolder->EndSE(7u);
    EXPECT_FLOAT_EQ(AddedFireRate(), 2);
}

// More effects than the holder makes room for: each is held, found, acts and leaves again.
TEST_F(StatusEffectTest, AHolderTakesMoreEffectsThanItsRoom)
{
    constexpr uint32_t kFirst = 40, kCount = 12;
    for (uint32_t id = kFirst; id < kFirst + kCount; ++id)
        OnGun(Effect(id, GunStat(GUN_STAT_TYPE::FIRERATE, ValueDataType::VALUE, 1)));
    RunFrames(1);
    EXPECT_EQ(gun->SEHolder->SEs.size(), kCount);
    EXPECT_FLOAT_EQ(AddedFireRate(), float(kCount));
    // Ids 40 to 51 leave one at a time, each looked up first, so an entry lost while the earlier
    // ones go would show.
    for (uint32_t id = kFirst; id < kFirst + kCount; ++id) {
        ASSERT_TRUE(gun->SEHolder->GetSE(id)) << id;
        gun->SEHolder->EndSE(id);
    }
    EXPECT_TRUE(gun->SEHolder->SEs.empty());
    EXPECT_FLOAT_EQ(AddedFireRate(), 0);
}

TEST_F(StatusEffectTest, APowerBulletBonusBelowOneIsCutToNothing)
{
    // The bonus is looked for in the critical multiplier. An amount of 0.5 adds nothing here,
    // though the same 0.5 given as the gun stat MULTIPLIER_CRI counts in full.
    const float before = gun->gunData.AddCriMultiplier();
    OnGun(Effect(
        7, {Act::ADD_BULLET_STAT, float(ValueDataType::VALUE), float(BULLET_STAT_TYPE::DAMAGE_POWERBULLET), 0.5f, 0}));
    RunFrames(1);
    EXPECT_FLOAT_EQ(gun->gunData.AddCriMultiplier(), before);
}

TEST_F(StatusEffectTest, TheReloadBonusOfALowMagazineHoldsOnlyWhileFewBulletsAreLoaded)
{
    // The share follows the magazine as frames are stepped: 0 when full, -0.5 with 3 loaded, as
    // the limit of 3 is itself included, and 0 again after a recharge.
    OnGun(Effect(7, GunStat(GUN_STAT_TYPE::RELOADTIME_CHECK_BULLETCOUNT, ValueDataType::VALUE, -0.5f, 3)));
    RunFrames(1);
    EXPECT_FLOAT_EQ(gun->gunData.AddReloadRatio(), 0) << "a full magazine";
    while (gun->magazine->GetCurMagazineSize() > 3)
        gun->magazine->PopBullet();
    RunFrames(1);
    EXPECT_FLOAT_EQ(gun->gunData.AddReloadRatio(), -0.5f);
    gun->magazine->ChargeMagazine();
    RunFrames(1);
    EXPECT_FLOAT_EQ(gun->gunData.AddReloadRatio(), 0);
    while (gun->magazine->GetCurMagazineSize() > 2)
        gun->magazine->PopBullet();
    // This frame lets the bonus come on again with 2 loaded, so that EndSE has something to take
    // back.
    RunFrames(1);
    gun->SEHolder->EndSE(7u);
    EXPECT_FLOAT_EQ(gun->gunData.AddReloadRatio(), 0) << "off once the action ends";
}

TEST_F(StatusEffectTest, ACleanseRemovesEveryDebuffOfThePlayerOnAllHoldersAndThenItself)
{
    // Replaces the one-gun gunner of SetUp, since the cleanse has to reach a debuff on a second
    // gun's holder.
    Make({kStitcher, kDoorman});
    const Ref<GunBase> other = shooter->gunManager->GetGun(GunSlot::Slot2);
    const auto debuff = [](uint32_t id) {
        return Effect(id, kFireRatePlus2, When(Kind::INGAME), When(Kind::OUTGAME), StatusEffectBuffType::DEBUFF);
    };
    OnGun(debuff(21));
    Start(other->SEHolder, debuff(22));
    OnGun(Effect(23, kFireRatePlus2));
    RunFrames(1);
    OnGun(Effect(30, {Act::UTILITY, 0, float(UTILITY_TYPE::REMOVE_BUFFS), 2, 0}));
    RunFrames(1);
    EXPECT_FALSE(manager->IsIn(21));
    EXPECT_FALSE(manager->IsIn(22));
    EXPECT_FALSE(manager->IsIn(30));
    EXPECT_TRUE(manager->IsIn(23)) << "a buff stays";
    // Ids 21 and 23 each added 2 on this gun, and after the cleanse the buff's 2 is left. Id 22
    // lay on the other gun and does not enter this sum.
    EXPECT_FLOAT_EQ(AddedFireRate(), 2);
}

TEST_F(StatusEffectTest, FollowUpIdsComeFromTheSlotsOfTheDefinition)
{
    auto info = Effect(7, kFireRatePlus2);
    info->nextSEId01 = 11;
    info->nextSEId05 = 15;
    const Ref<zqStatusEffectBase> effect = OnGun(info);
    EXPECT_EQ(zqStatusEffectBase::GetNextSEId(NEXT_SE_SLOT::NEXTSLOT01, effect), 11);
    EXPECT_EQ(zqStatusEffectBase::GetNextSEId(NEXT_SE_SLOT::NEXTSLOT05, effect), 15);
    // NONE and a slot the definition leaves unset both give 0, so 0 stands for no follow-up.
    EXPECT_EQ(zqStatusEffectBase::GetNextSEId(NEXT_SE_SLOT::NONE, effect), 0);
    EXPECT_EQ(zqStatusEffectBase::GetNextSEId(NEXT_SE_SLOT::NEXTSLOT02, effect), 0);

    // Without an object the target carries id 0 even though 7 was passed. A gun's id goes into
    // gun_idx, while the shooter, not being a gun, leaves it 0.
    const ZantoPacket::StatusEffectTarget none = zqStatusEffectBase::GetConvertData(nullptr, 7);
    EXPECT_EQ(none.statueEffectId, 0);
    const ZantoPacket::StatusEffectTarget onGun = zqStatusEffectBase::GetConvertData(gun, 7);
    EXPECT_EQ(onGun.gun_idx, int32_t(kStitcher));
    EXPECT_EQ(onGun.statueEffectId, 7);
    EXPECT_EQ(zqStatusEffectBase::GetConvertData(shooter, 7).gun_idx, 0);
}

TEST_F(StatusEffectTest, AnEffectOnAGunThatHasNotStartedYetStillJoinsItsPlayersEffects)
{
    // The holder still knows its gun but not the player, so the effect has to reach the manager by
    // another way than OwnerPlayer.
    gun->SEHolder->OwnerPlayer = nullptr;
    OnGun(Effect(7, kFireRatePlus2));
    RunFrames(1);
    EXPECT_TRUE(manager->IsIn(7));
    EXPECT_FLOAT_EQ(AddedFireRate(), 2);
}
