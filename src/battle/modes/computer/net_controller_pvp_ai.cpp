/*
 * Plays a duel against a bot as a chain in which one reply sends the next request: web match,
 * match-server attach, bot profile, match request, battle-server connection, AI join. The web and
 * match requests arm a time-out that a later step cancels or replaces, so a new step must keep
 * that pairing. EnemyUserData is shared by two steps: it gives the opponent's id when the match is
 * taken and the opponent's row on the loading page. After loading, the ready message goes out and
 * the server's battle start is passed to CEO.
 */
#include "battle/modes/computer/net_controller_pvp_ai.h"

#include "battle/flow/game_manager.h"
#include "battle/relay/battle_player_send_packet_handler.h"
#include "core/ceo.h"
#include "core/radio_station.h"
#include "core/zanto_answer.h"
#include "data/battle/loading_player_info.h"
#include "net/battle/battle_server_client.h"
#include "net/battle/matching_server_client.h"
#include "net/battle/matching_server_receiver.h"
#include "net/battle/network_rsv_data_holder.h"
#include "net/web/local_user_data.h"
#include "net/web/requests/battle_requests.h"
#include "net/web/user_data.h"
#include "net/web/was_server_receiver.h"
#include "tools/developer_skill_test.h"

using namespace ZantoPacket;

ENGINE_REGISTER(NetController_PVP_AI)

void NetController_PVP_AI::OnActivate()
{
    _ListenForMatch({this, &NetController_PVP_AI::Res_BS_StartLoad}, {this, &NetController_PVP_AI::Res_BS_BattleStart});
    WASServerReceiver::RcvWASGetAIBotInfo.Add(this, &NetController_PVP_AI::Res_WAS_GetUerInfo);
    // The end handler is inherited, but it is subscribed here because _ListenForMatch is given
    // just the start-load and battle-start handlers.
    BattleServerClient::Instance()->S2CStub().BattleEnd.Add(this, &NetController_PVP_AI::Res_BS_BattleEnd);
}

void NetController_PVP_AI::Req_WAS_Match()
{
    CEO::Instance()->ReqDuel(false);
    _ArmTimeOut(_WAStimOutDuration, NetErrorType::WAS_MATCH_FAIL);
}

bool NetController_PVP_AI::Res_MS_Attach_Reply()
{
    // The bot's request replaces the attach time-out.
    Req_WAS_GetUerInfo();
    return true;
}

// Success stops the timer before the reply is passed on. Res_WAS_GetUerInfo answers by sending the
// match request, which arms a timer of its own, and cancelling afterwards could stop that one
// instead. An error answer cancels the match with NONE, while a network failure uses the same code
// as the time-out.
void NetController_PVP_AI::Req_WAS_GetUerInfo()
{
    WAS_GET_AI_BOT_INFO::Create()
        .OnSuccess({this,
                    [this] {
                        _CancelTimOutTimer();
                        RadioStation::EnemyDataLoaded();
                        WASServerReceiver::WASGetAIBotInfo();
                    }})
        .OnError({this, [this] { _CancelMatch(NetErrorType::NONE); }})
        .OnNetErrorInstead({this, [this] { _CancelMatch(NetErrorType::WAS_LOAD_OPPONENT_FAIL); }})
        .Send();
    _ArmTimeOut(_WAStimOutDuration, NetErrorType::WAS_LOAD_OPPONENT_FAIL);
}

// On this path the match request waits for the profile, because Res_MS_Match takes the bot's
// account id from EnemyUserData.
void NetController_PVP_AI::Res_WAS_GetUerInfo()
{
    Req_MS_Match();
}

// Also an entry point: the co-op controller opens this battle and calls this method directly, so
// nothing here may rely on the web match or attach steps having run.
void NetController_PVP_AI::Req_MS_Match()
{
    MatchingServerClient::Instance()->Req_Match();
    _ArmTimeOut(_TCPtimOutDuration, NetErrorType::MS_REGISTER_FAIL);
}

bool NetController_PVP_AI::Res_MS_Match_Register()
{
    // The timer covers the registration alone; the wait for the match that follows is not timed by
    // this class.
    _CancelTimOutTimer();
    return true;
}

bool NetController_PVP_AI::Res_MS_Match(uint64_t user_id, uint64_t, const std::string& room_id, int32_t type,
                                        const std::string& server_ip, int32_t server_port, int32_t code)
{
    // The bot is the opponent, whatever the reply names.
    if (_TakeMatchOrAskAgain(user_id, EnemyUserData::Instance()->account_idx, room_id, type, server_ip, server_port,
                             code))
        Req_BS_Connect(false);
    return true;
}

void NetController_PVP_AI::Res_BS_Connect()
{
    // The step is announced before the join is sent, so listeners already know it when the
    // server's answer arrives.
    RadioStation::BattleStepChange(BattleStep::BattleServer_Join);
    Req_BS_AIJoin();
}

void NetController_PVP_AI::Req_BS_AIJoin()
{
    BattleServerClient::Instance()->sendPacketHandler->SendAIJoin();
    _SendStartPvP(true);
}

bool NetController_PVP_AI::Res_BS_StartLoad(engine::net::HostId, const engine::net::CallContext&, int32_t userPlayerID,
                                            uint64_t RoomHost_UserID, const LoadingInfo& loading_info,
                                            const PlayerSpawnInfos& spawninfo, const WaveInfo& waveinfo)
{
    // The message is const, so the developer's map choice goes into a copy. With useMapId set and
    // mapId 7, a server map of 3 is loaded as 7; without it the copy keeps 3.
    LoadingInfo loading = loading_info;
    if (const DeveloperSkillTest& settings = *DeveloperSkillTest::Instance(); settings.useMapId)
        loading.battle_map_id = settings.mapId;
    _BeginLoading(userPlayerID, RoomHost_UserID, loading, spawninfo, waveinfo);
    _StartLoadingPlayerInfo(spawninfo);
    return true;
}

// Builds both sides of the loading page from the local user's own spawn. For account 50 with
// player id 1, a list holding spawns 50 and 60 gives one team row and one opponent row, both with
// id 1; spawn 60 is skipped.
void NetController_PVP_AI::_StartLoadingPlayerInfo(const PlayerSpawnInfos& spawninfo)
{
    // The computer's side has no spawn of its own on the page: it shows beside this player's, under the same id.
    const auto rows = Make<LoadingPlayerInfo>();
    const Ref<LocalUserData> me = LocalUserData::Instance();
    for (const SpawnedContextInfo& spawn : spawninfo.spawns_) {
        if (spawn.spawn_type != SpawnTypeEnum::User || spawn.spawn_id != me->account_idx)
            continue;
        const int32_t player = spawn.unit_id_info.player_id;
        rows->AddTeamMember(LoadingPlayerCellData::Of(player, *me, false));
        rows->AddOpponentMember(LoadingPlayerCellData::Of(player, *EnemyUserData::Instance(), true));
    }
    // Replaces the stored rows as a whole, so a list without this user's spawn leaves an empty
    // page and not the rows of an earlier battle.
    NetworkRsvDataHolder::Instance()->loading_playerInfo = rows;
}

void NetController_PVP_AI::Req_BS_Ready()
{
    BattleServerClient::Instance()->sendPacketHandler->SendAIReady();
}

bool NetController_PVP_AI::Res_BS_BattleStart()
{
    CEO::Instance()->BattleStart();
    return true;
}

void NetController_PVP_AI::Req_Was_EndMatch()
{
    _SendEndAIMatch();
}
