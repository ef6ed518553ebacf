/*
 * Keeps player records and reserved ids under the same spawn key and joins them on request. The
 * two may arrive in either order, since they meet only in GetReservedCreatePlayers.
 */
#include "battle/roster/battle_player_info_holder.h"

ENGINE_REGISTER(BattlePlayerInfoHolder)

void BattlePlayerInfoHolder::Clear()
{
    clientUnitID = kFirstClientId;
    clientPlayerID = kFirstClientId;
    playerInfos.clear();
    reservedCreatePlayers.clear();
    localUserIds = Make<ZantoPacket::UnitIDInfo>();
}

void BattlePlayerInfoHolder::ResetData()
{
    reservedCreatePlayers.clear();
    playerInfos.clear();
    // With no ids at all IsMyPlayer is false for every id, whereas the zeroed ids that Clear
    // leaves would match a player id of 0.
    localUserIds = nullptr;
}

void BattlePlayerInfoHolder::AddPlayerInfo(const SpawnInfoId& spawnInfoId, const Shared<cPlayerInfo>& playerInfo)
{
    if (Shared<cPlayerInfo>* held = playerInfos.Find(spawnInfoId))
        *held = playerInfo;
    else
        playerInfos.Add(spawnInfoId, playerInfo);
}

void BattlePlayerInfoHolder::AddPlayerInfo(ZantoPacket::SpawnTypeEnum spawn_type, uint64_t spawn_id,
                                           const Shared<cPlayerInfo>& playerInfo)
{
    AddPlayerInfo(SpawnInfoId{spawn_type, static_cast<int32_t>(static_cast<uint32_t>(spawn_id))}, playerInfo);
}

void BattlePlayerInfoHolder::ReservedCreatePlayer(const SpawnInfoId& spawnId, const ZantoPacket::UnitIDInfo& idInfo)
{
    reservedCreatePlayers[spawnId].push_back(idInfo);
}

std::vector<ReservePlayerSet> BattlePlayerInfoHolder::GetReservedCreatePlayers() const
{
    std::vector<ReservePlayerSet> sets;
    for (const auto& [key, ids] : reservedCreatePlayers) {
        const Shared<cPlayerInfo>* record = playerInfos.Find(key);
        // Ids without a record are passed over but stay reserved: keys with 2 and 1 ids, the
        // second lacking its record, give 2 sets.
        if (!record)
            continue;
        for (const ZantoPacket::UnitIDInfo& id : ids)
            sets.push_back({id, *record});
    }
    return sets;
}
