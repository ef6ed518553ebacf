// The side of CEO that asks for battles, starts them and shuts them down.

#include "core/battle_link.h"
#include "core/ceo.h"
#include "core/radio_station.h"
#include "core/zanto_answer.h"
#include "core/zq_scene_manager.h"
#include "data/master/rows/battles.h"
#include "engine/base/random.h"
#include "net/battle/battle_server_client.h"
#include "net/battle/matching_server_client.h"
#include "net/protocol/battle_records.h"
#include "net/web/requests/battle_requests.h"
#include "net/web/requests/tutorial_requests.h"
#include "net/web/was_server_receiver.h"
#include "ui/popup_manager.h"

namespace {

// Match requests are spread over this span, so that players who finish a battle together do not meet again.
constexpr float kMinRequestDelay = 0.1f;
constexpr float kMaxRequestDelay = 3;

void LogStep(std::string_view step)
{
    ZantoAnswer::LogBattleFlow(step);
    Debug::Log(step);
}

} // namespace

// The battle client may not exist, so the pointer is tested before it is asked about a recovery.
void CEO::ShowFaiedToConnectToChatServer()
{
    const Ref<BattleServerClient> battle = BattleServerClient::Existing();
    if (battle && battle->IsRecovering())
        ShowLowNetworkSignal();
    else
        ShowAndRestart("Info_Msg_FailedToChatserver");
}

void CEO::_ListenToBattleServer()
{
    BattleServerClient::Instance()->S2CStub().DisconnectFromServer.Add(this, &CEO::BattleDisconnect);
}

// When called from StartLoading, the state is still Ready while StartBattleLoading is announced,
// and becomes Playing before this returns.
void CEO::LoadDuel(const Shared<MasterData::MasterMapInfo>& mapInfo)
{
    RadioStation::StartBattleLoading();
    if (mapInfo)
        zqSceneManager::Instance()->ChangeScene(SCENE_TYPE::SCENE_BATTLE, mapInfo->SceneName);
    else
        Debug::LogError("Can't find map : ");
    state = GlobalState::Playing;
}

// The state leaves Idle before the delay begins, so a second tap during the wait of 0.1 to 3 s is
// ignored instead of sending another request.
void CEO::ReqDuel(bool instant)
{
    if (state != GlobalState::Idle)
        return;
    state = GlobalState::Wating;
    if (instant)
        SendReqDuelPacket();
    else
        CallAfter(engine::Random::Range(kMinRequestDelay, kMaxRequestDelay), &CEO::SendReqDuelPacket);
}

// CancelCall stops a request that is still waiting to be sent, but not one already on its way. The
// reply therefore checks that the state is still Wating, as DisconnectServers sets it to Idle, and
// a late answer does not pull the player into a cancelled match.
void CEO::SendReqDuelPacket()
{
    const BattleType type = BattleLink::Get().battleType();
    const auto replyIfStillWanted = [this] {
        if (state == GlobalState::Wating)
            WASServerReceiver::WASMatchReply();
    };
    WAS_GET_MATCH_SERVER_INFO::Create()
        .OnSuccess({this, replyIfStillWanted})
        .OnError({this, &CEO::ShutDown})
        .OnNetErrorInstead({this, [this] { PopupManager::InfoOK("Info_Msg_UnstableServer", {this, &CEO::ShutDown}); }})
        .Send(type != BattleType::PVE_Sponsor && type != BattleType::PVE_Story);
}

// Shared by the table and tutorial battles, which differ only in the request type. There is no
// random delay here, and a network error asks for a restart where SendReqDuelPacket shuts the
// battle down.
template <class Request>
void CEO::_ReqSoloBattle()
{
    if (state != GlobalState::Idle)
        return;
    Request::Create()
        .OnSuccess({this, [] { WASServerReceiver::WASMatchReply(); }})
        .OnError({this, &CEO::ShutDown})
        .OnNetErrorInstead({this, [this] { ShowAndRestart("Info_Msg_UnstableServer"); }})
        .Send(true);
    state = GlobalState::Wating;
}

void CEO::ReqTableBattle()
{
    _ReqSoloBattle<WAS_GET_TABLE_BATTLE_MATCH_SERVER_INFO>();
}

void CEO::ReqTutorialBattle()
{
    _ReqSoloBattle<WAS_GET_TUTORIAL_BATTLE_MATCH_SERVER_INFO>();
}

bool CEO::StartLoading(int start_point, const Shared<MasterData::MasterMapInfo>& mapInfo)
{
    ZantoAnswer::LogBattleFlow("Load Start");
    startPoint = static_cast<int16_t>(start_point);
    state = GlobalState::Ready;
    LoadDuel(mapInfo);
    return true;
}

bool CEO::BattleStart()
{
    LogStep("Battle Start");
    RadioStation::DuelStart();
    return true;
}

bool CEO::BattleEnd(const Shared<ZantoPacket::BattleEndInfo>& data)
{
    LogStep("Battle End");
    RadioStation::DuelEnd(data);
    return true;
}

// A battle that has begun is ended with an empty BattleEndInfo, so listeners to DuelEnd still hear
// an end. Before that point, as in the wait for players, the loss is only logged.
bool CEO::BattleDisconnect()
{
    LogStep("Battle Disconnected");
    if (BattleLink::Get().BattleBegun())
        RadioStation::DuelEnd(Make<ZantoPacket::BattleEndInfo>());
    return true;
}

// Disconnecting first returns the state to Idle, so a new battle can be requested once the player
// is back in the lobby.
void CEO::ShutDown()
{
    Debug::Log("[END]", "[End] ShutDown");
    DisconnectServers();
    BattleLink::Get().ExitGame();
}

void CEO::WASFail()
{
    Debug::Log("[END]", "[End] WASFail");
    ShutDown();
}

// The pending call must be cancelled, because SendReqDuelPacket does not check the state and would
// still send its request. Idle is set before the connections close, so whatever reacts to the
// closing already finds no battle wanted.
void CEO::DisconnectServers()
{
    CancelCall(&CEO::SendReqDuelPacket);
    state = GlobalState::Idle;
    BattleServerClient::Instance()->Disconnect();
    MatchingServerClient::Instance()->Disconnect();
}

// Unlike ShutDown, this closes the battle's scene and manager instead of leaving through ExitGame.
void CEO::CancelBattle()
{
    DisconnectServers();
    BattleLink::Get().CloseBattle();
}
