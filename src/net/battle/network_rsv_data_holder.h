#pragma once

#include "core/singleton.h"
#include "net/protocol/battle_records.h"

struct LoadingPlayerInfo;
namespace MasterData {
struct BattleResult;
}

/// What the servers have said about the current battle, for those who need it after the message has been handled.
class NetworkRsvDataHolder : public Singleton<NetworkRsvDataHolder> {
public:
    /// Forgets all but `battleUserPlayerId` and `battleHostUserId`.
    void ClearBattleData();

    /// The first entry for that player, or null.
    static const ZantoPacket::SpawnedContextInfo*
    GetUserContextInfoByPlayerId(int32_t userPlayerId, const ZantoPacket::PlayerSpawnInfos& spawnInfos);
    /// The first entry for that account's own player, or null.
    static const ZantoPacket::SpawnedContextInfo*
    GetUserContextInfoByUserId(uint64_t userId, const ZantoPacket::PlayerSpawnInfos& spawnInfos);

    /// In percent, kept within 0 to 100.
    void UpdatePlayerLoadingProgress(int32_t playerID, int32_t progress);
    int32_t GetPlayerLoadingProgress(int32_t playerID) const { return playerLoadingProgress.ValueOr(playerID); }

    Shared<MasterData::BattleResult> battleResult;
    Shared<LoadingPlayerInfo> loading_playerInfo;
    uint32_t pve_table_battle_mapId = 0;
    int32_t battleUserPlayerId = 0;
    /// The account whose client runs the room's AI players.
    uint64_t battleHostUserId = 0;
    ZantoPacket::PlayerSpawnInfos spawnInfos_New;
    /// The first wave.
    ZantoPacket::WaveInfo waveInfos_New;

private:
    OrderedMap<int32_t, int32_t> playerLoadingProgress;

    ENGINE_COMPONENT(NetworkRsvDataHolder, Component)
};
