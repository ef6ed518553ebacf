/*
 * Starts a local test battle from a map id and player-table ids held by the scene's controller.
 * The first frame points the asset bundles at their download address and shows the chosen cast as
 * text. StartBattle then turns the same ids into spawn data with MakeCast, opens the battle, and
 * hands the data to that battle's net controller by a direct call. Open and Close load and unload
 * the scene on top of whatever is already loaded.
 */
#include "tools/battle_test/battle_test_scene_controller.h"

#include "battle/flow/battle_scene_manager_holder.h"
#include "battle/flow/game_manager.h"
#include "battle/modes/developer/net_controller_pve_local_test.h"
#include "data/assets/asset_bundle_controller.h"
#include "data/assets/cdn_manager.h"
#include "data/master/rows/battles.h"
#include "data/master/tables/csv_manager.h"
#include "data/master/tables/map_tables.h"
#include "data/master/tables/unit_tables.h"
#include "engine/base/text.h"
#include "engine/scene/scenes.h"
#include "engine/ui/label.h"
#include "engine/ui/localization.h"

using namespace ZantoPacket;

ENGINE_REGISTER(BattleTestSceneController, StartBattle, Close)

namespace {

// The controlled player's ids; the others are numbered on from them, three units apiece.
constexpr int32_t kMyPlayerId = 1;
// Car, shooter and driver take consecutive ids in this order; MakeCast numbers the other players'
// units by the same pattern, starting from this car.
constexpr int32_t kMyCarId = 100;
constexpr int32_t kMyShooterId = 101;
constexpr int32_t kMyDriverId = 102;
constexpr int32_t kUnitsPerPlayer = 3;
constexpr int32_t kFriendlyTeam = 1;
constexpr int32_t kEnemyTeam = 2;
constexpr int32_t kSpawnTableId = 1;

SpawnedContextInfo Minion(uint64_t playerTableId, UnitIDInfo ids)
{
    return {.spawn_type = SpawnTypeEnum::Minion, .spawn_id = playerTableId, .unit_id_info = ids};
}

/// A player-table row as the cast shows it.
std::string PlayerName(uint64_t id)
{
    const Shared<MasterData::MasterPlayerInfo> row =
        CSVManager::Instance()->playerTable->GetInfo(static_cast<uint32_t>(id));
    // An id without a row stays visible, as in "? (7)", so a mistyped id can be spotted in the
    // cast.
    return row ? Format("{0} ({1})", row->Desc, id) : Format("? ({0})", id);
}

std::string PlayerNames(const std::vector<uint64_t>& ids)
{
    std::vector<std::string> names;
    for (const uint64_t id : ids)
        names.push_back(PlayerName(id));
    // A dash marks an empty team, where the joined text would be blank.
    return names.empty() ? std::string{"-"} : engine::Join(names, ", ");
}

} // namespace

void BattleTestSceneController::Open()
{
    // An additive load would put a second copy beside a scene that is already loaded.
    if (!engine::Scenes::IsLoaded(kSceneName))
        engine::Scenes::Load(kSceneName, engine::LoadMode::Additive);
}

void BattleTestSceneController::Close()
{
    engine::Scenes::Unload(kSceneName);
}

void BattleTestSceneController::OnFirstFrame()
{
    // The bundles of this build, which the battle's scenes come from.
    const Ref<AssetBundleController> bundles = AssetBundleController::Instance();
    bundles->SetBaseURL(CDNManager::Instance()->GetAssetBudleDownloadURL());
    // Without a downloader on the bundle controller's object the version data is not loaded, but
    // the cast is still shown.
    if (const Ref<AssetBundleDownloader> downloader = bundles->GetObject().GetComponent<AssetBundleDownloader>())
        downloader->StartRoutine(downloader->LoadVersionInfoData(), "LoadVersionInfoData");
    _ShowCast();
}

void BattleTestSceneController::_ShowCast()
{
    // The label is optional; the battle can be started without it.
    if (!castLabel)
        return;
    const Shared<MasterData::MasterMapInfo> map =
        CSVManager::Instance()->mapTable->GetInfo(static_cast<uint32_t>(mapId));
    castLabel->SetText(engine::Localize("Dev_BattleTest_Cast", map ? engine::Localize(map->Name) : "?", mapId,
                                        PlayerName(controllPlayerId), PlayerNames(friendlyPlayerId),
                                        PlayerNames(enemyPlayerId)));
}

// Puts the controlled player in the starting spawns and everyone else in wave 0, friends included.
BattleTestSceneController::Cast BattleTestSceneController::MakeCast() const
{
    Cast cast;
    cast.spawns.spawns_.push_back(Minion(controllPlayerId, {.player_id = kMyPlayerId,
                                                            .team_id = kFriendlyTeam,
                                                            .shooter_id = kMyShooterId,
                                                            .driver_id = kMyDriverId,
                                                            .car_id = kMyCarId}));
    // Counts spawn entries, not cars, shooters and drivers: with the one player above it is 1.
    cast.spawns.unit_count_ = static_cast<int32_t>(cast.spawns.spawns_.size());

    cast.wave.wave_index = 0;
    // Runs on across both teams, which keeps ids unique. With one friend and two enemies, k is 0,
    // 1, 2: the player ids become 2, 3, 4 and the cars 103, 106, 109, each followed by its shooter
    // and driver, so the first friend has 104 and 105. Restarting it for the enemies would repeat
    // the friends' ids.
    int32_t k = 0;
    const auto add = [&](const std::vector<uint64_t>& ids, int32_t team) {
        for (const uint64_t id : ids) {
            const int32_t car = kMyCarId + kUnitsPerPlayer * (k + 1);
            cast.wave.spawns.push_back({.spawn_table_id = kSpawnTableId,
                                        .spawned_context_info = Minion(id, {.player_id = kMyPlayerId + 1 + k,
                                                                            .team_id = team,
                                                                            .shooter_id = car + 1,
                                                                            .driver_id = car + 2,
                                                                            .car_id = car})});
            ++k;
        }
    };
    add(friendlyPlayerId, kFriendlyTeam);
    add(enemyPlayerId, kEnemyTeam);
    // Taken after both teams are added, so that it matches the length of the list.
    cast.wave.spawn_count = static_cast<int32_t>(cast.wave.spawns.size());

    cast.loading = {.start_point = 0, .battle_map_id = mapId};
    cast.battleInfo = {.userPlayerTableId = static_cast<uint32_t>(controllPlayerId),
                       .enemyPlayerId = enemyPlayerId,
                       .PVEBattleType = BattleType::PVE_Story};
    return cast;
}

void BattleTestSceneController::StartBattle()
{
    const Cast cast = MakeCast();
    const Ref<BattleSceneManagerHolder> holder = GameManager::Instance()->battleSceneManagerHolder;
    const Ref<BattleSceneManagerBase> manager =
        holder->OpenBattle(BattleType::PVE_Local_Test, Make<PVE_LocalTest_BattleInfo>(cast.battleInfo));
    // The controller belongs to the opened battle, so it can be fetched only after OpenBattle.
    // Both a null manager and a controller of another type end up as null here.
    const auto controller = manager ? manager->GetNetController().As<NetController_PVE_LocalTest>() : nullptr;
    if (!controller) {
        Debug::LogWarning("BattleTestSceneController: the opened battle has no local test controller");
        return;
    }
    // Spawns, wave and loading data come from the same cast as the battle info passed to
    // OpenBattle, so both name the same players.
    controller->Res_BS_PVE_StartLoad(cast.spawns, cast.wave, cast.loading);
}
