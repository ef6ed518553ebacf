/*
 * Answers questions about maps by following ids from map to wave to spawn through the tables that
 * `CSVManager` holds. Ids without a row are passed over silently.
 */
#include "data/master/tables/map_tables.h"

#include "data/master/tables/csv_manager.h"

using namespace MasterData;

std::vector<SpawnInfoId> MapTable::GetAllSpawnInfoId(uint32_t mapId) const
{
    const Shared<MasterMapInfo> map = GetInfo(mapId);
    if (!map)
        return {};
    std::vector<SpawnInfoId> players;
    for (const uint32_t waveId : map->WaveIDs()) {
        const Shared<MasterBattleWaveInfo> wave = CSVManager::Instance()->battleWaveTable->GetInfo(waveId);
        if (!wave)
            continue;
        for (const uint32_t spawnId : wave->SpawnIDs()) {
            // A spawn without a row, or without a player, comes back with an id of 0 and is
            // dropped here.
            if (const SpawnInfoId player = _GetSpawnID(spawnId); player.spawn_id > 0)
                players.push_back(player);
        }
    }
    return players;
}

uint32_t MapTable::GetMapIDFromMapGroupID(uint32_t mapGroupID) const
{
    // Scans the whole table, since the index is by map id and not by group.
    const auto map = RandomRow(_Where([&](const MasterMapInfo& row) { return row.MapPathGroupID == mapGroupID; }));
    return map ? map->ID : 0;
}

SpawnInfoId MapTable::_GetSpawnID(uint32_t spawnId)
{
    const Shared<MasterSpawnInfo> spawn = CSVManager::Instance()->spawnTable->GetInfo(spawnId);
    return {ZantoPacket::SpawnTypeEnum::Minion, spawn ? static_cast<int32_t>(spawn->Player_TPlayer_ID) : 0};
}
