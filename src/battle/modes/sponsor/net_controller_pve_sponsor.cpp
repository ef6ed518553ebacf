/*
 * Runs a sponsor challenge on the story flow's path, replacing its match request, web start, join
 * and web end. Req_WAS_Match resolves the owner that _Challenge reads in the later steps. Once the
 * battle server connects, the web start must succeed before the join goes out; from the start of
 * loading the story handlers take over.
 */
#include "battle/modes/sponsor/net_controller_pve_sponsor.h"

#include "battle/flow/battle_scene_manager_pve.h"
#include "battle/relay/battle_player_send_packet_handler.h"
#include "core/ceo.h"
#include "net/battle/battle_server_client.h"
#include "net/web/local_user_data.h"
#include "net/web/records/story_records.h"
#include "net/web/requests/battle_requests.h"

using namespace ZantoPacket;

ENGINE_REGISTER(NetController_PVE_Sponsor)

MasterData::WASObject_SponsorInfo NetController_PVE_Sponsor::_Challenge() const
{
    // Empty as well when the owner holds no sponsorInfo, or before Req_WAS_Match has set the
    // owner.
    return OwnerSponsorManager && OwnerSponsorManager->sponsorInfo ? *OwnerSponsorManager->sponsorInfo
                                                                   : MasterData::WASObject_SponsorInfo{};
}

void NetController_PVE_Sponsor::Req_WAS_Match()
{
    OwnerSponsorManager = OwnerManager.As<BattleSceneManager_PVE_Sponsor>();
    battleType = BattleType::PVE_Sponsor;
    CEO::Instance()->ReqDuel(false);
    _ArmTimeOut(_WAStimOutDuration, NetErrorType::WAS_MATCH_FAIL);
}

void NetController_PVE_Sponsor::Res_BS_Connect()
{
    WAS_START_SPONSOR::Create({.sponsor_idx = _Challenge().sponsor_idx})
        .OnSuccess({this,
                    [this] {
                        _CancelTimOutTimer();
                        Req_BS_SponsorJoin();
                    }})
        .OnError({this, [this] { _Cancel(NetErrorType::NONE); }})
        .OnNetErrorInstead({this, [this] { _Cancel(NetErrorType::WAS_LOAD_SPORSOR_OPPONENET_FAIL); }})
        .Send(false);
    // Silence for 25 seconds ends the match with the same popup as a lost connection, while a
    // refusal cancels with NONE.
    _ArmTimeOut(_WAStimOutDuration, NetErrorType::WAS_LOAD_SPORSOR_OPPONENET_FAIL);
}

void NetController_PVE_Sponsor::Req_BS_SponsorJoin()
{
    const MasterData::WASObject_SponsorInfo challenge = _Challenge();
    // The challenge is fought with its own guns: the player preparation builds the local player from these. The
    // sponsor battle puts the player's own selection back when it is cleared.
    const Ref<LocalUserData> me = LocalUserData::Instance();
    // The guns must be in place before the join is sent, since the server's answer to it starts
    // the loading that prepares the players.
    me->selectedShooterGun1 = me->GetGunInfo(challenge.gun_master_id1);
    me->selectedShooterGun2 = me->GetGunInfo(challenge.gun_master_id2);
    me->selectedDriverGun = me->GetGunInfo(challenge.gun_master_id3);
    BattleServerClient::Instance()->sendPacketHandler->SendJoin(
        {.map_id = static_cast<int32_t>(challenge.map_id), .game_mode = GameMode::PVE_SPONSOR});
    _ArmJoinTimeOut();
}

void NetController_PVE_Sponsor::Req_Was_EndMatch()
{
    // The result handlers go on before the request is sent.
    WAS_END_SPONSOR& request = WAS_END_SPONSOR::Create({.sponsor_idx = _Challenge().sponsor_idx});
    _WithGameResult(request);
    request.Send();
}
