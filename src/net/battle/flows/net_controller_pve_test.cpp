/*
 * Drives a battle against the AI from the first request to the reported result, each step being
 * started by the answer to the one before. `Req_WAS_Match` connects straight to the battle server;
 * once joined, the flow asks for the PVE battle, loads on `StartLoading`, starts on `BattleStart`
 * and ends on `PVEEnd`. A longer way in begins with a match reply from the web server and goes
 * through the matching server, which supplies the battle server's address. Handlers are attached
 * on activation, so answers reach the flow only while it is active.
 */
#include "net/battle/flows/net_controller_pve_test.h"

#include "battle/flow/battle_scene_manager_base.h"
#include "core/ceo.h"
#include "core/radio_station.h"
#include "net/battle/battle_player_send_packet_handler.h"
#include "net/battle/battle_server_client.h"
#include "net/battle/battle_step.h"
#include "net/battle/matching_server_client.h"
#include "net/battle/matching_server_receiver.h"
#include "net/web/requests/battle_requests.h"
#include "net/web/user_data.h"
#include "net/web/was_server_receiver.h"
#include "platform/zanto_answer.h"

using namespace ZantoPacket;

ENGINE_REGISTER(NetController_PVE_Test)

void NetController_PVE_Test::OnActivate()
{
    WASServerReceiver::RcvWASMatchReply.Add(this, &NetController_PVE_Test::Res_WAS_Match_Reply);
    WASServerReceiver::RcvWASGetAIBotInfo.Add(this, &NetController_PVE_Test::Res_WAS_GetUerInfo);
    MatchingServerReceiver::RcvJoinServerComplete.Add(this, &NetController_PVE_Test::Res_MS_Connect);
    MatchingServerReceiver::RcvAttachReply.Add(this, &NetController_PVE_Test::Res_MS_Attach_Reply);
    MatchingServerReceiver::RcvMatchReply.Add(this, &NetController_PVE_Test::Res_MS_Match);
    MatchingServerReceiver::RcvCancelMatchReply.Add(this, &NetController_PVE_Test::Res_Cancel_MS_Match);
    const Ref<BattleServerClient> client = BattleServerClient::Instance();
    client->RcvJoinServerComplete.Add(this, &NetController_PVE_Test::Res_BS_Connect);
    BT2C::Stub& stub = client->S2CStub();
    // `BattleServerClient` listens to this same call to note the battle's start time, so one
    // message serves both.
    stub.StartLoading.Add(this, &NetController_PVE_Test::Res_BS_StartLoad);
    stub.BattleStart.Add(this, &NetController_PVE_Test::Res_BS_BattleStart);
    stub.PVEEnd.Add(this, &NetController_PVE_Test::Res_BS_PVEEnd);
    // The server's word that the room has loaded is what starts the intro, as in every battle of a server.
    stub.FinishLoadingAllUser.Add(this, &NetController_PVE_Test::Res_BS_Load_End);
}

void NetController_PVE_Test::OnDeactivate()
{
    // `Res_WAS_GetUerInfo` may have left a delayed join pending, which would otherwise be sent for
    // a flow that is no longer active.
    CancelCall(&NetController_PVE_Test::Req_BS_PVEJoin);
    _StopListening();
}

void NetController_PVE_Test::Req_WAS_Match()
{
    Req_BS_Connect();
}

void NetController_PVE_Test::Req_BS_Connect()
{
    // No failure callback is passed, so the flow hears nothing of failed attempts while the client
    // keeps trying. In client mode the join completes inside this call, and `Req_BS_PVEJoin` has
    // already run when it returns.
    BattleServerClient::Instance()->Connect();
}

void NetController_PVE_Test::Res_BS_Connect()
{
    Req_BS_PVEJoin();
}

void NetController_PVE_Test::Req_BS_PVEJoin()
{
    RadioStation::BattleStepChange(BattleStep::BattleServer_Join);
    BattleServerClient::Instance()->sendPacketHandler->SendPVEJoin();
}

void NetController_PVE_Test::Res_WAS_Match_Reply()
{
    MatchingServerClient::Instance()->Connect();
}

void NetController_PVE_Test::Res_MS_Connect()
{
    MatchingServerClient::Instance()->Req_Attach();
}

bool NetController_PVE_Test::Res_MS_Attach_Reply()
{
    Req_MS_Match();
    return true;
}

void NetController_PVE_Test::Req_MS_Match()
{
    MatchingServerClient::Instance()->Req_Match(static_cast<int32_t>(BattleType::PVP_AI));
}

bool NetController_PVE_Test::Res_MS_Match(uint64_t user_id, uint64_t vs_user_id, const std::string& room_id,
                                          int32_t type, const std::string& server_ip, int32_t server_port, int32_t code)
{
    // Any other code leads to a new request at once, with the remaining arguments unread. The flow
    // stays with the matching server until a completed match arrives.
    if (code != NET_CONST::MATCH_SERVER_MATCH_COMPLETE) {
        Req_MS_Match();
        return true;
    }
    RadioStation::MatchReply();
    // Stored before the connection is asked for, because the battle client reads its server
    // address at the moment that `Connect` runs.
    _StoreMatch(user_id, vs_user_id, room_id, type, server_ip, server_port);
    MatchingServerClient::Instance()->Disconnect();
    Req_BS_Connect();
    return true;
}

void NetController_PVE_Test::Req_WAS_GetUerInfo()
{
    RadioStation::BattleStepChange(BattleStep::Was_GetUserInfo);
    WAS_GET_AI_BOT_INFO::Create()
        .OnSuccess({this,
                    [] {
                        RadioStation::EnemyDataLoaded();
                        WASServerReceiver::WASGetAIBotInfo();
                    }})
        .OnError({this, [] { CEO::Instance()->ShutDown(); }})
        .Send();
}

void NetController_PVE_Test::Res_WAS_GetUerInfo()
{
    // This only schedules the join, so the opponent's id set below is in place before the join is
    // sent. `OnDeactivate` cancels it by the same method pointer.
    CallAfter(kJoinDelay, &NetController_PVE_Test::Req_BS_PVEJoin);
    BattleServerClient::Instance()->battleStartInfo.vs_user_id = EnemyUserData::Instance()->account_idx;
}

bool NetController_PVE_Test::Res_BS_StartLoad(engine::net::HostId, const engine::net::CallContext&,
                                              int32_t userPlayerID, uint64_t RoomHost_UserID,
                                              const LoadingInfo& loading_info, const PlayerSpawnInfos& spawninfo,
                                              const WaveInfo& waveinfo)
{
    // The three steps after this take no arguments, so whatever they need from the message has to
    // be stored first.
    _StoreStartLoad(userPlayerID, RoomHost_UserID, loading_info, spawninfo, waveinfo);
    _SetMapInfo();
    _PreparePlayers();
    _StartLoading();
    return true;
}

void NetController_PVE_Test::Req_BS_Ready()
{
    BattleServerClient::Instance()->sendPacketHandler->SendPVEReady();
}

bool NetController_PVE_Test::Res_BS_BattleStart(engine::net::HostId, const engine::net::CallContext&,
                                                const BattleStartInfo&,
                                                const std::optional<BattleStartParam>& battle_start_param)
{
    // A message without the parameter clears the old one, so a value from an earlier battle does
    // not linger. Without an owner manager the parameter is dropped and the battle starts all the
    // same.
    if (OwnerManager)
        OwnerManager->battle_start_param =
            battle_start_param ? Make<BattleStartParam>(*battle_start_param) : Shared<BattleStartParam>{};
    // Comes after the parameter is stored, so that code run by the start already finds it.
    CEO::Instance()->BattleStart();
    return true;
}

bool NetController_PVE_Test::Res_BS_PVEEnd(engine::net::HostId, const engine::net::CallContext&,
                                           const BattleEndInfo& battle_end_info)
{
    BattleEnd(battle_end_info);
    return true;
}

void NetController_PVE_Test::Req_Was_EndMatch()
{
    ZantoAnswer::LogBattleFlow("END PVP");
    // The room is taken from the client's `battleStartInfo`, which therefore has to keep this
    // battle's data until the result has been sent.
    WAS_END_PVP_AI& request =
        WAS_END_PVP_AI::Create({.ai_room_id = BattleServerClient::Instance()->battleStartInfo.room_id});
    // The request is still open to additions here; the game result has to be attached before
    // `Send`.
    _WithGameResult(request);
    request.Send();
}
