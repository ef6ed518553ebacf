#include "battle/flow/battle_player_manager.h"
#include "battle/flow/player.h"
#include "battle/guns/battle_gun_manager.h"
#include "battle/guns/bullet_gun.h"
#include "battle/guns/gun_command_ex.h"
#include "battle/guns/gun_state.h"
#include "battle/guns/magazine.h"
#include "battle/units/health_system.h"
#include "battle/units/shooters/shooter.h"
#include "battle/units/shooters/shooter_state_commander.h"
#include "battle/units/unit_info.h"
#include "data/assets/asset_bundle_controller.h"
#include "data/master/tables/csv_manager.h"
#include "data/master/tables/gun_tables.h"
#include "engine/graph/state_graph.h"
#include "engine/scene/templates.h"
#include "support/frames.h"
#include "support/master_data.h"

#include <gtest/gtest.h>

namespace {

constexpr uint32_t kStitcher = 20101; // automatic, 30 rounds
constexpr uint32_t kDoorman = 30101;  // pump shotgun, 8 pellets, round by round
constexpr uint32_t kSparrow = 10101;  // pistol, one shot a press
/// Long enough for a gunner to rise from cover.
constexpr double kStandSeconds = 2.5;

// A gunner of this client's own player with real guns from the sample content: their graphs, models and fire actions.
class GunFiring : public testing::Test {
protected:
    GunFiring()
    {
        LoadSampleMasterData();
        AssetBundleController::Instance()->UsePackedBundles();
        engine::Templates::Add(R"(<Templates>
        <Template name="TestTarget"><Object with="Player">
            <Object name="Shooter" with="Shooter HealthSystem" bind="mainShooter" position="0 0 20"/>
        </Object></Template>
        <Template name="TestGunner"><Object with="Player">
            <Object name="Shooter" with="Shooter" shooterCommander="@ShooterStateCommander" bind="mainShooter">
              <Object name="Body" with="ZantoCharacterAnimator"/>
            </Object>
        </Object></Template></Templates>)");
    }

    Ref<Shooter> MakeGunner(std::vector<uint32_t> guns)
    {
        const auto player = engine::Templates::Instantiate("TestGunner")->GetComponent<ZANTO::Player>();
        auto info = Make<cPlayerInfo>();
        info->playerData = Make<cPlayerData>();
        info->playerData->player_id = 1;
        info->playerData->localUser = true;
        info->playerData->userType = BATTLE_USER_TYPE::USER;
        player->playerInfo = info;
        const Ref<Shooter> shooter = player->mainShooter.As<Shooter>();
        auto base = Make<cShooterBaseInfo>();
        GunSlot slot = GunSlot::Slot1;
        for (uint32_t id : guns) {
            const Shared<cGunInfo> gun = CSVManager::Instance()->gunTable->TocGunInfo(id);
            gun->slot = slot;
            slot = GunSlot::Slot2;
            base->gunInfos.push_back(gun);
        }
        shooter->SetInfo(base);
        shooter->ChangeAvatar(shooter->GetObject().FindDescendant("Body"));
        shooter->SetPlayer(player);
        BattlePlayerManager::AddPlayer(player);
        shooter->Init();
        shooter->OnStart();
        shooter->gunManager->aimTarget(MakeTarget());
        RunFrames(2);
        return shooter;
    }

    /// A gunner of another player, 20 m ahead.
    static Ref<Unit> MakeTarget()
    {
        const auto player = engine::Templates::Instantiate("TestTarget")->GetComponent<ZANTO::Player>();
        auto info = Make<cPlayerInfo>();
        info->playerData = Make<cPlayerData>();
        info->playerData->player_id = 2;
        info->playerData->hostAI = false;
        player->playerInfo = info;
        const Ref<Unit> unit = player->mainShooter;
        unit->health = unit->GetComponent<HealthSystem>();
        unit->health->SetOwnerUnit(unit);
        unit->health->maxHP = 100;
        unit->SetPlayer(player);
        BattlePlayerManager::AddPlayer(player);
        return unit;
    }

    static Ref<BulletGun> GunOf(const Ref<Shooter>& shooter) { return shooter->selectedGun().As<BulletGun>(); }
    static std::string StateOf(const Ref<GunBase>& gun) { return gun->commander->mainState->CurrentState(); }
};

TEST_F(GunFiring, EachGunGetsTheGraphOfItsWayOfFiringAndStartsIdleWithAFullMagazine)
{
    const Ref<Shooter> shooter = MakeGunner({kStitcher, kDoorman});
    ASSERT_TRUE(shooter->gunManager);
    EXPECT_EQ(shooter->gunManager->GunCount(), 2);
    const Ref<BulletGun> gun = GunOf(shooter);
    ASSERT_TRUE(gun);
    EXPECT_EQ(gun->gunInfo->ID, kStitcher);
    EXPECT_EQ(gun->FireType(), GUN_FIRE_TYPE::AUTO);
    EXPECT_EQ(StateOf(gun), "Idle");
    EXPECT_EQ(gun->magazine->GetCurMagazineSize(), gun->gunData.NowGunStat->magazineSize);
    EXPECT_EQ(shooter->gunManager->GetGun(GunSlot::Slot2)->FireType(), GUN_FIRE_TYPE::MANUAL);
}

TEST_F(GunFiring, AnAutomaticGunFiresAtItsIntervalWhileHeldAndStopsOnRelease)
{
    const Ref<Shooter> shooter = MakeGunner({kStitcher});
    ShooterCommandEx::cmd_Shooter_Stand(shooter, true);
    RunSeconds(kStandSeconds);
    const Ref<BulletGun> gun = GunOf(shooter);
    const int32_t full = gun->magazine->GetCurMagazineSize();

    GunCommandEx::cmd_Gun_Trigger(gun, false);
    RunSeconds(1);
    EXPECT_EQ(StateOf(gun), "Fire");
    const int32_t fired = full - gun->magazine->GetCurMagazineSize();
    const float interval = gun->FireRate();
    EXPECT_NEAR(fired, 1 / interval, 2) << "one a fire interval";

    GunCommandEx::cmd_Gun_Detrigger(gun, false);
    RunSeconds(1);
    EXPECT_EQ(StateOf(gun), "Idle");
    const int32_t left = gun->magazine->GetCurMagazineSize();
    RunSeconds(1);
    EXPECT_EQ(gun->magazine->GetCurMagazineSize(), left);
}

TEST_F(GunFiring, APistolFiresOncePerPress)
{
    const Ref<Shooter> shooter = MakeGunner({kSparrow});
    ShooterCommandEx::cmd_Shooter_Stand(shooter, true);
    RunSeconds(kStandSeconds);
    const Ref<BulletGun> gun = GunOf(shooter);
    const int32_t full = gun->magazine->GetCurMagazineSize();
    GunCommandEx::cmd_Gun_Trigger(gun, false);
    RunSeconds(1.5);
    EXPECT_EQ(full - gun->magazine->GetCurMagazineSize(), 1);
}

TEST_F(GunFiring, AGunDoesNotFireFromCover)
{
    const Ref<Shooter> shooter = MakeGunner({kStitcher});
    RunSeconds(1);
    const Ref<BulletGun> gun = GunOf(shooter);
    const int32_t full = gun->magazine->GetCurMagazineSize();
    GunCommandEx::cmd_Gun_Trigger(gun, false);
    RunSeconds(1);
    EXPECT_EQ(gun->magazine->GetCurMagazineSize(), full);
    EXPECT_EQ(StateOf(gun), "Idle");
}

} // namespace
