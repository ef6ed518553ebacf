/*
 * Supplies what the battle modes share between asking for a match and leaving the battle. Reply
 * handlers move the flow from the web API to the matchmaking server and the battle server, with
 * one timer limiting whichever step is under way. The battle server's start message is then
 * stored, turned into player records and queued for the loader, while a routine reports the
 * loading progress. At the end, BattleEnd sends the mode's own end request, whose handlers either
 * deliver the result or lead back to the lobby. Modes hook in by overriding the virtual steps.
 */
#include "battle/modes/net_controller_base.h"

#include "battle/flow/battle_data_convertor.h"
#include "battle/flow/battle_scene_manager_base.h"
#include "battle/flow/game_manager.h"
#include "battle/relay/battle_player_send_packet_handler.h"
#include "battle/roster/battle_player_controller.h"
#include "battle/roster/battle_player_info_holder.h"
#include "battle/roster/battle_player_loader.h"
#include "core/ceo.h"
#include "core/radio_station.h"
#include "core/time_manager.h"
#include "core/zanto_answer.h"
#include "core/zq_scene_manager.h"
#include "data/battle/loading_player_info.h"
#include "data/battle/player_info.h"
#include "data/master/master_data_extension.h"
#include "data/master/tables/csv_manager.h"
#include "data/master/tables/map_tables.h"
#include "data/master/tables/story_tables.h"
#include "data/master/tables/unit_tables.h"
#include "data/story/story_dialogue_node.h"
#include "modes/story/scenario_manager.h"
#include "net/battle/battle_server_client.h"
#include "net/battle/battle_step.h"
#include "net/battle/matching_server_client.h"
#include "net/battle/matching_server_receiver.h"
#include "net/battle/network_rsv_data_holder.h"
#include "net/web/local_user_data.h"
#include "net/web/requests/battle_requests.h"
#include "net/web/user_data.h"
#include "net/web/was_packet.h"
#include "net/web/was_server_receiver.h"
#include "ui/loading_page_popup.h"
#include "ui/popup_manager.h"

#include <algorithm>
#include <cmath>

using namespace ZantoPacket;

ENGINE_REGISTER(NetControllerBase)
ENGINE_REGISTER(NetController_PVE_Base)

namespace {

constexpr float kTimerTick = 1;
/// The loading page opens a moment after the server's word, and the scenes start loading then.
constexpr float kLoadingStartDelay = 3;
/// Loading progress is sent only after a rise of more than this.
constexpr float kProgressStep = 0.1f;
// Scene progress is capped at 99, because 100 is kept for Req_Load_End to report.
constexpr int32_t kMaxLoadingPercent = 99;
constexpr int32_t kLoadedPercent = 100;
constexpr const char* kLoadingPagePopup = "LoadingPagePopup";
constexpr const char* kStoryDialoguePopup = "StoryDialoguePopup";

} // namespace

void NetControllerBase::OnDestroy()
{
    // The callback and the repeating call both lead back into this object, so neither may outlast
    // it.
    _CancelTimOutTimer();
}

void NetControllerBase::Req_Cancel_MS_Match()
{
    MatchingServerClient::Instance()->Req_CancelMatchRequest();
}

bool NetControllerBase::Res_Cancel_MS_Match()
{
    // NONE means that the cancel was asked for, so no error popup opens.
    _CancelMatch(NetErrorType::NONE);
    return true;
}

void NetControllerBase::Req_BS_Exit()
{
    BattleServerClient::Instance()->sendPacketHandler->SendExitBattle();
}

void NetControllerBase::_StartLoadingPlayerInfo(const PlayerSpawnInfos& spawninfo)
{
    const auto rows = Make<LoadingPlayerInfo>();
    const Ref<LocalUserData> me = LocalUserData::Instance();
    for (const SpawnedContextInfo& spawn : spawninfo.spawns_) {
        const int32_t player = spawn.unit_id_info.player_id;
        // An entry is the player's own when it is a User with this account. Another User, or a
        // User_ai, becomes an opponent row, and other spawn types get no row. A duel of this
        // account against a User_ai so gives one row on each side.
        if (spawn.spawn_type == SpawnTypeEnum::User && spawn.spawn_id == me->account_idx)
            rows->AddTeamMember(LoadingPlayerCellData::Of(player, *me, false));
        else if (spawn.spawn_type == SpawnTypeEnum::User || spawn.spawn_type == SpawnTypeEnum::User_ai)
            rows->AddOpponentMember(LoadingPlayerCellData::Of(player, *EnemyUserData::Instance(), false));
    }
    NetworkRsvDataHolder::Instance()->loading_playerInfo = rows;
}

void NetControllerBase::_ResetTimeOutTimer(Callback<> timeOutFunc, float duration)
{
    // The old callback and tick go first, so that one limit runs at a time and the earlier step
    // can no longer expire.
    _CancelTimOutTimer();
    _timer.Init(duration);
    _timer.SetCallBack(std::move(timeOutFunc));
    _timer.StartTimer();
    CallEvery(0, kTimerTick, &NetControllerBase::UpdateTimer);
}

void NetControllerBase::_CancelTimOutTimer()
{
    // Both halves are needed: the callback is cleared so that the old expiry cannot fire, and the
    // repeating call is stopped so that the timer no longer advances.
    _timer.ResetCallback();
    CancelCall(&NetControllerBase::UpdateTimer);
}

void NetControllerBase::UpdateTimer()
{
    _timer.UpdateSecond();
}

void NetControllerBase::_ArmTimeOut(float duration, NetErrorType onExpiry)
{
    // The type is captured by value, because the lambda runs long after this call has returned.
    _ResetTimeOutTimer({this, [this, onExpiry] { _Cancel(onExpiry); }}, duration);
}

void NetControllerBase::Res_WAS_Match_Reply()
{
    // Armed first: a standing connection reports the join inside the call, and the next step's time-out must win.
    _ArmTimeOut(_TCPtimOutDuration, NetErrorType::MS_CONNECT_TIMEOUT);
    MatchingServerClient::Instance()->Connect({this, [this] {
                                                   // The timer is stopped before the failure is
                                                   // reported, or the same connection could be
                                                   // cancelled a second time as MS_CONNECT_TIMEOUT.
                                                   _CancelTimOutTimer();
                                                   _Cancel(NetErrorType::MS_CONNECT_FAIL);
                                               }});
}

void NetControllerBase::Res_MS_Connect()
{
    MatchingServerClient::Instance()->Req_Attach();
    // Replaces the connection limit armed in Res_WAS_Match_Reply, so there is no need to cancel
    // that one first.
    _ArmTimeOut(_TCPtimOutDuration, NetErrorType::MS_ENTER_FAIL);
}

bool NetControllerBase::Res_MS_Attach_Reply()
{
    // Has to come before Req_MS_Match, which arms a limit of its own in the modes; the other way
    // round, the new limit would be lost.
    _CancelTimOutTimer();
    Req_MS_Match();
    return true;
}

void NetControllerBase::Req_BS_Connect(bool timeOut)
{
    // Armed before Connect for the same reason as in Res_WAS_Match_Reply. With `timeOut` false a
    // timer that is already running is left as it is.
    if (timeOut)
        _ArmTimeOut(_TCPtimOutDuration, NetErrorType::BS_CONNECT_TIMEOUT);
    BattleServerClient::Instance()->Connect({this, [this] {
                                                 _CancelTimOutTimer();
                                                 _Cancel(NetErrorType::BS_CONNECT_FAIL);
                                             }});
}

// Subscribes to the events common to the matched modes. The caller passes the two handlers that
// differ by mode; the others are named through the base, and a pointer to a virtual method still
// reaches the override. Each call adds handlers again, so it has to be paired with _StopListening.
void NetControllerBase::_ListenForMatch(const BT2C::Stub::StartLoadingDelegate& startLoading,
                                        const BT2C::Stub::BattleStartDelegate& battleStart)
{
    WASServerReceiver::RcvWASMatchReply.Add(this, &NetControllerBase::Res_WAS_Match_Reply);
    MatchingServerReceiver::RcvJoinServerComplete.Add(this, &NetControllerBase::Res_MS_Connect);
    MatchingServerReceiver::RcvAttachReply.Add(this, &NetControllerBase::Res_MS_Attach_Reply);
    MatchingServerReceiver::RcvMatchReply.Add(this, &NetControllerBase::Res_MS_Match);
    MatchingServerReceiver::RcvMatchRegister.Add(this, &NetControllerBase::Res_MS_Match_Register);
    MatchingServerReceiver::RcvCancelMatchReply.Add(this, &NetControllerBase::Res_Cancel_MS_Match);
    const Ref<BattleServerClient> client = BattleServerClient::Instance();
    client->RcvJoinServerComplete.Add(this, &NetControllerBase::Res_BS_Connect);
    client->RcvCancelBattleClosed.Add(this, &NetControllerBase::_LeaveCalledOffBattle);
    BT2C::Stub& stub = client->S2CStub();
    stub.StartLoading.Add(startLoading);
    stub.BattleStart.Add(battleStart);
    stub.FinishLoadingAllUser.Add(this, &NetControllerBase::Res_BS_Load_End);
}

// Also removes handlers that _ListenForMatch does not add, such as those for profiles, battle ends
// and new waves, so a mode that subscribes to these needs no removal of its own.
void NetControllerBase::_StopListening()
{
    WASServerReceiver::RcvWASMatchReply.RemoveAll(this);
    WASServerReceiver::RcvWASGetAIBotInfo.RemoveAll(this);
    WASServerReceiver::RcvWASGetUserInfoDelegate.RemoveAll(this);
    MatchingServerReceiver::RcvJoinServerComplete.RemoveAll(this);
    MatchingServerReceiver::RcvAttachReply.RemoveAll(this);
    MatchingServerReceiver::RcvMatchReply.RemoveAll(this);
    MatchingServerReceiver::RcvMatchRegister.RemoveAll(this);
    MatchingServerReceiver::RcvCancelMatchReply.RemoveAll(this);
    // Existing is used so that tearing down does not depend on a battle client being there. The
    // receivers above are cleared first, because this part may return early.
    const Ref<BattleServerClient> client = BattleServerClient::Existing();
    if (!client)
        return;
    client->RcvJoinServerComplete.RemoveAll(this);
    client->RcvCancelBattleClosed.RemoveAll(this);
    BT2C::Stub& stub = client->S2CStub();
    stub.StartLoading.RemoveAll(this);
    stub.BattleStart.RemoveAll(this);
    stub.BattleEnd.RemoveAll(this);
    stub.PVEEnd.RemoveAll(this);
    stub.PVENewWave.RemoveAll(this);
    stub.FinishLoadingAllUser.RemoveAll(this);
}

// Call this before Send. The reply's data goes to the GameManager, which also handles an error
// reply; a network error leads to the lobby instead, and a success is checked for having brought a
// result.
void NetControllerBase::_WithGameResult(WASPacketBase& request)
{
    const Ref<GameManager> game = GameManager::Instance();
    request.resReadWasCustomDataFn.Add({game.Get(), &GameManager::ReadGameResult});
    request.OnError({game.Get(), &GameManager::WasErrorGameResult});
    request.OnNetErrorInstead({this, &NetControllerBase::_LeaveOnNetError});
    request.OnSuccess({this, &NetControllerBase::_ExpectGameResult});
    // The server may not have heard of the end: the result is sent again once it answers.
    request.KeepUntilAnswered();
}

void NetControllerBase::_ExpectGameResult()
{
    // BattleEnd clears this flag before the end request goes out, so finding it still false means
    // that the reply was a success without a result. The player is then led out as after a network
    // error.
    if (GameManager::Instance()->recievedGameResult)
        return;
    Debug::LogError("The end of the battle was answered without its result");
    _LeaveOnNetError();
}

void NetControllerBase::_SendEndAIMatch()
{
    ZantoAnswer::LogBattleFlow("END PVP");
    // The room is the one that _TakeMatch stored from the match reply, or that a mode put there
    // itself.
    WAS_END_PVP_AI& request =
        WAS_END_PVP_AI::Create({.ai_room_id = BattleServerClient::Instance()->battleStartInfo.room_id});
    _WithGameResult(request);
    request.Send();
}

void NetControllerBase::_LeaveOnNetError()
{
    // The exit waits for the popup's callback, and the owner is tested inside it because the
    // battle may be gone by then.
    PopupManager::InfoOK("Info_Msg_UnstableServer", {this, [this] {
                                                         if (OwnerManager)
                                                             OwnerManager->ExitGameToLobby(GAME_ZONE_TYPE::Lobby);
                                                     }});
}

// Leaves the battle only if its scene is loaded and it is in neither the Duel nor the End state. A
// running duel or a finished battle is left alone, and so is one still loading.
void NetControllerBase::_LeaveCalledOffBattle()
{
    // A battle whose scene is up, in its intro, would otherwise wait there for a start that never comes.
    if (OwnerManager && OwnerManager->IsLoaded() && OwnerManager->battleState != BattleState::Duel &&
        OwnerManager->battleState != BattleState::End)
        OwnerManager->ExitGameToLobby(GAME_ZONE_TYPE::Lobby);
}

// Uses the web API's duration, and ends in _JoinUnanswered instead of _Cancel so that the player
// reads the general server message and not a named error.
void NetControllerBase::_ArmJoinTimeOut()
{
    _ResetTimeOutTimer({this, &NetControllerBase::_JoinUnanswered}, _WAStimOutDuration);
}

void NetControllerBase::_JoinUnanswered()
{
    // The popup is opened here with its own callback, because _CancelMatch opens none for NONE.
    PopupManager::InfoOK("Info_Msg_UnstableServer", _AfterCancel());
    _CancelMatch(NetErrorType::NONE);
}

void NetControllerBase::_CancelMatch(NetErrorType type, Callback<> callback)
{
    // The text key is built from the type, so MS_CONNECT_FAIL looks up Net_Error_MS_CONNECT_FAIL.
    // For NONE there is no popup, and the callback is dropped without being called.
    if (type != NetErrorType::NONE)
        PopupManager::InfoOK("Net_Error_" + EnumName(type), std::move(callback));
    // Stopped before the shutdown, so that a limit still running cannot cancel the match once
    // more.
    _CancelTimOutTimer();
    CEO::Instance()->ShutDown();
    RadioStation::MatchCanceled();
}

void NetControllerBase::Req_Load_End()
{
    // Sends the one value that the progress routine holds back, which marks this client as loaded.
    BattleServerClient::Instance()->sendPacketHandler->SendLoadingState(_MyPlayerId(), kLoadedPercent);
}

bool NetControllerBase::Res_BS_Load_End()
{
    RadioStation::DuelLoadEnd();
    return true;
}

bool NetControllerBase::Res_BS_PVENewWave(engine::net::HostId, const engine::net::CallContext&,
                                          const WaveInfo& wave_info)
{
    // The players are queued before the controller hears of the wave and starts it. Without a
    // controller they are queued all the same, but no wave is started.
    _AddEnemyWave(wave_info);
    if (OwnerManager && OwnerManager->battlePlayerController) {
        OwnerManager->battlePlayerController->AddInitPlayerInfos(wave_info);
        OwnerManager->battlePlayerController->StartWave();
    }
    return true;
}

bool NetControllerBase::BattleEnd(const BattleEndInfo& battleEndInfo)
{
    // Cleared before the request is sent, or a result left from an earlier battle would make
    // _ExpectGameResult accept a reply that brought none.
    GameManager::Instance()->recievedGameResult = false;
    if (OwnerManager)
        OwnerManager->OnEndRequested();
    // A virtual step: each mode sends its own end request here, after the owner has been told that
    // the end was requested.
    Req_Was_EndMatch();
    // The CEO gets its own copy, since the info passed in belongs to the caller.
    CEO::Instance()->BattleEnd(Make<BattleEndInfo>(battleEndInfo));
    return true;
}

bool NetControllerBase::Res_BS_BattleEnd(engine::net::HostId, const engine::net::CallContext&,
                                         const BattleEndInfo& battle_end_info)
{
    BattleEnd(battle_end_info);
    return true;
}

// The PVE end message carries the same info as the PvP one, so both run through BattleEnd.
bool NetController_PVE_Base::Res_BS_PVEEnd(engine::net::HostId, const engine::net::CallContext&,
                                           const BattleEndInfo& battle_end_info)
{
    BattleEnd(battle_end_info);
    return true;
}

// Tells the web API which kind of opponent was met: 2 stands for the computer and 1 for a user. No
// handlers are attached, so the battle does not wait for the answer.
void NetControllerBase::_SendStartPvP(bool againstAI)
{
    constexpr int32_t kAgainstAI = 2;
    constexpr int32_t kAgainstUser = 1;
    WAS_START_PVP::Create({.ai_battle = againstAI ? kAgainstAI : kAgainstUser}).Send();
}

void NetControllerBase::_SetMapInfo()
{
    if (!OwnerManager)
        return;
    const int32_t id = OwnerManager->loadingInfo.battle_map_id;
    // The map id comes from the loading info, so _StoreStartLoad has to run first. An unknown id
    // is logged, and the owner keeps the map it had.
    const Shared<MasterData::MasterMapInfo> map = CSVManager::Instance()->mapTable->GetInfo(static_cast<uint32_t>(id));
    if (!map) {
        Debug::LogErrorFormat("NetControllerBase _SetMapInfo {0}", id);
        return;
    }
    OwnerManager->mapInfo = map;
    GameManager::Instance()->willLoadCarPathName = map->PathName;
}

// The order matters. The host flags come first, because _SetHostAIData reads them. The player's
// own entry comes next, because it stores the local ids by which the following steps skip that
// player and tell friend from enemy.
void NetControllerBase::_PreparePlayers()
{
    _SetLocalHostData();
    _PrepareMyPlayer();
    _PrepareGamePlayers();
    _PrepareWavePlayer();
}

// The same order as in _PreparePlayers, but without the players from the map table, for modes that
// get their waves in another way.
void NetControllerBase::_PrepareContextPlayers()
{
    _SetLocalHostData();
    _PrepareMyPlayer();
    _PrepareGamePlayers();
}

void NetControllerBase::_SetLocalHostData()
{
    const uint64_t host = NetworkRsvDataHolder::Instance()->battleHostUserId;
    const Ref<LocalUserData> me = LocalUserData::Instance();
    const Ref<EnemyUserData> opponent = EnemyUserData::Instance();
    // With this account 7, the opponent 9 and the host 9, the opponent is marked as host and this
    // client is not. A host matching neither account leaves both flags unchanged.
    if (me->account_idx == host) {
        me->localHost = true;
        opponent->localHost = false;
    } else if (opponent->account_idx == host) {
        opponent->localHost = true;
        me->localHost = false;
    }
}

void NetControllerBase::_PrepareMyPlayer()
{
    const Ref<NetworkRsvDataHolder> received = NetworkRsvDataHolder::Instance();
    const auto& spawns = received->spawnInfos_New.spawns_;
    // Searches by the player id just received, since the holder's local ids are not set until
    // further down in this method.
    const auto entry = std::ranges::find(spawns, received->battleUserPlayerId,
                                         [](const SpawnedContextInfo& spawn) { return spawn.unit_id_info.player_id; });
    if (entry == spawns.end())
        return;
    Shared<cPlayerInfo> record;
    // A User entry is built from the account's own data and other types from the player table. A
    // User entry with a foreign account gives no record, and then nothing is queued.
    if (entry->spawn_type != SpawnTypeEnum::User)
        record = _TableRecord(entry->spawn_id);
    else if (entry->spawn_id == LocalUserData::Instance()->account_idx)
        record = BattleDataConvertor::TocPlayerInfo(*LocalUserData::Instance());
    if (!record)
        return;
    cPlayerData& data = *record->playerData;
    data.team = BATTLE_TEAM::FRIENDLY;
    data.userType = BATTLE_USER_TYPE::USER;
    data.spawnType = entry->spawn_type;
    data.controlledTarget = true;
    const UnitIDInfo ids = BattleDataConvertor::ToUnitIDInfo(*entry);
    // The ids have to be in the holder before _SetHostAIData asks it whether this record is the
    // local player's.
    BattlePlayerInfoHolder::Instance()->localUserIds = Make<UnitIDInfo>(ids);
    BattleDataConvertor::MappingcPlayerInfo(*record, ids);
    _SetHostAIData(*record);
    _Queue(*entry, record, true, true);
}

void NetControllerBase::_PrepareGamePlayers()
{
    for (const SpawnedContextInfo& entry : NetworkRsvDataHolder::Instance()->spawnInfos_New.spawns_) {
        // The player's own entry was queued by _PrepareMyPlayer; without this check it would be
        // queued twice.
        if (entry.unit_id_info.player_id == _MyPlayerId())
            continue;
        const Shared<cPlayerInfo> record = _GetPlayerInfo(entry);
        if (!record)
            continue;
        cPlayerData& data = *record->playerData;
        data.team = _SideOf(entry.unit_id_info.team_id);
        // Set before _SetHostAIData, which decides from the spawn type whether the computer runs
        // this player.
        data.spawnType = entry.spawn_type;
        data.controlledTarget = false;
        _SetHostAIData(*record);
        _Queue(entry, record, true, true);
    }
}

void NetControllerBase::_PrepareWavePlayer()
{
    if (!OwnerManager || !OwnerManager->mapInfo)
        return;
    // Every spawn of the map except the users is queued ahead of its wave. The table gives no
    // server ids, so these go in as not immediate, without unit ids and on the enemy side.
    for (const SpawnInfoId& spawn : CSVManager::Instance()->mapTable->GetAllSpawnInfoId(OwnerManager->mapInfo->ID)) {
        if (spawn.spawn_type == SpawnTypeEnum::User)
            continue;
        const uint64_t id = static_cast<uint64_t>(spawn.spawn_id);
        if (const Shared<cPlayerInfo> record = _WaveRecord(id, BATTLE_TEAM::ENEMY, spawn.spawn_type))
            _Queue({spawn.spawn_type, id}, record, false, false);
    }
}

void NetControllerBase::_PrepareWaveInfoPlayer()
{
    // Works like _PrepareWavePlayer, but from the wave the server sent, so the side follows from
    // each entry's team and can be friendly.
    for (const SpawnInfo& spawn : NetworkRsvDataHolder::Instance()->waveInfos_New.spawns) {
        const SpawnedContextInfo& entry = spawn.spawned_context_info;
        if (entry.spawn_type == SpawnTypeEnum::User)
            continue;
        if (const auto record = _WaveRecord(entry.spawn_id, _SideOf(entry.unit_id_info.team_id), entry.spawn_type))
            _Queue(entry, record, false, false);
    }
}

Shared<cPlayerInfo> NetControllerBase::_WaveRecord(uint64_t playerTableId, BATTLE_TEAM team,
                                                   SpawnTypeEnum spawnType) const
{
    const Shared<cPlayerInfo> record = _TableRecord(playerTableId);
    if (!record)
        return record;
    cPlayerData& data = *record->playerData;
    data.localUser = false;
    data.team = team;
    data.spawnType = spawnType;
    data.controlledTarget = false;
    // The ids are marked as not coming from the server, so the record is not compared with the
    // local player's id and the host rule alone decides.
    _SetHostAIData(*record, false);
    return record;
}

void NetControllerBase::_AddPreLoadPlayer(uint32_t mapId)
{
    for (const SpawnInfoId& spawn : CSVManager::Instance()->mapTable->GetAllSpawnInfoId(mapId)) {
        // User_dressup is skipped here as well as User, which _PrepareWavePlayer does not do.
        if (spawn.spawn_type == SpawnTypeEnum::User || spawn.spawn_type == SpawnTypeEnum::User_dressup)
            continue;
        const Shared<cPlayerInfo> record = _TableRecord(static_cast<uint64_t>(spawn.spawn_id));
        if (!record)
            continue;
        cPlayerData& data = *record->playerData;
        data.localUser = false;
        data.team = BATTLE_TEAM::ENEMY;
        data.userType = BATTLE_USER_TYPE::AI;
        data.spawnType = spawn.spawn_type;
        data.controlledTarget = false;
        // With user spawns already skipped, this is what _SetHostAIData would work out: the
        // computer's player runs on the host alone.
        data.hostAI = LocalUserData::Instance()->localHost;
        _Queue({spawn.spawn_type, static_cast<uint64_t>(spawn.spawn_id)}, record, false, false);
    }
}

void NetControllerBase::_AddEnemyWave(const WaveInfo& wave)
{
    // The entries here carry the server's ids, so they are queued as immediate and with their unit
    // ids.
    for (const SpawnInfo& spawn : wave.spawns)
        _PrepareSpawnPlayer(spawn.spawned_context_info);
}

void NetControllerBase::_PrepareSpawnPlayer(const SpawnedContextInfo& entry)
{
    Shared<cPlayerInfo> record;
    // Only a User entry is matched to the opponent's account here; a User_ai is read from the
    // player table, unlike in _GetPlayerInfo.
    if (entry.spawn_type != SpawnTypeEnum::User)
        record = _TableRecord(entry.spawn_id);
    else if (entry.spawn_id == EnemyUserData::Instance()->account_idx)
        record = BattleDataConvertor::TocPlayerInfo(*EnemyUserData::Instance());
    if (!record)
        return;
    cPlayerData& data = *record->playerData;
    data.team = _SideOf(entry.unit_id_info.team_id);
    data.spawnType = entry.spawn_type;
    data.localUser = false;
    data.controlledTarget = false;
    // The ids are written into the record before _SetHostAIData, which compares the player id in
    // it with the local one.
    BattleDataConvertor::MappingcPlayerInfo(*record, BattleDataConvertor::ToUnitIDInfo(entry));
    _SetHostAIData(*record);
    _Queue(entry, record, true, true);
}

Shared<cPlayerInfo> NetControllerBase::_GetPlayerInfo(const SpawnedContextInfo& entry) const
{
    Shared<cPlayerInfo> record;
    // A User or User_ai has to match the opponent's account, and otherwise the result is empty, so
    // callers must test it. Other types are looked up in the player table.
    if (entry.spawn_type == SpawnTypeEnum::User || entry.spawn_type == SpawnTypeEnum::User_ai) {
        if (entry.spawn_id == EnemyUserData::Instance()->account_idx)
            record = BattleDataConvertor::TocPlayerInfo(*EnemyUserData::Instance());
    } else {
        record = _TableRecord(entry.spawn_id);
    }
    // The server's ids are mapped here, so _PrepareGamePlayers can go straight on to
    // _SetHostAIData.
    if (record)
        BattleDataConvertor::MappingcPlayerInfo(*record, BattleDataConvertor::ToUnitIDInfo(entry));
    return record;
}

void NetControllerBase::_SetHostAIData(cPlayerInfo& record, bool serverIds) const
{
    cPlayerData& data = *record.playerData;
    // A player waiting in the pool still has its table row's number for an id, which may equal this client's player
    // id by chance; only the server's ids say whose a player is.
    if (serverIds && BattlePlayerInfoHolder::Instance()->IsMyPlayer(data.player_id)) {
        // The local player is controlled by hand even on the host, so the host rule below must not
        // be reached.
        data.hostAI = false;
        data.userType = BATTLE_USER_TYPE::USER;
        return;
    }
    // Only the room's host runs the computer's players.
    const bool userSpawn = data.spawnType == SpawnTypeEnum::User || data.spawnType == SpawnTypeEnum::User_dressup;
    const bool host = LocalUserData::Instance()->localHost;
    // On the host a User_ai gets `hostAI` true and on the other client false, while both mark it
    // as AI. A User or User_dressup gets false on either side.
    data.hostAI = host && !userSpawn;
    data.userType = userSpawn ? BATTLE_USER_TYPE::USER : BATTLE_USER_TYPE::AI;
}

void NetControllerBase::_Queue(const SpawnedContextInfo& entry, const Shared<cPlayerInfo>& record, bool immediate,
                               bool withUnitIds)
{
    // Entries made from a table have no ids from the server, so the loader gets an empty set
    // instead of values that look real.
    const UnitIDInfo ids = withUnitIds ? BattleDataConvertor::ToUnitIDInfo(entry) : UnitIDInfo{};
    BattlePlayerLoader::Instance()->AddLoadPlayer(Make<BattlePlayerLoaderInfo>(
        SpawnInfoId{entry.spawn_type, static_cast<int32_t>(entry.spawn_id)}, record, immediate, Callback<>{}, ids));
}

void NetControllerBase::_StartLoading()
{
    // The page opens after a delay, by when its picture is decoded.
    if (OwnerManager && OwnerManager->mapInfo)
        LoadingPagePopup::PreparePictures(OwnerManager->mapInfo->SceneName);
    // Run as a routine, because it waits over many frames and the message handler that called this
    // has to return.
    StartRoutine(_StartLodingState(), "_StartLodingState");
}

Routine NetControllerBase::_StartLodingState()
{
    co_await engine::Seconds(kLoadingStartDelay);
    // The owner is tested after the wait, as it may have gone meanwhile; loading then starts with
    // start point 0 and no map.
    if (OwnerManager)
        CEO::Instance()->StartLoading(OwnerManager->loadingInfo.start_point, OwnerManager->mapInfo);
    else
        CEO::Instance()->StartLoading(0, {});
    // Starting at -1 lets the first reading through even if it is 0, since 0 is more than -0.9.
    float prevProgress = -1;
    // The page does not open at once, and the reporting loop below would end on its first test if
    // it were reached too early.
    while (!PopupManager::IsOpendPopup(kLoadingPagePopup))
        co_await engine::NextFrame();
    const Ref<zqSceneManager> scenes = zqSceneManager::Instance();
    while (PopupManager::IsOpendPopup(kLoadingPagePopup)) {
        const int total = scenes->LoadingSceneTotalCount();
        // Nothing can be said of a load that counts no scenes.
        if (total >= 1) {
            // Each scene counts for an equal share. With four scenes, two finished and the third
            // half loaded, the progress is 0.5 * 0.25 + 0.25 * 2 = 0.625, which is sent as 62.
            const float progressRatio = 1.0f / static_cast<float>(total);
            const float currentProgress = scenes->LoadingSceneProgress() * progressRatio +
                                          progressRatio * static_cast<float>(scenes->LoadingSceneCurrentCount());
            // Compared with the last value sent, not the last one read, so slow progress still
            // adds up to a report. After 0.625 the next one needs more than 0.725.
            if (currentProgress > prevProgress + kProgressStep) {
                prevProgress = currentProgress;
                const auto percent = static_cast<int32_t>(std::trunc(currentProgress * 100));
                BattleServerClient::Instance()->sendPacketHandler->SendLoadingState(
                    _MyPlayerId(), std::min(kMaxLoadingPercent, percent));
                Debug::Log("[LoadingPercent]", "Loading Percent : " + std::to_string(percent));
            }
        }
        co_await engine::NextFrame();
    }
}

Shared<cPlayerInfo> NetControllerBase::_TableRecord(uint64_t playerTableId)
{
    return CSVManager::Instance()->playerTable->TocPlayerInfo(static_cast<uint32_t>(playerTableId));
}

// Compares with the local team id in the holder, so the answer is meaningful once _PrepareMyPlayer
// has stored the local ids.
BATTLE_TEAM NetControllerBase::_SideOf(int32_t teamId)
{
    return teamId == BattlePlayerInfoHolder::Instance()->LocalTeamId() ? BATTLE_TEAM::FRIENDLY : BATTLE_TEAM::ENEMY;
}

void NetControllerBase::_TakeMatch(uint64_t user_id, uint64_t vs_user_id, const std::string& room_id, int32_t type,
                                   const std::string& server_ip, int32_t server_port)
{
    RadioStation::MatchReply();
    const Ref<BattleServerClient> client = BattleServerClient::Instance();
    // These fields outlive the matchmaking connection: the opponent's id is used for the profile
    // request and the room id for the end request.
    client->battleStartInfo.user_id = user_id;
    client->battleStartInfo.vs_user_id = vs_user_id;
    client->battleStartInfo.room_id = room_id;
    client->m_server_ip = server_ip;
    client->m_server_port = static_cast<uint16_t>(server_port);
    client->m_BattleType = static_cast<BattleType>(type);
    // Comes last, when the address and the room are stored and the matchmaking server has nothing
    // more to give.
    MatchingServerClient::Instance()->Disconnect();
}

bool NetControllerBase::_TakeMatchOrAskAgain(uint64_t user_id, uint64_t vs_user_id, const std::string& room_id,
                                             int32_t type, const std::string& server_ip, int32_t server_port,
                                             int32_t code)
{
    // Returns false after asking again, and the caller must then stop, because no battle server
    // address has been stored for it to connect to.
    if (code != NET_CONST::MATCH_SERVER_MATCH_COMPLETE) {
        Req_MS_Match();
        return false;
    }
    _TakeMatch(user_id, vs_user_id, room_id, type, server_ip, server_port);
    return true;
}

// Returns the request unsent, so that the caller can add handlers before calling Send. Unlike the
// rival's profile, it stops no timer on success, and an error reply shuts the flow down without
// going through _CancelMatch.
WASPacketBase& NetControllerBase::_DeveloperBotProfileRequest()
{
    RadioStation::BattleStepChange(BattleStep::Was_GetUserInfo);
    return WAS_GET_AI_BOT_INFO::Create()
        .OnSuccess({this,
                    [] {
                        RadioStation::EnemyDataLoaded();
                        WASServerReceiver::WASGetAIBotInfo();
                    }})
        .OnError({this, [] { CEO::Instance()->ShutDown(); }});
}

// Needs the opponent's id from _TakeMatch. The caller adds its own handler for an error reply and
// sends the request; a network error is handled here through the virtual _CancelMatch, so a mode's
// override takes part.
WASPacketBase& NetControllerBase::_RivalProfileRequest()
{
    RadioStation::BattleStepChange(BattleStep::Was_GetUserInfo);
    return WAS_GET_BATTLE_USER_INFO::Create(
               {.battle_account_idx = BattleServerClient::Instance()->battleStartInfo.vs_user_id})
        .OnSuccess({this,
                    [this] {
                        // Stopped before the profile is announced, because a listener may arm the
                        // limit of the next step.
                        _CancelTimOutTimer();
                        RadioStation::EnemyDataLoaded();
                        WASServerReceiver::WASGetUserInfo();
                    }})
        .OnNetErrorInstead({this, [this] { _CancelMatch(NetErrorType::WAS_LOAD_OPPONENT_FAIL); }});
}

void NetControllerBase::_StoreStartLoad(int32_t userPlayerID, uint64_t RoomHost_UserID, const LoadingInfo& loading_info,
                                        const PlayerSpawnInfos& spawninfo, const WaveInfo& waveinfo)
{
    const Ref<NetworkRsvDataHolder> holder = NetworkRsvDataHolder::Instance();
    holder->battleUserPlayerId = userPlayerID;
    holder->battleHostUserId = RoomHost_UserID;
    holder->spawnInfos_New = spawninfo;
    holder->waveInfos_New = waveinfo;
    // The loading info lives in the owner and is dropped without one; the rest is kept in the
    // holder either way.
    if (OwnerManager)
        OwnerManager->loadingInfo = loading_info;
}

void NetControllerBase::_BeginLoading(int32_t userPlayerID, uint64_t RoomHost_UserID, const LoadingInfo& loading_info,
                                      const PlayerSpawnInfos& spawninfo, const WaveInfo& waveinfo)
{
    // Each step reads what the one before it left: the map is looked up by the stored loading
    // info, the wave players are listed by that map, and the loading page prepares the map's
    // picture.
    _StoreStartLoad(userPlayerID, RoomHost_UserID, loading_info, spawninfo, waveinfo);
    _SetMapInfo();
    _PreparePlayers();
    _StartLoading();
}

void NetControllerBase::_KeepStartParam(const std::optional<BattleStartParam>& battle_start_param)
{
    // A message without a parameter stores an empty pointer, so the value of an earlier start does
    // not stay behind.
    if (OwnerManager)
        OwnerManager->battle_start_param =
            battle_start_param ? Make<BattleStartParam>(*battle_start_param) : Shared<BattleStartParam>{};
}

int32_t NetControllerBase::_MyPlayerId()
{
    return BattlePlayerInfoHolder::Instance()->LocalPlayerId();
}

void NetControllerBase::_OpenStepDialogue()
{
    const Shared<MasterData::MasterStoryStepInfo>& step = ScenarioManager::Instance()->PlayStep();
    // Leaves before the time scale is touched, so a step without dialogue runs on undisturbed.
    if (!step || !MasterDataExtension::IsContainDialogue(*step))
        return;
    // Halts scaled time while the dialogue is up. The callback handed to the popup below restores
    // it, so a new return between the two would leave the game standing still.
    TimeManager::Instance()->SetTimeScale(0);
    Shared<StoryDialogueNode> node = CSVManager::Instance()->storyDialogueTable->GetDialogueNode(step->StoryDialogueID);
    if (!node)
        Debug::LogErrorFormat("Invalid Story Dialogue ID : {0}", step->StoryDialogueID);
    PopupManager::Open(kStoryDialoguePopup, node, {}, {this, [] { TimeManager::Instance()->ResetTimeScale(); }});
}
