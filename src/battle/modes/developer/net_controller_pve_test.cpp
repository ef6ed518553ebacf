/*
 * Joins a PvE room on the battle server by the shortest way: the match request connects at once,
 * and the connection's reply sends the join. The server's start-load message then begins the
 * loading, the ready message follows, and the battle-start reply hands over to CEO. A longer chain
 * through the match server is also answered, and it ends in the same Req_BS_Connect. The delayed
 * join and the subscriptions are both undone on deactivation.
 */
#include "battle/modes/developer/net_controller_pve_test.h"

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

using namespace ZantoPacket;

ENGINE_REGISTER(NetController_PVE_Test)

void NetController_PVE_Test::OnActivate()
{
    // The server's word that the room has loaded is what starts the intro, as in every battle of a server.
    _ListenForMatch({this, &NetController_PVE_Test::Res_BS_StartLoad},
                    {this, &NetController_PVE_Test::Res_BS_BattleStart});
    WASServerReceiver::RcvWASGetAIBotInfo.Add(this, &NetController_PVE_Test::Res_WAS_GetUerInfo);
    // A PvE room reports its end through PVEEnd, where the duels listen for BattleEnd; the handler
    // is inherited.
    BattleServerClient::Instance()->S2CStub().PVEEnd.Add(this, &NetController_PVE_Test::Res_BS_PVEEnd);
}

void NetController_PVE_Test::OnDeactivate()
{
    // Res_WAS_GetUerInfo may have left a join waiting. It is dropped here so that it cannot reach
    // the server after this battle has been left.
    CancelCall(&NetController_PVE_Test::Req_BS_PVEJoin);
    _StopListening();
}

// No web request is made, so Res_WAS_Match_Reply plays no part on this path.
void NetController_PVE_Test::Req_WAS_Match()
{
    Req_BS_Connect();
}

void NetController_PVE_Test::Req_BS_Connect()
{
    BattleServerClient::Instance()->Connect();
}

// The join needs an open connection, so it is sent from the reply and not straight after Connect.
void NetController_PVE_Test::Res_BS_Connect()
{
    Req_BS_PVEJoin();
}

void NetController_PVE_Test::Req_BS_PVEJoin()
{
    // The step is announced first, so that it is already current when the server answers the join.
    RadioStation::BattleStepChange(BattleStep::BattleServer_Join);
    BattleServerClient::Instance()->sendPacketHandler->SendPVEJoin();
}

// First link of the match-server chain: connect, attach, ask for a match, and then connect to the
// battle server named in the reply.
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
    // Asks for the bot duel's type by name, where the bot battle itself calls Req_Match with no
    // argument.
    MatchingServerClient::Instance()->Req_Match(static_cast<int32_t>(BattleType::PVP_AI));
}

bool NetController_PVE_Test::Res_MS_Match(uint64_t user_id, uint64_t vs_user_id, const std::string& room_id,
                                          int32_t type, const std::string& server_ip, int32_t server_port, int32_t code)
{
    // The opponent's id is passed on as the reply gives it. When the match is not taken, no
    // connection is opened and the method just returns.
    if (_TakeMatchOrAskAgain(user_id, vs_user_id, room_id, type, server_ip, server_port, code))
        Req_BS_Connect();
    return true;
}

void NetController_PVE_Test::Req_WAS_GetUerInfo()
{
    _DeveloperBotProfileRequest().Send();
}

void NetController_PVE_Test::Res_WAS_GetUerInfo()
{
    // With kJoinDelay at 3, a profile that arrives at second 10 sends the join at second 13. The
    // call is scheduled by method, which lets OnDeactivate cancel it by naming the same method.
    CallAfter(kJoinDelay, &NetController_PVE_Test::Req_BS_PVEJoin);
    // Written at once and not with the delayed join, so the bot's id is already in place when the
    // join goes out.
    BattleServerClient::Instance()->battleStartInfo.vs_user_id = EnemyUserData::Instance()->account_idx;
}

bool NetController_PVE_Test::Res_BS_StartLoad(engine::net::HostId, const engine::net::CallContext&,
                                              int32_t userPlayerID, uint64_t RoomHost_UserID,
                                              const LoadingInfo& loading_info, const PlayerSpawnInfos& spawninfo,
                                              const WaveInfo& waveinfo)
{
    // The message is used as it came: unlike in the bot battle, no developer map setting replaces
    // its map id.
    _BeginLoading(userPlayerID, RoomHost_UserID, loading_info, spawninfo, waveinfo);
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
    // The start parameters are kept before CEO starts the battle, because the handler's argument
    // is gone once it returns.
    _KeepStartParam(battle_start_param);
    CEO::Instance()->BattleStart();
    return true;
}

void NetController_PVE_Test::Req_Was_EndMatch()
{
    _SendEndAIMatch();
}
