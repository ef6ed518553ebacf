/*
 * Carries a friendly battle from the web API through the matchmaking server to the battle server,
 * then through the opponent's profile, the join, the loading and the end. The steps share the
 * base's single time-out timer, so arming one step's limit replaces the limit before it.
 * Req_WAS_Match has to come first, because it fetches the scene manager whose chat row index keys
 * the match request and the withdrawal. The participant runs the same chain and changes two
 * points: how it asks for the match and how it cancels.
 */
#include "battle/modes/friendly/net_controller_pvp_friend.h"

#include "battle/flow/battle_scene_manager_pvp.h"
#include "battle/flow/game_manager.h"
#include "battle/relay/battle_player_send_packet_handler.h"
#include "core/ceo.h"
#include "core/radio_station.h"
#include "engine/ui/localization.h"
#include "net/battle/battle_server_client.h"
#include "net/battle/matching_server_client.h"
#include "net/battle/matching_server_receiver.h"
#include "net/web/records/family_records.h"
#include "net/web/requests/battle_requests.h"
#include "net/web/requests/family_requests.h"
#include "net/web/was_server_receiver.h"
#include "social/chat/chat_server_client.h"
#include "ui/popup_manager.h"

using namespace ZantoPacket;

ENGINE_REGISTER(NetController_PVP_Friend)
ENGINE_REGISTER(NetController_PVP_Friend_Participant)

namespace {

constexpr const char* kLog = "[Friend]";

} // namespace

void NetController_PVP_Friend::OnActivate()
{
    _ListenForMatch({this, &NetController_PVP_Friend::Res_BS_StartLoad},
                    {this, &NetController_PVP_Friend::Res_BS_StartBattle});
    // These two handlers are not in the set that _ListenForMatch adds, but _StopListening in the
    // base removes them along with the rest.
    WASServerReceiver::RcvWASGetUserInfoDelegate.Add(this, &NetController_PVP_Friend::Res_WAS_GetUerInfo);
    BattleServerClient::Instance()->S2CStub().BattleEnd.Add(this, &NetController_PVP_Friend::Res_BS_BattleEnd);
}

// Gives 0 until Req_WAS_Match has stored the scene manager, so a withdrawal sent before that
// carries index 0.
uint64_t NetController_PVP_Friend::_MatchID() const
{
    return _battleSceneManager ? _battleSceneManager->info.matchID : 0;
}

uint32_t NetController_PVP_Friend::_MapID() const
{
    return _battleSceneManager ? _battleSceneManager->info.mapID : 0;
}

void NetController_PVP_Friend::Req_WAS_Match()
{
    _battleSceneManager = OwnerManager.As<BattleSceneManager_PVP_Friend>();
    CEO::Instance()->ReqDuel(true);
    _ArmTimeOut(_WAStimOutDuration, NetErrorType::WAS_MATCH_FAIL);
}

void NetController_PVP_Friend::Req_MS_Match()
{
    MatchingServerClient::Instance()->Req_FriendMatch(_MatchID());
    _ArmTimeOut(_TCPtimOutDuration, NetErrorType::MS_REGISTER_FAIL);
}

void NetController_PVP_Friend_Participant::Req_MS_Match()
{
    MatchingServerClient::Instance()->Req_AcceptFriendMatch(_MatchID());
    _ArmTimeOut(_TCPtimOutDuration, NetErrorType::MS_REGISTER_FAIL);
}

bool NetController_PVP_Friend::Res_MS_Match_Register()
{
    // Registration swaps the short request limit for the 150-second wait. The expiry goes to
    // _WaitRanOut, because a countdown given through EndWaitBy may have to end the wait instead.
    _ResetTimeOutTimer({this, &NetController_PVP_Friend::_WaitRanOut}, kWaitForOpponent);
    return true;
}

void NetController_PVP_Friend::_WaitRanOut()
{
    // With no countdown given, the expiry is an ordinary cancel that reports MS_MATCH_TIMOUT.
    if (!_countdownEnd) {
        _Cancel(NetErrorType::MS_MATCH_TIMOUT);
        return;
    }
    // The same expiry as the challenger's countdown, which withdraws the challenge once and shuts this flow down.
    _CancelTimOutTimer();
    _countdownEnd();
}

bool NetController_PVP_Friend::Res_MS_Match(uint64_t user_id, uint64_t vs_user_id, const std::string& room_id,
                                            int32_t type, const std::string& server_ip, int32_t server_port,
                                            int32_t code)
{
    // Any code but a completed match calls the virtual Req_MS_Match again, so a participant
    // accepts again where the challenger asks again, and the registration limit is armed anew.
    if (!_TakeMatchOrAskAgain(user_id, vs_user_id, room_id, type, server_ip, server_port, code))
        return true;
    // This may arm a connection limit, so the cancel has to come after it.
    Req_BS_Connect();
    // The battle server's connection runs without a time-out here.
    _CancelTimOutTimer();
    return true;
}

void NetController_PVP_Friend::Res_BS_Connect()
{
    Req_WAS_GetUerInfo();
}

void NetController_PVP_Friend::Req_WAS_GetUerInfo()
{
    Debug::Log(kLog, "Req_WAS_GetUerInfo");
    // The error handler names the base's _CancelMatch, which skips the overrides: no popup for
    // NONE and no withdrawal on the web API.
    _RivalProfileRequest()
        .OnSuccess({this, [] { Debug::Log(kLog, "Req_WAS_GetUerInfo userData recv"); }})
        .OnError({this, [this] { NetControllerBase::_CancelMatch(NetErrorType::NONE); }})
        .Send();
    // The success handler in _RivalProfileRequest stops this timer before it announces the
    // profile, so a limit armed in answer to the announcement is kept.
    _ArmTimeOut(_WAStimOutDuration, NetErrorType::WAS_LOAD_OPPONENT_FAIL);
}

void NetController_PVP_Friend::Res_WAS_GetUerInfo()
{
    CallAfter(kJoinDelay, &NetController_PVP_Friend::_Join);
    // With the profile in at 100 s, the join is due at 103 s; _JoinTimedOut compares against this
    // to tell a due join from an early expiry.
    _joinDueTime = Time::Now() + kJoinDelay;
    _ResetTimeOutTimer({this, &NetController_PVP_Friend::_JoinTimedOut}, kJoinDelay);
}

void NetController_PVP_Friend::_JoinTimedOut()
{
    // The join falls due with its time-out, and wins when both meet in one frame.
    if (IsCallPending(&NetController_PVP_Friend::_Join) && Time::Now() >= _joinDueTime) {
        // The pending call is dropped before joining by hand, or the join would go out twice.
        CancelCall(&NetController_PVP_Friend::_Join);
        _Join();
        return;
    }
    _CancelMatch(NetErrorType::BS_JOIN_TIMEOUT);
}

void NetController_PVP_Friend::_Join()
{
    // The join stops its own limit, and none is armed here for the loading that follows.
    _CancelTimOutTimer();
    RadioStation::BattleStepChange(BattleStep::BattleServer_Join);
    Req_BS_Join();
}

void NetController_PVP_Friend::Req_BS_Join()
{
    Debug::Log(kLog, "Req_BS_Join");
    BattleServerClient::Instance()->sendPacketHandler->SendJoin(
        {.map_id = static_cast<int32_t>(_MapID()), .game_mode = GameMode::PVP_FRIEND});
    _SendStartPvP(MatchingServerClient::Instance()->ai_battle);
}

bool NetController_PVP_Friend::Res_BS_StartLoad(engine::net::HostId, const engine::net::CallContext&,
                                                int32_t userPlayerID, uint64_t RoomHost_UserID,
                                                const LoadingInfo& loading_info, const PlayerSpawnInfos& spawninfo,
                                                const WaveInfo& waveinfo)
{
    Debug::Log(kLog, "Res_BS_StartLoad");
    _BeginLoading(userPlayerID, RoomHost_UserID, loading_info, spawninfo, waveinfo);
    // The rows are ready in time, since the loading started by _BeginLoading waits three seconds
    // before it asks for the page.
    _StartLoadingPlayerInfo(spawninfo);
    return true;
}

void NetController_PVP_Friend::Req_BS_Ready()
{
    Debug::Log(kLog, "Req_BS_Ready");
    BattleServerClient::Instance()->sendPacketHandler->SendReady();
}

bool NetController_PVP_Friend::Res_BS_StartBattle()
{
    CEO::Instance()->BattleStart();
    return true;
}

void NetController_PVP_Friend::Req_Was_EndMatch()
{
    // The owner is asked afresh instead of reading the stored manager, so the result does not
    // depend on Req_WAS_Match having run; the index is 0 without a friendly manager.
    const Ref<BattleSceneManager_PVP_Friend> friendly = OwnerManager.As<BattleSceneManager_PVP_Friend>();
    WAS_FAMILY_BATTLE_RESULT& request =
        WAS_FAMILY_BATTLE_RESULT::Create({.family_chat_idx = friendly ? friendly->info.matchID : 0});
    request.OnKey<MasterData::WASObject_FamilyChat>("family_chat", {this, &NetController_PVP_Friend::_RowChanged});
    _WithGameResult(request);
    request.Send();
}

void NetController_PVP_Friend::_RowChanged(const MasterData::WASObject_FamilyChat& row)
{
    ChatServerClient::Instance()->SendWASUpdateDone(row.family_chat_idx);
}

void NetController_PVP_Friend::_CancelMatch4WAS()
{
    WAS_FAMILY_BATTLE_REQUEST_CANCLE::Create({.family_chat_idx = _MatchID()})
        .OnKey<MasterData::WASObject_FamilyChat>("family_chat", {this, &NetController_PVP_Friend::_RowChanged})
        .Send();
}

void NetController_PVP_Friend::_CancelMatch(NetErrorType type, Callback<> callback)
{
    // A cancel with NONE withdraws the challenge too; the join time-out is the one type that
    // leaves it standing.
    if (type != NetErrorType::BS_JOIN_TIMEOUT)
        _CancelMatch4WAS();
    NetControllerBase::_CancelMatch(type, std::move(callback));
}

void NetController_PVP_Friend_Participant::_CancelMatch(NetErrorType type, Callback<> callback)
{
    // The closing steps of the base are repeated here, because calling the challenger's version
    // would withdraw the challenge. With NONE the callback is dropped uncalled.
    if (type != NetErrorType::NONE)
        PopupManager::InfoOK_Text(engine::Localize("Net_Error_{0}", EnumName(type)), std::move(callback));
    _CancelTimOutTimer();
    CEO::Instance()->ShutDown();
    RadioStation::MatchCanceled();
}
