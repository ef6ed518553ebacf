/*
 * Keeps the current battle's data between messages, searches spawn lists for a player's or an
 * account's entry, and stores each player's loading percentage.
 */
#include "net/battle/network_rsv_data_holder.h"

#include <algorithm>

using namespace ZantoPacket;

ENGINE_REGISTER(NetworkRsvDataHolder)

void NetworkRsvDataHolder::ClearBattleData()
{
    battleResult = nullptr;
    loading_playerInfo = nullptr;
    pve_table_battle_mapId = 0;
    spawnInfos_New = {};
    waveInfos_New = {};
    playerLoadingProgress.clear();
}

// The result points into the caller's `spawnInfos`, so it is valid only while that list lives
// unchanged.
const SpawnedContextInfo* NetworkRsvDataHolder::GetUserContextInfoByPlayerId(int32_t userPlayerId,
                                                                             const PlayerSpawnInfos& spawnInfos)
{
    for (const SpawnedContextInfo& spawn : spawnInfos.spawns_) {
        if (spawn.unit_id_info.player_id == userPlayerId)
            return &spawn;
    }
    return nullptr;
}

const SpawnedContextInfo* NetworkRsvDataHolder::GetUserContextInfoByUserId(uint64_t userId,
                                                                           const PlayerSpawnInfos& spawnInfos)
{
    for (const SpawnedContextInfo& spawn : spawnInfos.spawns_) {
        // The type is compared too, so that another kind of spawn with an equal id is not taken
        // for the account's player.
        if (spawn.spawn_type == SpawnTypeEnum::User && spawn.spawn_id == userId)
            return &spawn;
    }
    return nullptr;
}

void NetworkRsvDataHolder::UpdatePlayerLoadingProgress(int32_t playerID, int32_t progress)
{
    constexpr int32_t kComplete = 100;
    // A report of 130 is stored as 100 and one of -5 as 0; a later report replaces the earlier
    // one, even if lower.
    playerLoadingProgress[playerID] = std::clamp(progress, 0, kComplete);
}
