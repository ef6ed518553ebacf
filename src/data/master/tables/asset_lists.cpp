// What a battle must load for the rows that are made of other rows. The parts are found in the runtime tables, and
// always in those of the player's own guns, characters and cars.
#include "data/battle/ai_info.h"
#include "data/master/defs/defs_asset_bundle.h"
#include "data/master/rows/columns.h"
#include "data/master/tables/csv_manager.h"
#include "data/master/tables/gun_tables.h"
#include "data/master/tables/map_tables.h"
#include "data/master/tables/skill_tables.h"
#include "data/master/tables/unit_tables.h"

namespace MasterData {

std::vector<PrepareAsset> MasterCharacterInfo::GetLoadAssetKeyList(LoadedAssetType assetType) const
{
    // The table pointers are used without a check, so `CSVManager::LoadTables` must have run
    // before this is called.
    const auto tables = CSVManager::Instance();
    AssetList assets{assetType};
    // Goes straight into `entries` and not through `Add`, so the character's own prefab is listed
    // first and unconditionally, even if its names are empty.
    assets.entries.emplace_back(LoadedAssetKey{AssetBundle, Prefab}, assetType);
    for (const uint32_t id : {GunID1, GunID2})
        assets.AddAllOf(tables->gunTable->GetInfo(id));
    for (const uint32_t id : {SkillID1, SkillID2, SkillID3, SkillID4, SkillID5})
        assets.AddAllOf(tables->skillTable->GetInfo(id));
    // An `AIID` without shooter AI adds no behaviour tree; the assets gathered so far are still
    // returned.
    if (const Shared<cShooterAIInfo> ai = tables->aiTable->TocShooterAIInfo(AIID))
        assets.Add(DefsAssetBundle::BattleAI, ai->BehaviourTreeTemplate);
    return assets.entries;
}

std::vector<PrepareAsset> MasterCarInfo::GetLoadAssetKeyList(LoadedAssetType assetType) const
{
    AssetList assets{assetType};
    // The model comes from the default skin, not from the car row itself. If that skin is not
    // found, the list stays empty.
    if (const Shared<MasterCarSkinInfo> skin = CSVManager::Instance()->carSkinTable->GetInfo(DefaultSkin_TCarSkin_ID))
        assets.Add(skin->Prefab_AsserBundleName, skin->Prefab);
    return assets.entries;
}

std::vector<PrepareAsset> MasterPlayerInfo::GetLoadAssetKeyList(LoadedAssetType assetType) const
{
    const auto tables = CSVManager::Instance();
    AssetList assets{assetType};
    // The car's assets come before those of the crew, and the driver's before the passengers'.
    assets.AddAllOf(tables->carTable->GetInfo(CarID));
    for (const uint32_t id : {Driver, Passenger1, Passenger2, Passenger3, Passenger4})
        assets.AddAllOf(tables->characterTable->GetInfo(id));
    return assets.entries;
}

std::vector<PrepareAsset> MasterSpawnInfo::GetLoadAssetKeyList(LoadedAssetType assetType) const
{
    AssetList assets{assetType};
    assets.AddAllOf(CSVManager::Instance()->playerTable->GetInfo(Player_TPlayer_ID));
    return assets.entries;
}

// Starts the longest chain: a wave gathers from its spawns, a spawn from its player, and a player
// from its car and crew. Each spawn is visited separately, so two spawns of the same player gather
// that player's assets twice.
std::vector<PrepareAsset> MasterBattleWaveInfo::GetLoadAssetKeyList(LoadedAssetType assetType) const
{
    AssetList assets{assetType};
    for (const uint32_t id : SpawnIDs())
        assets.AddAllOf(CSVManager::Instance()->spawnTable->GetInfo(id));
    return assets.entries;
}

} // namespace MasterData
