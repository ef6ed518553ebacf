/*
 * Turns two matched players into one friendly team and decides which device runs the map's AI. The
 * search itself is inherited; the work here starts with the start-load message, which is stored,
 * then used to set the map and the players, and at last starts the loading. Player records are
 * built from LocalUserData and EnemyUserData and get their ids from the stored wave's spawns, so
 * both profiles and the wave must be in place before _SetPlayerInfos runs.
 */
#include "battle/modes/coop/net_controller_pvp_coop.h"

#include "battle/flow/battle_data_convertor.h"
#include "battle/flow/game_manager.h"
#include "battle/relay/battle_player_send_packet_handler.h"
#include "battle/roster/battle_player_info_holder.h"
#include "battle/roster/battle_player_loader.h"
#include "core/ceo.h"
#include "data/battle/player_info.h"
#include "net/battle/battle_server_client.h"
#include "net/battle/network_rsv_data_holder.h"
#include "net/web/local_user_data.h"
#include "net/web/user_data.h"

#include <algorithm>

using namespace ZantoPacket;

ENGINE_REGISTER(NetController_PVP_CoOp)

void NetController_PVP_CoOp::Req_WAS_Match()
{
    CEO::Instance()->ReqDuel(false);
    // A time-out here carries NONE, where the bot battle reports WAS_MATCH_FAIL for the same
    // request.
    _ArmTimeOut(_WAStimOutDuration, NetErrorType::NONE);
}

void NetController_PVP_CoOp::Req_AI_Match()
{
    const Ref<BattleSceneManagerHolder> holder = GameManager::Instance()->battleSceneManagerHolder;
    // The controller is asked for after the bot battle has opened, so that the request goes to
    // that battle's controller. It is entered at the match request, past its web match, attach and
    // profile steps. If the battle does not open or has no controller, nothing is sent.
    if (holder->OpenBattle(BattleType::PVP_AI, {}))
        if (const auto controller = holder->GameSceneNetCtrl())
            controller->Req_MS_Match();
}

bool NetController_PVP_CoOp::Res_BS_Join_StartLoad(engine::net::HostId, const engine::net::CallContext&,
                                                   int32_t userPlayerID, uint64_t RoomHost_UserID,
                                                   const LoadingInfo& loading_info, const PlayerSpawnInfos& spawninfo,
                                                   const WaveInfo& waveinfo)
{
    // Storing comes first because _SetPlayerInfos reads the spawns back from NetworkRsvDataHolder,
    // not from the message. Loading starts last, once the map and the players are ready.
    _StoreStartLoad(userPlayerID, RoomHost_UserID, loading_info, spawninfo, waveinfo);
    _SetMapInfo();
    _SetPlayerInfos();
    _AddPreLoadPlayer(static_cast<uint32_t>(loading_info.battle_map_id));
    _StartLoading();
    return true;
}

void NetController_PVP_CoOp::_SetPlayerInfos()
{
    const Ref<BattlePlayerInfoHolder> holder = BattlePlayerInfoHolder::Instance();
    // Clears the holder before this battle's ids are put into it below.
    holder->ResetData();
    const Ref<LocalUserData> me = LocalUserData::Instance();
    const Ref<EnemyUserData> partner = EnemyUserData::Instance();
    // Provisional: which of the two runs the AI is known once both have their player ids.
    me->localHost = true;
    partner->localHost = false;

    const Shared<cPlayerInfo> mine = BattleDataConvertor::TocPlayerInfo(*me);
    const Shared<cPlayerInfo> theirs = BattleDataConvertor::TocPlayerInfo(*partner);
    // The list copies the pointers, not the records, so these writes reach mine and theirs. Both
    // become friendly users, and comparing pointers marks the local one as the player under
    // control.
    for (const Shared<cPlayerInfo>& record : {mine, theirs}) {
        cPlayerData& data = *record->playerData;
        data.team = BATTLE_TEAM::FRIENDLY;
        data.userType = BATTLE_USER_TYPE::USER;
        data.spawnType = SpawnTypeEnum::User;
        data.localUser = record == mine;
        data.controlledTarget = record == mine;
    }

    // The local user's spawn first, so that its ids are known when the partner's side is worked out. Only its place
    // is fixed; the others keep their order.
    std::vector<SpawnInfo>& spawns = NetworkRsvDataHolder::Instance()->waveInfos_New.spawns;
    // This reorders the stored list itself, not a copy. For account 20, spawn ids 10, 5, 20, 30
    // become 20, 10, 5, 30.
    std::ranges::stable_partition(
        spawns, [&](const SpawnInfo& spawn) { return spawn.spawned_context_info.spawn_id == me->account_idx; });
    for (const SpawnInfo& spawn : spawns) {
        const SpawnedContextInfo& entry = spawn.spawned_context_info;
        // Dressed-up users count as players too; spawns of other types get no record here.
        if (entry.spawn_type != SpawnTypeEnum::User && entry.spawn_type != SpawnTypeEnum::User_dressup)
            continue;
        const bool isMine = entry.spawn_id == me->account_idx;
        // A user spawn that is not this account's is taken for the partner's, which holds as long
        // as the room has just two players.
        const Shared<cPlayerInfo>& record = isMine ? mine : theirs;
        const auto spawnId = static_cast<int32_t>(entry.spawn_id);
        const UnitIDInfo ids = BattleDataConvertor::ToUnitIDInfo(entry);
        if (isMine)
            holder->localUserIds = Make<UnitIDInfo>(ids);
        // Puts the spawn's ids into the record, including the player id that the host choice below
        // compares.
        BattleDataConvertor::MappingcPlayerInfo(*record, ids);
        // Made now, put into the battle by the first wave.
        BattlePlayerLoader::Instance()->AddLoadPlayer(
            Make<BattlePlayerLoaderInfo>(SpawnInfoId{entry.spawn_type, spawnId}, record, false, Callback<>{}, ids));
    }

    // The greater player id runs the map's AI.
    const bool iHost = theirs->playerData->player_id < mine->playerData->player_id;
    me->localHost = iHost;
    partner->localHost = !iHost;
}

bool NetController_PVP_CoOp::Res_BS_BattleStart()
{
    CEO::Instance()->BattleStart();
    // Outside story play there is no step, and so no dialogue.
    _OpenStepDialogue();
    return true;
}

bool NetController_PVP_CoOp::Res_BS_BattleEnd(engine::net::HostId, const engine::net::CallContext&,
                                              const BattleEndInfo& battle_end_info)
{
    Debug::Log("[Loading]", " Res_BS_BattleEnd Close");
    BattleEnd(battle_end_info);
    return true;
}

void NetController_PVP_CoOp::Req_Was_EndMatch()
{
    // The opponent in the match is a real player, so the PvP end message is sent and not the AI
    // one that the bot battle uses.
    _SendEndPvP(true);
}

void NetController_PVP_CoOp::Req_BS_Ready()
{
    BattleServerClient::Instance()->sendPacketHandler->SendReady();
}
