#pragma once

#include "core/singleton.h"
#include "data/battle/player_info.h"
#include "data/battle/spawn_info_id.h"
#include "net/protocol/battle_records.h"

/// One player to create with these ids.
struct ReservePlayerSet {
    ZantoPacket::UnitIDInfo idSet;
    Shared<cPlayerInfo> playerInfo;
};

/// The battle's card of the local player (its server ids), the player records and reservations by spawn key, and two
/// counters for ids that the client makes itself.
class BattlePlayerInfoHolder : public Singleton<BattlePlayerInfoHolder> {
public:
    static constexpr int32_t kFirstClientId = -1000;

    /// Counters back to the start, records and reservations gone, the local ids all 0.
    void Clear();
    /// Records and reservations gone, and no local ids.
    void ResetData();

    /// Each gives its counter and then lowers it by one.
    int32_t GenClientPlayerID() { return clientPlayerID--; }
    int32_t GenClientUnitID() { return clientUnitID--; }

    bool IsMyPlayer(int32_t playerId) const { return localUserIds && playerId == localUserIds->player_id; }
    /// The local user's own record: its id is the local player's, and this client steers it. A computer player's
    /// record, pooled before the server numbers it, may carry its table row's id, which can be the same.
    bool IsMyRecord(const cPlayerData& data) const { return IsMyPlayer(data.player_id) && data.controlledTarget; }
    bool IsIn(const SpawnInfoId& spawnInfoId) const { return playerInfos.contains(spawnInfoId); }
    /// Replaces a record held before under that key.
    void AddPlayerInfo(const SpawnInfoId& spawnInfoId, const Shared<cPlayerInfo>& playerInfo);
    /// The key keeps the spawn id's low 32 bits.
    void AddPlayerInfo(ZantoPacket::SpawnTypeEnum spawn_type, uint64_t spawn_id, const Shared<cPlayerInfo>& playerInfo);
    void ReservedCreatePlayer(const SpawnInfoId& spawnId, const ZantoPacket::UnitIDInfo& idInfo);
    /// One set per reserved id record of each key that has a player record, in order.
    std::vector<ReservePlayerSet> GetReservedCreatePlayers() const;
    void ClearReservedCreatePlayer() { reservedCreatePlayers.clear(); }

    /// The local player's id, or 0 when there are no local ids.
    int32_t LocalPlayerId() const { return localUserIds ? localUserIds->player_id : 0; }
    int32_t LocalTeamId() const { return localUserIds ? localUserIds->team_id : 0; }

    int32_t clientUnitID = kFirstClientId;
    int32_t clientPlayerID = kFirstClientId;
    OrderedMap<SpawnInfoId, Shared<cPlayerInfo>> playerInfos;
    OrderedMap<SpawnInfoId, std::vector<ZantoPacket::UnitIDInfo>> reservedCreatePlayers;
    /// What decides between mine and not mine, friendly and enemy. Set by the match flow before players are queued.
    Shared<ZantoPacket::UnitIDInfo> localUserIds = Make<ZantoPacket::UnitIDInfo>();

    ENGINE_COMPONENT(BattlePlayerInfoHolder, Component)
};
