/*
 * Checks what happens when the server starts or ends a status effect by number. The registry finds
 * the unit by its id, then the holder of the gun named in the call or, with gun 0, the unit's own,
 * and starts or ends the effect there. The shooter therefore has to be registered under its id
 * before any call, which SetUp does.
 */
#include "battle/flow/battle_player_manager.h"
#include "battle/guns/battle_gun_manager.h"
#include "battle/units/unit_info.h"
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
        // Has to come first, since the lines after it already use the shooter and its unit info.
        StatusEffectTest::SetUp();
        shooter->unitBaseInfo->nUnitId = kShooterId;
        registry->battleUnits.Add(kShooterId, shooter);
    }

    Ref<BattlePlayerManager> registry = BattlePlayerManager::Instance();
};

} // namespace

TEST_F(ServerEffects, TheServersStartOfAGunsEffectLandsOnThatGunAndItsEndRestoresTheStat)
{
    // Read before the start, so that the end can be checked against the very same value.
    const float origin = gun->gunData.NowGunStat->reloadRatio;
    registry->AddStatusEffect(kShooterId, int32_t(kStitcher), kQuickHands);
    // The effect changes the stat only once a step has run; the end further down works at once.
    RunFrames(1);
    ASSERT_TRUE(gun->SEHolder->GetSE(kQuickHands));
    EXPECT_TRUE(manager->IsIn(kQuickHands));
    EXPECT_NEAR(gun->gunData.NowGunStat->reloadRatio, origin * 0.9f, 1e-5);

    registry->EndStatusEffect(kShooterId, int32_t(kStitcher), kQuickHands);
    EXPECT_FALSE(manager->IsIn(kQuickHands));
    EXPECT_FLOAT_EQ(gun->gunData.NowGunStat->reloadRatio, origin);
    // Ending an effect that is already gone must do nothing.
    registry->EndStatusEffect(kShooterId, int32_t(kStitcher), kQuickHands);
}

TEST_F(ServerEffects, WordForAUnitWithoutAHolderOrAnUnknownEffectChangesNothingAndSaysSo)
{
    LogCapture log;
    // Gun 0 means the unit's own holder, so taking it away leaves these two calls without a place
    // to act. That is logged, but not as an error.
    shooter->SEHolder = nullptr;
    registry->AddStatusEffect(kShooterId, 0, kQuickHands);
    registry->EndStatusEffect(kShooterId, 0, kQuickHands);
    EXPECT_TRUE(log.Has("has no status effects"));
    EXPECT_TRUE(log.TakeErrors().empty());

    // Here the gun's holder exists and only the effect id is unknown, so the other refusal is
    // reached.
    registry->AddStatusEffect(kShooterId, int32_t(kStitcher), 999999);
    EXPECT_TRUE(log.Has("Skill status Effect is NULL!! : 999999"));
    EXPECT_TRUE(gun->SEHolder->SEs.empty());
}

TEST_F(ServerEffects, EveryBattlePlayerCarriesItsOwnManager)
{
    const Ref<SceneObject> made = engine::Templates::Instantiate("Player");
    const Ref<ZANTO::Player> battlePlayer = made->GetComponent<ZANTO::Player>();
    ASSERT_TRUE(battlePlayer->SEManager);
    // The manager must lie inside the instantiated player, so that two players made from the
    // template do not share one.
    EXPECT_TRUE(battlePlayer->SEManager->GetObject().IsWithin(*made));
}
