/*
 * Walks the full duel against a bot through web match, match server and battle server, with each
 * reply calling the next request. Unlike NetController_PVP_AI it fetches the bot's profile after
 * connecting to the battle server, and it then waits before joining. Because of that order, the
 * opponent's id at match time comes from the match reply, and the profile's id is filled in later.
 * Deactivation has to cancel the waiting join as well as the subscriptions.
 */
#include "battle/modes/developer/net_controller_pvp_ai_test.h"

#include "battle/flow/battle_scene_manager_base.h"
#include "battle/relay/battle_player_send_packet_handler.h"
#include "core/ceo.h"
#include "core/radio_station.h"
#include "core/zanto_answer.h"
#include "net/battle/battle_server_client.h"
#include "net/battle/battle_step.h"
#include "net/battle/matching_server_client.h"
#include "net/battle/matching_server_receiver.h"
#include "net/web/requests/battle_requests.h"
#include "net/web/user_data.h"
#include "net/web/was_server_receiver.h"
#include "ui/popup_manager.h"

using namespace ZantoPacket;

ENGINE_REGISTER(NetController_PVP_AI_Test)

void NetController_PVP_AI_Test::OnActivate()
{
    _ListenForMatch({this, &NetController_PVP_AI_Test::Res_BS_StartLoad},
                    {this, &NetController_PVP_AI_Test::Res_BS_BattleStart});
    WASServerReceiver::RcvWASGetAIBotInfo.Add(this, &NetController_PVP_AI_Test::Res_WAS_GetUerInfo);
    // Subscribed apart from the two handlers above, since the battle's end is not among those
    // passed to _ListenForMatch.
    BattleServerClient::Instance()->S2CStub().BattleEnd.Add(this, &NetController_PVP_AI_Test::Res_BS_BattleEnd);
}

void NetController_PVP_AI_Test::OnDeactivate()
{
    // Leaving within the delay after the profile would otherwise let _Join announce a step and
    // send a join for a battle that is no longer active.
    CancelCall(&NetController_PVP_AI_Test::_Join);
    _StopListening();
}

void NetController_PVP_AI_Test::Req_WAS_Match()
{
    // No time-out is armed here or in the later steps of this class, so pausing in a debugger does
    // not cancel the match from here.
    CEO::Instance()->ReqDuel(false);
}

void NetController_PVP_AI_Test::Res_WAS_Match_Reply()
{
    Req_MS_Connect();
}

void NetController_PVP_AI_Test::Req_MS_Connect()
{
    MatchingServerClient::Instance()->Connect();
}

void NetController_PVP_AI_Test::Res_MS_Connect()
{
    Req_MS_Attach();
}

void NetController_PVP_AI_Test::Req_MS_Attach()
{
    MatchingServerClient::Instance()->Req_Attach();
}

bool NetController_PVP_AI_Test::Res_MS_Attach_Reply()
{
    Req_MS_Match();
    return true;
}

void NetController_PVP_AI_Test::Req_MS_Match()
{
    // The battle type is sent as a number, so the enum value has to be cast; it names the bot duel
    // explicitly.
    MatchingServerClient::Instance()->Req_Match(static_cast<int32_t>(BattleType::PVP_AI));
}

bool NetController_PVP_AI_Test::Res_MS_Match(uint64_t user_id, uint64_t vs_user_id, const std::string& room_id,
                                             int32_t type, const std::string& server_ip, int32_t server_port,
                                             int32_t code)
{
    // The profile has not been fetched yet, so the id in the reply is used, where
    // NetController_PVP_AI puts in the one from EnemyUserData. A match that is not taken opens no
    // connection.
    if (_TakeMatchOrAskAgain(user_id, vs_user_id, room_id, type, server_ip, server_port, code))
        Req_BS_Connect();
    return true;
}

void NetController_PVP_AI_Test::Req_BS_Connect()
{
    BattleServerClient::Instance()->Connect();
}

void NetController_PVP_AI_Test::Res_BS_Connect()
{
    // The join does not follow directly: the profile is asked for first, and its reply schedules
    // the join.
    Req_WAS_GetUerInfo();
}

void NetController_PVP_AI_Test::Req_WAS_GetUerInfo()
{
    // The base builds the request, and this adds its own answer to a network failure: a message
    // whose OK restarts the game, since without the profile the join would never be scheduled.
    _DeveloperBotProfileRequest()
        .OnNetErrorInstead({this,
                            [this] {
                                PopupManager::InfoOK("Info_Msg_UnstableServer",
                                                     {this, [] { CEO::Instance()->RestartGame(); }});
                            }})
        .Send();
}

void NetController_PVP_AI_Test::Res_WAS_GetUerInfo()
{
    // The join follows kJoinDelay seconds after the profile and not after the connection, so a
    // slow profile request pushes it back by the same amount.
    CallAfter(kJoinDelay, &NetController_PVP_AI_Test::_Join);
    // Set before the delay runs out, so the opponent's id is known by the time _Join sends its
    // messages.
    BattleServerClient::Instance()->battleStartInfo.vs_user_id = EnemyUserData::Instance()->account_idx;
}

void NetController_PVP_AI_Test::_Join()
{
    // The step changes when the join is really sent; during the delay listeners still see the
    // earlier step.
    RadioStation::BattleStepChange(BattleStep::BattleServer_Join);
    Req_BS_AIJoin();
}

void NetController_PVP_AI_Test::Req_BS_AIJoin()
{
    // The join goes to the battle server before the start of the duel is reported, the same order
    // as in NetController_PVP_AI.
    BattleServerClient::Instance()->sendPacketHandler->SendAIJoin();
    _SendStartPvP(true);
}

bool NetController_PVP_AI_Test::Res_BS_StartLoad(engine::net::HostId, const engine::net::CallContext&,
                                                 int32_t userPlayerID, uint64_t RoomHost_UserID,
                                                 const LoadingInfo& loading_info, const PlayerSpawnInfos& spawninfo,
                                                 const WaveInfo& waveinfo)
{
    // Just the common loading is begun: the message's map is kept, and no rows for the loading
    // page are built here.
    _BeginLoading(userPlayerID, RoomHost_UserID, loading_info, spawninfo, waveinfo);
    return true;
}

void NetController_PVP_AI_Test::Req_BS_Ready()
{
    BattleServerClient::Instance()->sendPacketHandler->SendAIReady();
}

bool NetController_PVP_AI_Test::Res_BS_BattleStart()
{
    CEO::Instance()->BattleStart();
    return true;
}

void NetController_PVP_AI_Test::Req_Was_EndMatch()
{
    // Ends with the AI match message, as the opponent is a bot and not a second player who would
    // report too.
    _SendEndAIMatch();
}
