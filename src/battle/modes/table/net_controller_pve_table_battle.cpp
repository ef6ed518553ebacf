/*
 * Takes the table battle from the web request through matching and the room join to its end.
 * Req_WAS_Match has to run first, since it fills the owner and the battle type that later steps
 * read. Both match requests arm a time-out with an error of their own, while the join arms none
 * here.
 */
#include "battle/modes/table/net_controller_pve_table_battle.h"

#include "battle/flow/battle_scene_manager_base.h"
#include "battle/flow/battle_scene_manager_pve.h"
#include "core/ceo.h"
#include "net/battle/matching_server_client.h"
#include "net/battle/network_rsv_data_holder.h"
#include "tutorials/tutorial_manager.h"

using namespace ZantoPacket;

ENGINE_REGISTER(NetController_PVE_TableBattle)

Callback<> NetController_PVE_TableBattle::_AfterCancel()
{
    return {CEO::Instance().Get(), &CEO::RestartSimple};
}

void NetController_PVE_TableBattle::Req_WAS_Match()
{
    OwnerEventManager = OwnerManager.As<BattleSceneManager_PVE_TableBattle>();
    // An owner of another kind, or one with no battle info, falls back to the plain table battle
    // type.
    battleType = OwnerEventManager && OwnerEventManager->battleInfo ? OwnerEventManager->battleInfo->PVEBattleType
                                                                    : BattleType::PVE_TableBattle;
    CEO::Instance()->ReqTableBattle();
    _ArmTimeOut(_WAStimOutDuration, NetErrorType::WAS_MATCH_FAIL);
}

void NetController_PVE_TableBattle::Req_MS_Match()
{
    MatchingServerClient::Instance()->Req_Match(static_cast<int32_t>(battleType));
    _ArmTimeOut(_TCPtimOutDuration, NetErrorType::MS_REGISTER_FAIL);
}

void NetController_PVE_TableBattle::Res_BS_Connect()
{
    Req_BS_PVEJoin();
}

void NetController_PVE_TableBattle::Req_BS_PVEJoin()
{
    // The map that the web API chose, not the one the tutorial opened the battle with.
    const uint32_t map = NetworkRsvDataHolder::Instance()->pve_table_battle_mapId;
    // Without battle info only this note is skipped; the join still names the received map.
    if (OwnerEventManager && OwnerEventManager->battleInfo)
        OwnerEventManager->battleInfo->table_match_map_id = map;
    _SendPVEJoin(static_cast<int32_t>(map));
}

bool NetController_PVE_TableBattle::Res_BS_PVEEnd(engine::net::HostId, const engine::net::CallContext&,
                                                  const BattleEndInfo& battle_end_info)
{
    BattleEnd(battle_end_info);
    _ExitBattle();
    return true;
}

void NetController_PVE_TableBattle::_ExitBattle()
{
    CEO::Instance()->ActivateSystemAsset(false);
    StopBattleFlow(*this, true);
}

// The loading info is taken by value because it is read after the waits, when a caller's object
// could be gone.
Routine NetController_PVE_TableBattle::On_Start_Loading(LoadingInfo loading_info)
{
    // Either a cleared flag or a tutorial that is no longer playing ends the wait.
    while (_delayLoading && TutorialManager::Instance()->isPlaying())
        co_await engine::NextFrame();
    Shared<MasterData::MasterMapInfo> map;
    if (OwnerManager)
        map = OwnerManager->mapInfo;
    CEO::Instance()->StartLoading(loading_info.start_point, map);
}
