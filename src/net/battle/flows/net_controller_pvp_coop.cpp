/*
 * Runs the co-op battle's side of the server exchange: it asks for a duel, loads when the join is
 * answered, and starts and ends the battle on the server's word. It can also hand the search over
 * to an AI match, which another controller then carries on.
 */
#include "net/battle/flows/net_controller_pvp_coop.h"

#include "battle/flow/game_manager.h"
#include "core/ceo.h"
#include "net/battle/battle_player_send_packet_handler.h"
#include "net/battle/battle_server_client.h"

using namespace ZantoPacket;

ENGINE_REGISTER(NetController_PVP_CoOp)

void NetController_PVP_CoOp::Req_WAS_Match()
{
    CEO::Instance()->ReqDuel(false);
    // Armed after the request, and with no error type of its own to report.
    _ArmTimeOut(_WAStimOutDuration, NetErrorType::NONE);
}

void NetController_PVP_CoOp::Req_AI_Match()
{
    const Ref<BattleSceneManagerHolder> holder = GameManager::Instance()->battleSceneManagerHolder;
    // Opening the battle comes first, because the controller is then asked of the holder again:
    // the match request must go to the one for the AI battle, not to this one. If the battle does
    // not open or has no controller, nothing is requested.
    if (holder->OpenBattle(BattleType::PVP_AI, {}))
        if (const auto controller = holder->GameSceneNetCtrl())
            controller->Req_MS_Match();
}

bool NetController_PVP_CoOp::Res_BS_Join_StartLoad(engine::net::HostId, const engine::net::CallContext&,
                                                   int32_t userPlayerID, uint64_t RoomHost_UserID,
                                                   const LoadingInfo& loading_info, const PlayerSpawnInfos& spawninfo,
                                                   const WaveInfo& waveinfo)
{
    // `_SetMapInfo` and `_StartLoading` get no arguments, so the message has to be stored before
    // they run.
    _StoreStartLoad(userPlayerID, RoomHost_UserID, loading_info, spawninfo, waveinfo);
    _SetMapInfo();
    _SetPlayerInfos();
    _AddPreLoadPlayer(static_cast<uint32_t>(loading_info.battle_map_id));
    _StartLoading();
    return true;
}

void NetController_PVP_CoOp::_SetPlayerInfos()
{
    // TODO(unbuilt): both players as one team from the first wave, and which of them runs the AI.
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
    _SendEndPvP(true);
}

void NetController_PVP_CoOp::Req_BS_Ready()
{
    BattleServerClient::Instance()->sendPacketHandler->SendReady();
}
