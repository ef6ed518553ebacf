/*
 * Sends a battle's actions through the proxy that the battle-server client owns. The small
 * functions at the top fetch the client, its proxy, the room id and the peer group anew for each
 * send, so a message uses whatever the client holds at that moment. Messages to the battle server
 * go out as SecureReliable, those to the peer group as Reliable. Joins and readies carry the start
 * info, so it has to be filled in before them; the PvE join writes its own room and user into it
 * first.
 */
#include "battle/relay/battle_player_send_packet_handler.h"

#include "battle/units/unit.h"
#include "core/debug.h"
#include "net/battle/battle_server_client.h"
#include "tools/developer_skill_test.h"

#include <ctime>

using namespace ZantoPacket;
using engine::net::Delivery;
using engine::net::HostId;

ENGINE_REGISTER(BattlePlayerSendPacketHandler)

namespace {

constexpr uint64_t kPVETestUser = 161;
constexpr int32_t kPVETestMap = 100;

// The client must exist before anything is sent: its instance is dereferenced as it stands.
BattleServerClient& Client()
{
    return *BattleServerClient::Instance();
}

zqProxyServer& Proxy()
{
    return Client().Proxy();
}

// Refers to the string inside the client's start info, so once SendPVEJoin has written a new room
// id there, the later messages name that room.
const std::string& RoomId()
{
    return Client().battleStartInfo.room_id;
}

HostId Peers()
{
    return Client().P2PGroupHostId;
}

constexpr HostId kServer = HostId::Server;
constexpr Delivery kSecure = Delivery::SecureReliable;
constexpr Delivery kReliable = Delivery::Reliable;

} // namespace

// The header's overloads that take a Unit build this record first and then call the overload that
// takes the record, so both forms send the same message.
BattleInfo BattlePlayerSendPacketHandler::GetUnitBattleInfo(const Unit& unit)
{
    const BattleObjectIdSet ids = unit.GetIDs();
    return {.player_id = ids.player_id, .unit_id = ids.unit_id};
}

void BattlePlayerSendPacketHandler::SendJoin(const BattleOptionInfo& battleOption)
{
    Proxy().Join(kServer, kSecure, Client().battleStartInfo, battleOption);
}

void BattlePlayerSendPacketHandler::SendReady()
{
    Proxy().Ready(kServer, kSecure, Client().battleStartInfo);
}

// The mode given here is what marks the battle as one against an AI; SendAIReady then sends the
// same message as SendReady.
void BattlePlayerSendPacketHandler::SendAIJoin()
{
    Proxy().Join(kServer, kSecure, Client().battleStartInfo, {.map_id = 0, .game_mode = GameMode::PVP_AI});
}

void BattlePlayerSendPacketHandler::SendAIReady()
{
    Proxy().Ready(kServer, kSecure, Client().battleStartInfo);
}

void BattlePlayerSendPacketHandler::SendPVEJoin()
{
    BattleStartInfo& stored = Client().battleStartInfo;
    // Day, hour, minute and second, two digits each: the 14th at 09:05:07 gives "14090507". It is
    // written to the client's own record, not to a local one, because SendPVEReady and RoomId read
    // it from there later.
    stored.room_id = DateTime::Now().ToString("ddHHmmss");
    stored.user_id = kPVETestUser;
    // Only these three fields are copied; anything else the stored start info holds stays out of
    // the message.
    const BattleStartInfo info{.room_id = stored.room_id, .user_id = stored.user_id, .vs_user_id = stored.vs_user_id};
    const DeveloperSkillTest& settings = *DeveloperSkillTest::Instance();
    // With useMapId off, the map is 100 whatever mapId holds; with it on and mapId 7, the map is
    // 7.
    const BattleOptionInfo option{.map_id = settings.useMapId ? settings.mapId : kPVETestMap,
                                  .game_mode = GameMode::PVE};
    Proxy().Join(kServer, kSecure, info, option);
}

// Must follow SendPVEJoin, whose room and user it reads back, so that both messages name the same
// ones.
void BattlePlayerSendPacketHandler::SendPVEReady()
{
    const BattleStartInfo& stored = Client().battleStartInfo;
    Proxy().Ready(kServer, kSecure,
                  {.room_id = stored.room_id, .user_id = stored.user_id, .vs_user_id = stored.vs_user_id});
}

void BattlePlayerSendPacketHandler::SendLoadingState(int32_t player_id, int32_t percent)
{
    // Only the log line depends on the percentage: 99 is sent silently, 100 is logged and sent.
    if (percent >= 100)
        Debug::Log("[LoadEnd]", "SEND - SendLoadingState");
    Proxy().LodaingState(kServer, kSecure, player_id, percent);
}

void BattlePlayerSendPacketHandler::SendExitBattle()
{
    Proxy().Exit(kServer, kSecure);
}

void BattlePlayerSendPacketHandler::ChangeAppStauts(bool isBackground)
{
    Proxy().ChangeAppStutus(kServer, kSecure, isBackground);
}

void BattlePlayerSendPacketHandler::SendRTTCheck()
{
    Proxy().SendRTTCheck(kServer, kSecure);
}

void BattlePlayerSendPacketHandler::SendCheckTimeUp(int32_t player_id)
{
    Proxy().TimeUpFromClient(kServer, kSecure, player_id);
}

void BattlePlayerSendPacketHandler::SendHideStart(const BattleInfo& unit)
{
    Proxy().HideStart(kServer, kSecure, RoomId(), unit);
}

void BattlePlayerSendPacketHandler::SendHideEnd(const BattleInfo& unit)
{
    Proxy().HideEnd(kServer, kSecure, RoomId(), unit);
}

void BattlePlayerSendPacketHandler::SendStand(const BattleInfo& unit)
{
    Proxy().Stand(kServer, kSecure, RoomId(), unit);
}

void BattlePlayerSendPacketHandler::SendReloadEnd(const BattleInfo& unit, int32_t reloadCount)
{
    Proxy().ReloadEnd(kServer, kSecure, RoomId(), unit, reloadCount);
}

void BattlePlayerSendPacketHandler::SendGunSwap(const BattleInfo& unit, int32_t gun_id)
{
    Proxy().GunSwap(kServer, kSecure, RoomId(), unit, gun_id);
}

void BattlePlayerSendPacketHandler::SendShoot(const BattleInfo& unit, const BulletInfo& bullet_info)
{
    Proxy().Shoot(kServer, kSecure, RoomId(), unit, bullet_info);
    // The empty check protects front(), and Reaches keeps the text from being built when the log
    // would not take it. Only the first unit's defence type is logged, however many were hit.
    if (!bullet_info.unit_list.empty() && Debug::Reaches("[DefenceType]"))
        Debug::Log("[DefenceType]", "   defenceType : " + EnumName(bullet_info.unit_list.front().defense_type));
}

void BattlePlayerSendPacketHandler::SendDeadPlayer(const BattleInfo& unit)
{
    Proxy().OneShootOneKill(kServer, kSecure, RoomId(), unit);
}

void BattlePlayerSendPacketHandler::SendSpawn(int32_t team_id, SpawnTypeEnum spawn_type_enum, int32_t spawn_id)
{
    // The enum travels as its number, so renumbering its values would change the message.
    Proxy().Spawn(kServer, kSecure, RoomId(), team_id, static_cast<int32_t>(spawn_type_enum), spawn_id);
}

void BattlePlayerSendPacketHandler::SendStartStatusEffect(int32_t player_id, int32_t unit_id, int32_t gun_idx,
                                                          int32_t statueEffectId)
{
    // Assigning the whole element leaves nothing of the previous start behind. The list must keep
    // its single element, which front() relies on and which matches the count of 1 set beside it.
    _started->StatusEffectTarget_list.front() = {
        .player_id = player_id, .unit_id = unit_id, .gun_idx = gun_idx, .statueEffectId = statueEffectId};
    Proxy().StartStatusEffect(kServer, kSecure, _started);
}

void BattlePlayerSendPacketHandler::SendSkillFire(int32_t player_id, int32_t unit_id, int32_t gun_idx, int32_t skillId,
                                                  int32_t SpawnId, const SkillTargetInfos& target_infos)
{
    Proxy().SkillFire(kServer, kSecure, player_id, unit_id, gun_idx, skillId, SpawnId, target_infos);
}

void BattlePlayerSendPacketHandler::SendEndSkill(int32_t player_id, int32_t unit_id, int32_t gun_idx, int32_t skillId,
                                                 float endValue)
{
    Proxy().EndSkill(kServer, kSecure, player_id, unit_id, gun_idx, skillId, endValue);
}

void BattlePlayerSendPacketHandler::StatusEffectFire(int32_t player_id, int32_t unit_id, int32_t gun_idx,
                                                     int32_t root_StEffect, const StatusEffectTargetInfos& target_infos,
                                                     const StatusEffectTargetInfos& delete_target_infos)
{
    Proxy().StatusEffectFire(kServer, kSecure, player_id, unit_id, gun_idx, root_StEffect, target_infos,
                             delete_target_infos);
}

// From here down the sends go to the peer group and pass no room id.
void BattlePlayerSendPacketHandler::SendSkillStart(int32_t player_id, int32_t unit_id, int32_t gun_idx, int32_t skillId)
{
    Proxy().SkillStart(Peers(), kReliable, player_id, unit_id, gun_idx, skillId);
}

void BattlePlayerSendPacketHandler::SendSkillRelayInfo(int32_t player_id, int32_t unit_id, int32_t gun_idx,
                                                       int32_t skillId, const SkillRelayDataInfos& data)
{
    Proxy().RelaySkillRelayInfo(Peers(), kReliable, player_id, unit_id, gun_idx, skillId, data);
}

// Each call sends one message; the receiving side settles on the last aim of each gunner in a
// frame.
void BattlePlayerSendPacketHandler::SendAimDirection(const BattleInfo& unit, float pos_x, float pos_y)
{
    Proxy().RelayAimDirection(Peers(), kReliable, unit, pos_x, pos_y);
}

// Tells only the peers that a reload began; the battle server gets its end and the count through
// SendReloadEnd.
void BattlePlayerSendPacketHandler::SendReload(const BattleInfo& unit)
{
    Proxy().RelayReload(Peers(), kReliable, unit);
}

void BattlePlayerSendPacketHandler::SendZoom(const BattleInfo& unit, bool zoom)
{
    Proxy().RelayZoomInfo(Peers(), kReliable, unit, zoom);
}

void BattlePlayerSendPacketHandler::SendEmoji(int32_t player_id, int32_t emoji_id)
{
    Proxy().RelayEmoji(Peers(), kReliable, player_id, emoji_id);
}

// No unit or player goes beside the record, so whatever the receiver needs to place the data must
// be inside it.
void BattlePlayerSendPacketHandler::SendBattleData(const BattleData& data)
{
    Proxy().RelayBattleData(Peers(), kReliable, data);
}
