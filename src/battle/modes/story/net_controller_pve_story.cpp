/*
 * Takes a story battle from the web match request through matchmaking, the web start request, the
 * battle server's join, loading and start to the web end request. Each step arms or stops the one
 * shared time-out, and the reply to one step sets off the next. The owner found in Req_WAS_Match
 * supplies the chapter, spot and step for every later request. After the battle, each answered
 * path has to release the result screen, at once or through the step's completion.
 */
#include "battle/modes/story/net_controller_pve_story.h"

#include "battle/flow/battle_scene_manager_pve.h"
#include "battle/flow/game_manager.h"
#include "battle/relay/battle_player_send_packet_handler.h"
#include "core/ceo.h"
#include "core/radio_station.h"
#include "modes/story/scenario_manager.h"
#include "net/battle/battle_server_client.h"
#include "net/battle/matching_server_client.h"
#include "net/battle/matching_server_receiver.h"
#include "net/battle/network_rsv_data_holder.h"
#include "net/web/records/battle_result.h"
#include "net/web/requests/battle_requests.h"
#include "net/web/was_server_receiver.h"
#include "tools/developer_skill_test.h"
#include "tutorials/tutorial_manager.h"

using namespace ZantoPacket;

ENGINE_REGISTER(NetController_PVE_Story)

void NetController_PVE_Story::OnActivate()
{
    _ListenForMatch({this, &NetController_PVE_Story::Res_BS_StartLoad},
                    {this, &NetController_PVE_Story::Res_BS_BattleStart});
    BT2C::Stub& stub = BattleServerClient::Instance()->S2CStub();
    // The shared listening leaves out these two messages, the end of the battle and its next wave,
    // so the flow adds them itself.
    stub.PVEEnd.Add(this, &NetController_PVE_Story::Res_BS_PVEEnd);
    stub.PVENewWave.Add(this, &NetController_PVE_Story::Res_BS_PVENewWave);
}

void NetController_PVE_Story::Req_WAS_Match()
{
    OwnerStoryManager = OwnerManager.As<BattleSceneManager_PVE_Story>();
    // The opened battle's own type wins; PVE_Story is the fallback when there is no story owner or
    // it holds no battleInfo.
    battleType = OwnerStoryManager && OwnerStoryManager->battleInfo ? OwnerStoryManager->battleInfo->PVEBattleType
                                                                    : BattleType::PVE_Story;
    CEO::Instance()->ReqDuel(false);
    // NONE means that 25 seconds of silence end the match without telling the player why.
    _ArmTimeOut(_WAStimOutDuration, NetErrorType::NONE);
}

void NetController_PVE_Story::Req_MS_Match()
{
    // This also runs again whenever a match reply has not made the match, and each run gives the
    // registration a fresh ten seconds.
    MatchingServerClient::Instance()->Req_Match();
    _ArmTimeOut(_TCPtimOutDuration, NetErrorType::MS_REGISTER_FAIL);
}

bool NetController_PVE_Story::Res_MS_Match_Register()
{
    // Registration ends the ten-second limit, so the wait for the match itself runs without it.
    _CancelTimOutTimer();
    return true;
}

bool NetController_PVE_Story::Res_MS_Match(uint64_t user_id, uint64_t vs_user_id, const std::string& room_id,
                                           int32_t type, const std::string& server_ip, int32_t server_port,
                                           int32_t code)
{
    // A reply without a match has already sent Req_MS_Match again and must not connect. For
    // example, if the first reply makes no match and the second does, the request goes out twice
    // and the connection is opened once. _ConnectTimesOut decides whether that connection is
    // timed.
    if (_TakeMatchOrAskAgain(user_id, vs_user_id, room_id, type, server_ip, server_port, code))
        Req_BS_Connect(_ConnectTimesOut());
    return true;
}

void NetController_PVE_Story::Res_BS_Connect()
{
    const TutorialID tutorial = TutorialManager::Instance()->PlayingTutorialID();
    if (tutorial == TutorialID::BATTLE_03 || tutorial == TutorialID::BATTLE_04)
        RadioStation::JackDataLoaded();
    // The join step is announced here, although the join itself waits for the web start request to
    // succeed.
    RadioStation::BattleStepChange(BattleStep::BattleServer_Join);
    Req_WAS_PVEStart();
}

PVE_Story_BattleInfo NetController_PVE_Story::_BattleInfo() const
{
    return OwnerStoryManager && OwnerStoryManager->battleInfo ? *OwnerStoryManager->battleInfo : PVE_Story_BattleInfo{};
}

void NetController_PVE_Story::Req_WAS_PVEStart()
{
    const PVE_Story_BattleInfo info = _BattleInfo();
    WAS_START_STORY_BATTLE::Create({.story_difficulty = info.difficulty,
                                    .story_chapter = info.chapter,
                                    .story_spot = info.spot,
                                    .story_step = info.step})
        .OnSuccess({this,
                    [this] {
                        // The web request's limit ends here; _SendPVEJoin arms another one for the
                        // battle server's answer.
                        _CancelTimOutTimer();
                        Req_BS_StroyJoin();
                    }})
        .OnError({this, [this] { _Cancel(NetErrorType::NONE); }})
        .OnNetErrorInstead({this, [this] { _Cancel(NetErrorType::WAS_LOAD_OPPONENT_FAIL); }})
        .Send();
    // A lost connection and 25 seconds without a reply give the same error, while a refusal
    // cancels with NONE.
    _ArmTimeOut(_WAStimOutDuration, NetErrorType::WAS_LOAD_OPPONENT_FAIL);
}

void NetController_PVE_Story::Req_BS_StroyJoin()
{
    // The step names a group of maps; the battle server picks one of them and names it in its start-loading word.
    _SendPVEJoin(static_cast<int32_t>(_BattleInfo().mapId));
}

void NetController_PVE_Story::_SendPVEJoin(int32_t mapId)
{
    const Ref<BattleServerClient> client = BattleServerClient::Instance();
    const BattleStartInfo& stored = client->battleStartInfo;
    // Only the room and the two user ids of the stored match go into the join; the other fields
    // keep their defaults.
    const BattleStartInfo info{.room_id = stored.room_id, .user_id = stored.user_id, .vs_user_id = stored.vs_user_id};
    const DeveloperSkillTest& settings = *DeveloperSkillTest::Instance();
    // The developer setting overrides the step's map. With mapId 7 passed in and a setting of 12,
    // the join names 12 if useMapId is on and 7 if it is off.
    const int32_t map = settings.useMapId ? settings.mapId : mapId;
    client->Proxy().Join(engine::net::HostId::Server, engine::net::Delivery::SecureReliable, info,
                         {.map_id = map, .game_mode = GameMode::PVE});
    _ArmJoinTimeOut();
}

bool NetController_PVE_Story::Res_BS_StartLoad(engine::net::HostId, const engine::net::CallContext&,
                                               int32_t userPlayerID, uint64_t RoomHost_UserID,
                                               const LoadingInfo& loading_info, const PlayerSpawnInfos& spawninfo,
                                               const WaveInfo& waveinfo)
{
    // The join is answered, so its time-out has to stop before loading begins; left running, it
    // could cancel the match while the scenes load.
    _CancelTimOutTimer();
    _BeginLoading(userPlayerID, RoomHost_UserID, loading_info, spawninfo, waveinfo);
    return true;
}

void NetController_PVE_Story::Req_BS_Ready()
{
    const Ref<BattleServerClient> client = BattleServerClient::Instance();
    // Cleared only now because the join still sends the stored value; from here the client's start
    // info names no opposing user.
    client->battleStartInfo.vs_user_id = 0;
    client->sendPacketHandler->SendPVEReady();
}

bool NetController_PVE_Story::Res_BS_BattleStart(engine::net::HostId, const engine::net::CallContext&,
                                                 const BattleStartInfo&,
                                                 const std::optional<BattleStartParam>& battle_start_param)
{
    // The parameters are stored first, so that the owner manager has them when the battle starts.
    // The dialogue comes last because it freezes a battle that is already under way.
    _KeepStartParam(battle_start_param);
    CEO::Instance()->BattleStart();
    _OpenStepDialogue();
    return true;
}

void NetController_PVE_Story::Req_Was_EndMatch()
{
    const PVE_Story_BattleInfo info = _BattleInfo();
    WAS_END_STORY_BATTLE& request = WAS_END_STORY_BATTLE::Create({.story_difficulty = info.difficulty,
                                                                  .story_chapter = info.chapter,
                                                                  .story_spot = info.spot,
                                                                  .story_step = info.step});
    // The holder gets its own copy of the result, which _OnStoryEnded reads back to tell a win
    // from a loss.
    request.OnKey<MasterData::BattleResult>("battle_result", {this, [](const MasterData::BattleResult& result) {
                                                                  NetworkRsvDataHolder::Instance()->battleResult =
                                                                      Make<MasterData::BattleResult>(result);
                                                              }});
    request.OnSuccess({this, &NetController_PVE_Story::_OnStoryEnded});
    // A refusal still releases the result screen, whereas a lost connection leaves the battle for
    // the lobby.
    request.OnError({this, &NetController_PVE_Story::_ResultIsIn});
    request.OnNetErrorInstead({this, &NetController_PVE_Story::_LeaveOnNetError});
    request.KeepUntilAnswered();
    request.Send();
}

void NetController_PVE_Story::_ResultIsIn()
{
    // Sets the flag that the result screen waits for. Any new way out of _OnStoryEnded has to
    // reach this too, directly or as a callback.
    GameManager::Instance()->recievedGameResult = true;
}

void NetController_PVE_Story::_OnStoryEnded()
{
    const Ref<ScenarioManager> story = ScenarioManager::Instance();
    const Shared<MasterData::BattleResult>& result = NetworkRsvDataHolder::Instance()->battleResult;
    // A reply that brought no result counts as a loss.
    story->PlayWin = result && result->IsWin();
    if (!story->PlayWin) {
        // A loss ends the story here and never asks for the step's completion.
        story->PlayStoryEnd();
        return _ResultIsIn();
    }
    // A replayed step, or one that the completion check turns down, has nothing to request, so the
    // win is shown as it stands.
    if (ScenarioManager::GetStoryReplayCheck() || !story->PlayStepCompleteCheck())
        return _ResultIsIn();
    // The completion's reply brings the spot's rewards into the result and lets the result screen go on. A request
    // that is not sent, because one is outstanding, or that the server refuses, brings nothing: the screen must not
    // wait for it.
    if (story->IsAlreadyRequestCompleteStep())
        return _ResultIsIn();
    const PVE_Story_BattleInfo info = _BattleInfo();
    // On this path alone the release is left to the completion request, which gets _ResultIsIn as
    // its callback.
    story->RequestCompleteStep(info.difficulty, info.chapter, info.spot, info.step, {},
                               {this, &NetController_PVE_Story::_ResultIsIn});
}
