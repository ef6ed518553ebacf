/*
 * Builds shooters and their targets by hand, without a battle, from small templates and the
 * sample's tables. Both makers prepare the shared content first, then create a player, seat its
 * main shooter and register the player. MakeGunner also arms its shooter, starts it and makes a
 * target for it to aim at, so one call adds two players to the world.
 */
#include "support/gunners.h"

#include "battle/guns/battle_gun_manager.h"
#include "battle/roster/battle_player_manager.h"
#include "battle/roster/player.h"
#include "battle/units/health_system.h"
#include "battle/units/shooters/shooter.h"
#include "data/assets/asset_bundle_controller.h"
#include "data/battle/unit_info.h"
#include "data/master/tables/csv_manager.h"
#include "data/master/tables/gun_tables.h"
#include "engine/scene/templates.h"
#include "support/battle_players.h"
#include "support/frames.h"
#include "support/master_data.h"

namespace gunners {
namespace {

/// The id of each target's player is its gunner's plus this.
constexpr int32_t kTargetIdOffset = 1000;

void Prepare()
{
    // A filled gun table stands for the whole preparation, so later calls return at once and the
    // templates are added a single time.
    if (CSVManager::Instance()->gunTable && !CSVManager::Instance()->gunTable->tableData.empty())
        return;
    LoadSampleMasterData();
    AssetBundleController::Instance()->UsePackedBundles();
    // The names matter to the code below: MakeGunner looks up "Body" as the avatar, and MakeTarget
    // takes its health from the HealthSystem on the target's shooter.
    engine::Templates::Add(R"(<Templates>
        <Template name="TestTarget"><Object with="Player">
            <Object name="Shooter" with="Shooter HealthSystem"/>
        </Object></Template>
        <Template name="TestGunner"><Object with="Player">
            <Object name="Shooter" with="Shooter" shooterCommander="@ShooterStateCommander">
              <Character_Vera name="Body"/>
            </Object>
        </Object></Template>
    </Templates>)");
}

// Fills in by hand the player info that these tests need. `local` decides both the local flag and
// the user type, USER or NONE; neither kind is run by a host AI.
Ref<ZANTO::Player> MakePlayer(const char* templateName, int32_t playerId, bool local)
{
    const auto player = engine::Templates::Instantiate(templateName)->GetComponent<ZANTO::Player>();
    auto info = Make<cPlayerInfo>();
    info->playerData = Make<cPlayerData>();
    info->playerData->player_id = playerId;
    info->playerData->localUser = local;
    info->playerData->hostAI = false;
    info->playerData->userType = local ? BATTLE_USER_TYPE::USER : BATTLE_USER_TYPE::NONE;
    player->playerInfo = info;
    return player;
}

} // namespace

Ref<Unit> MakeTarget(int32_t playerId, Vec3 position)
{
    Prepare();
    const Ref<ZANTO::Player> player = MakePlayer("TestTarget", playerId, false);
    const Ref<Unit> unit = BattlePlayers::SeatMainShooter<Shooter>(player);
    unit->GetObject().SetPosition(position);
    // Health is wired by hand: the unit and its HealthSystem must each point to the other.
    unit->health = unit->GetComponent<HealthSystem>();
    unit->health->SetOwnerUnit(unit);
    unit->health->maxHP = 100;
    unit->SetPlayer(player);
    BattlePlayers::Register(player);
    return unit;
}

Ref<Shooter> MakeGunner(const std::vector<uint32_t>& guns, int32_t playerId, float targetDistance)
{
    Prepare();
    const Ref<ZANTO::Player> player = MakePlayer("TestGunner", playerId, true);
    const Ref<Shooter> shooter = BattlePlayers::SeatMainShooter<Shooter>(player);
    auto base = Make<cShooterBaseInfo>();
    // The first gun gets Slot1 and the next Slot2, so the slots are distinct for up to two guns.
    GunSlot slot = GunSlot::Slot1;
    for (const uint32_t id : guns) {
        const Shared<cGunInfo> gun = CSVManager::Instance()->gunTable->TocGunInfo(id);
        gun->slot = slot;
        slot = GunSlot::Slot2;
        base->gunInfos.push_back(gun);
    }
    // Guns, avatar, player and registration are all in place before Init and OnStart run.
    shooter->SetInfo(base);
    shooter->ChangeAvatar(shooter->GetObject().FindDescendant("Body"));
    shooter->SetPlayer(player);
    BattlePlayers::Register(player);
    shooter->Init();
    shooter->OnStart();
    const Vec3 ahead = shooter->GetObject().Position() + Vec3{0, 0, targetDistance};
    // Gunner 1 gets target player 1001. Ids of gunners must therefore not lie 1000 apart either,
    // or a gunner and a target would share one.
    shooter->gunManager->aimTarget(MakeTarget(playerId + kTargetIdOffset, ahead));
    // Steps the whole world, so gunners made earlier advance by these two frames as well.
    RunFrames(2);
    return shooter;
}

} // namespace gunners
