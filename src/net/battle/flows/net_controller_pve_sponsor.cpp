#include "net/battle/flows/net_controller_pve_sponsor.h"

#include "core/ceo.h"
#include "net/battle/battle_player_send_packet_handler.h"
#include "net/battle/battle_server_client.h"
#include "net/web/requests/battle_requests.h"

using namespace ZantoPacket;

ENGINE_REGISTER(NetController_PVE_Sponsor)

void NetController_PVE_Sponsor::Req_WAS_Match()
{
    // TODO(unbuilt): OwnerSponsorManager from the owner manager.
    battleType = BattleType::PVE_Sponsor;
    CEO::Instance()->ReqDuel(false);
    _ArmCancel(_WAStimOutDuration, NetErrorType::WAS_MATCH_FAIL);
}

void NetController_PVE_Sponsor::Res_BS_Connect()
{
    // TODO(unbuilt): the challenge's sponsor_idx from the sponsor manager.
    WAS_START_SPONSOR::Create({})
        .OnSuccess({this,
                    [this] {
                        _CancelTimOutTimer();
                        Req_BS_SponsorJoin();
                    }})
        .OnError({this, [this] { _Cancel(NetErrorType::NONE); }})
        .OnNetErrorInstead({this, [this] { _Cancel(NetErrorType::WAS_LOAD_SPORSOR_OPPONENET_FAIL); }})
        .Send(false);
    _ArmCancel(_WAStimOutDuration, NetErrorType::WAS_LOAD_SPORSOR_OPPONENET_FAIL);
}

void NetController_PVE_Sponsor::Req_BS_SponsorJoin()
{
    // TODO(unbuilt): the challenge's map, and its guns into the local player's loadout.
    BattleServerClient::Instance()->sendPacketHandler->SendJoin({.map_id = 0, .game_mode = GameMode::PVE_SPONSOR});
}

void NetController_PVE_Sponsor::Req_Was_EndMatch()
{
    // TODO(unbuilt): the challenge's sponsor_idx and the result's handlers.
    WAS_END_SPONSOR::Create({}).Send();
}
