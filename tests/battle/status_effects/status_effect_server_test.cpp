#include "battle/guns/battle_gun_manager.h"
#include "battle/roster/battle_player_manager.h"
#include "battle/skills/zq_skill_base.h"
#include "battle/skills/zq_skill_manager.h"
#include "data/battle/status_effect_info.h"
#include "data/battle/unit_info.h"
#include "engine/scene/templates.h"
#include "status_effect_fixture.h"
#include "support/log_capture.h"

using namespace status_effects;

namespace {

/// Of the sample tables: the gun's passive that reloads it 10 % faster for as long as it lasts.
constexpr uint32_t kQuickHands = 1011;
constexpr int32_t kShooterId = 5;

class ServerEffects : public StatusEffectTest {
protected:
    void SetUp() override
    {
        StatusEffectTest::SetUp();
        shooter->unitBaseInfo->nUnitId = kShooterId;
        registry->battleUnits.Add(kShooterId, shooter);
    }

    Ref<BattlePlayerManager> registry = BattlePlayerManager::Instance();
};

} // namespace

TEST_F(ServerEffects, TheServersStartOfAGunsEffectLandsOnThatGunAndItsEndRestoresTheStat)
{
    const float origin = gun->gunData.NowGunStat->reloadRatio;
    registry->AddStatusEffect(kShooterId, int32_t(kStitcher), kQuickHands);
    RunFrames(1);
    ASSERT_TRUE(gun->SEHolder->GetSE(kQuickHands));
    EXPECT_TRUE(manager->IsIn(kQuickHands));
    EXPECT_NEAR(gun->gunData.NowGunStat->reloadRatio, origin * 0.9f, 1e-5);

    registry->EndStatusEffect(kShooterId, int32_t(kStitcher), kQuickHands);
    EXPECT_FALSE(manager->IsIn(kQuickHands));
    EXPECT_FLOAT_EQ(gun->gunData.NowGunStat->reloadRatio, origin);
    registry->EndStatusEffect(kShooterId, int32_t(kStitcher), kQuickHands);
}

TEST_F(ServerEffects, WordForAUnitWithoutAHolderOrAnUnknownEffectChangesNothingAndSaysSo)
{
    LogCapture log;
    const float reload = gun->gunData.NowGunStat->reloadRatio;
    // Word for the gunner itself, as for a car box or a driver, which hold no effects: nothing lands anywhere, not
    // on its gun either, and the stat it would change stays.
    shooter->SEHolder = nullptr;
    registry->AddStatusEffect(kShooterId, 0, kQuickHands);
    RunFrames(1);
    EXPECT_TRUE(log.Has("Unit 5 has no status effects; 1011 is not changed."));
    EXPECT_TRUE(gun->SEHolder->SEs.empty());
    EXPECT_FALSE(manager->IsIn(kQuickHands));
    EXPECT_FLOAT_EQ(gun->gunData.NowGunStat->reloadRatio, reload);
    registry->EndStatusEffect(kShooterId, 0, kQuickHands);
    EXPECT_FALSE(manager->IsIn(kQuickHands));
    EXPECT_FLOAT_EQ(gun->gunData.NowGunStat->reloadRatio, reload);
    EXPECT_TRUE(log.TakeErrors().empty()) << "word the client cannot act on is no error of its own";

    // An effect that no table knows, for the gun that has a holder.
    registry->AddStatusEffect(kShooterId, int32_t(kStitcher), 999999);
    RunFrames(1);
    EXPECT_TRUE(log.Has("Skill status Effect is NULL!! : 999999"));
    EXPECT_TRUE(gun->SEHolder->SEs.empty());
    EXPECT_FLOAT_EQ(gun->gunData.NowGunStat->reloadRatio, reload);
}

TEST_F(ServerEffects, EveryBattlePlayerCarriesItsOwnManager)
{
    const Ref<SceneObject> made = engine::Templates::Instantiate("Player");
    const Ref<ZANTO::Player> battlePlayer = made->GetComponent<ZANTO::Player>();
    ASSERT_TRUE(battlePlayer->SEManager);
    EXPECT_TRUE(battlePlayer->SEManager->GetObject().IsWithin(*made));
}

TEST_F(ServerEffects, TheSkillsEffectsAndTheirFollowUpsAreConvertedAtTheLoadingOncePerBattle)
{
    // Of the sample tables: the effect that a skill lays, and the one that follows it by its first slot.
    constexpr uint32_t kLaid = 1071;
    constexpr uint32_t kFollowUp = 5031;
    player->skillManager = player->GetObject().AddComponent<zqSkillManager>();
    const Ref<zqSkillBase> skill = player->GetObject().AddComponent<zqSkillBase>();
    const Shared<cSatausEffectInfo> laid = registry->StatusEffectInfo(kLaid);
    ASSERT_TRUE(laid);
    ASSERT_EQ(laid->nextSEId01, int32_t(kFollowUp));
    registry->ClearBattleContainer();
    skill->skillData->statusEffectInfos.Add(kLaid, laid);
    player->skillManager->allSkills.Add(zqSkillKeyId{.skillId = 1}, skill);
    registry->BattlePlayers.Add(1, player);
    registry->battleUnits.Add(kShooterId, shooter);

    registry->ReadyStatusEffectInfos();
    EXPECT_EQ(registry->StatusEffectInfo(kLaid), laid) << "the skill's own record";
    const Shared<cSatausEffectInfo> followUp = registry->StatusEffectInfo(kFollowUp);
    ASSERT_TRUE(followUp);
    EXPECT_EQ(followUp->SEId, kFollowUp);
    EXPECT_EQ(registry->StatusEffectInfo(kFollowUp), followUp);

    // The server's word starts the kept record on each holder it names, and two of one kind share it unchanged.
    shooter->SEHolder = gun->SEHolder;
    registry->AddStatusEffect(kShooterId, int32_t(kStitcher), kLaid);
    const Ref<zqStatusEffectBase> started = gun->SEHolder->GetSE(kLaid);
    ASSERT_TRUE(started);
    EXPECT_EQ(started->info, laid);
    EXPECT_EQ(laid->SEId, kLaid);

    // The next battle converts its own.
    registry->ClearBattleContainer();
    const Shared<cSatausEffectInfo> again = registry->StatusEffectInfo(kFollowUp);
    ASSERT_TRUE(again);
    EXPECT_NE(again, followUp);
    EXPECT_EQ(again->SEId, kFollowUp);
}
