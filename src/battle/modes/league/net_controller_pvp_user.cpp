/*
 * Takes a league match from the web API through the matchmaking server to the battle server, and
 * on to the opponent's profile, the join, the loading and the end request. Each reply handler
 * starts the next step, and the base supplies the timer, the storing of the match and the loading.
 * If the matchmaking server asks for an AI, the chain stops here and the controller of a newly
 * opened bot battle carries on from the profile step.
 */
#include "battle/modes/league/net_controller_pvp_user.h"

#include "battle/flow/game_manager.h"
#include "battle/relay/battle_player_send_packet_handler.h"
#include "core/ceo.h"
#include "core/radio_station.h"
#include "core/zanto_answer.h"
#include "net/battle/battle_server_client.h"
#include "net/battle/matching_server_client.h"
#include "net/battle/matching_server_receiver.h"
#include "net/web/requests/battle_requests.h"
#include "net/web/was_server_receiver.h"
#include "ui/popup_manager.h"

using namespace ZantoPacket;

ENGINE_REGISTER(NetController_PVP_User)

void NetController_PVP_User::OnActivate()
{
    _ListenForMatch({this, &NetController_PVP_User::Res_BS_Join_StartLoad},
                    {this, &NetController_PVP_User::Res_BS_BattleStart});
    // Added apart from the common set of _ListenForMatch; _StopListening in the base takes both
    // away again.
    WASServerReceiver::RcvWASGetUserInfoDelegate.Add(this, &NetController_PVP_User::Res_WAS_GetUerInfo);
    BattleServerClient::Instance()->S2CStub().BattleEnd.Add(this, &NetController_PVP_User::Res_BS_BattleEnd);
}

void NetController_PVP_User::Req_WAS_Match()
{
    CEO::Instance()->ReqDuel(false);
    _ArmTimeOut(_WAStimOutDuration, NetErrorType::WAS_MATCH_FAIL);
}

void NetController_PVP_User::Req_MS_Match()
{
    MatchingServerClient::Instance()->Req_Match();
    _ArmTimeOut(_TCPtimOutDuration, NetErrorType::MS_REGISTER_FAIL);
}

bool NetController_PVP_User::Res_MS_Match_Register()
{
    // Once registered, the wait for an opponent has no limit here; it lasts until a match reply or
    // a cancel.
    _CancelTimOutTimer();
    return true;
}

bool NetController_PVP_User::Res_MS_Match(uint64_t user_id, uint64_t vs_user_id, const std::string& room_id,
                                          int32_t type, const std::string& server_ip, int32_t server_port, int32_t code)
{
    // Checked before _TakeMatch, so a request for an AI neither overwrites the stored battle start
    // data nor closes the matchmaking connection from here.
    if (code == NET_CONST::MATCH_SERVER_REQUEST_AI) {
        Req_AI_Match();
        return true;
    }
    _TakeMatch(user_id, vs_user_id, room_id, type, server_ip, server_port);
    Req_BS_Connect();
    return true;
}

void NetController_PVP_User::Req_AI_Match()
{
    const Ref<BattleSceneManagerHolder> holder = GameManager::Instance()->battleSceneManagerHolder;
    // The controller is read from the holder after OpenBattle succeeds, so it belongs to the
    // battle just opened. It starts at the profile, skipping the matchmaking steps.
    if (holder->OpenBattle(BattleType::PVP_AI, {}))
        if (const auto controller = holder->GameSceneNetCtrl())
            controller->Req_WAS_GetUerInfo();
}

void NetController_PVP_User::Res_BS_Connect()
{
    Req_WAS_GetUerInfo();
}

void NetController_PVP_User::Req_WAS_GetUerInfo()
{
    // The request arrives with its success handler and its network error handler already set; this
    // adds the case of an error reply, which cancels without a popup.
    _RivalProfileRequest().OnError({this, [this] { _CancelMatch(NetErrorType::NONE); }}).Send();
    _ArmTimeOut(_WAStimOutDuration, NetErrorType::WAS_LOAD_OPPONENT_FAIL);
}

void NetController_PVP_User::Res_WAS_GetUerInfo()
{
    RadioStation::BattleStepChange(BattleStep::BattleServer_Join);
    Req_BS_Join();
}

void NetController_PVP_User::Req_BS_Join()
{
    BattleServerClient::Instance()->sendPacketHandler->SendJoin({.map_id = 0, .game_mode = GameMode::PVP});
    // The flag held by the matchmaking client becomes 2 or 1 in the web start request.
    _SendStartPvP(MatchingServerClient::Instance()->ai_battle);
}

bool NetController_PVP_User::Res_BS_Join_StartLoad(engine::net::HostId, const engine::net::CallContext&,
                                                   int32_t userPlayerID, uint64_t RoomHost_UserID,
                                                   const LoadingInfo& loading_info, const PlayerSpawnInfos& spawninfo,
                                                   const WaveInfo& waveinfo)
{
    // Stores the server's data and queues the players; the rows for the loading page follow, well
    // before its delayed opening.
    _BeginLoading(userPlayerID, RoomHost_UserID, loading_info, spawninfo, waveinfo);
    _StartLoadingPlayerInfo(spawninfo);
    return true;
}

void NetController_PVP_User::Req_BS_Ready()
{
    BattleServerClient::Instance()->sendPacketHandler->SendReady();
}

bool NetController_PVP_User::Res_BS_BattleStart()
{
    CEO::Instance()->BattleStart();
    return true;
}

void NetController_PVP_User::Req_Was_EndMatch()
{
    _SendEndPvP(false);
}

void NetController_PVP_User::_SendEndPvP(bool withIndicator)
{
    ZantoAnswer::LogBattleFlow("END PVP");
    WAS_END_PVP& request = WAS_END_PVP::Create({.room_id = BattleServerClient::Instance()->battleStartInfo.room_id});
    // The result handlers have to be on the request before it is sent.
    _WithGameResult(request);
    request.Send(withIndicator);
}
