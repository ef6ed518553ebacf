#include "net/battle/net_controller_base.h"

#include "battle/flow/game_manager.h"
#include "core/ceo.h"
#include "core/radio_station.h"
#include "core/time_manager.h"
#include "core/zq_scene_manager.h"
#include "data/master/master_data_extension.h"
#include "data/master/tables/csv_manager.h"
#include "data/master/tables/story_tables.h"
#include "modes/story/scenario_manager.h"
#include "modes/story/story_dialogue_node.h"
#include "net/battle/battle_player_send_packet_handler.h"
#include "net/battle/battle_server_client.h"
#include "net/battle/matching_server_client.h"
#include "net/battle/network_rsv_data_holder.h"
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
constexpr int32_t kMaxLoadingPercent = 99;
constexpr int32_t kLoadedPercent = 100;
constexpr const char* kLoadingPagePopup = "LoadingPagePopup";
constexpr const char* kStoryDialoguePopup = "StoryDialoguePopup";

} // namespace

void NetControllerBase::OnDestroy()
{
    _CancelTimOutTimer();
}

void NetControllerBase::Req_Cancel_MS_Match()
{
    MatchingServerClient::Instance()->Req_CancelMatchRequest();
}

bool NetControllerBase::Res_Cancel_MS_Match()
{
    _CancelMatch(NetErrorType::NONE);
    return true;
}

void NetControllerBase::Req_BS_Exit()
{
    BattleServerClient::Instance()->sendPacketHandler->SendExitBattle();
}

void NetControllerBase::_StartLoadingPlayerInfo(const PlayerSpawnInfos& spawninfo)
{
    // TODO(unbuilt): the loading page's rows, once LoadingPlayerInfo can add them.
}

void NetControllerBase::_ResetTimeOutTimer(Callback<> timeOutFunc, float duration)
{
    _CancelTimOutTimer();
    _timer.Init(duration);
    _timer.SetCallBack(std::move(timeOutFunc));
    _timer.StartTimer();
    CallEvery(0, kTimerTick, &NetControllerBase::UpdateTimer);
}

void NetControllerBase::_CancelTimOutTimer()
{
    _timer.ResetCallback();
    CancelCall(&NetControllerBase::UpdateTimer);
}

void NetControllerBase::UpdateTimer()
{
    _timer.UpdateSecond();
}

void NetControllerBase::_ArmTimeOut(float duration, NetErrorType onExpiry)
{
    _ResetTimeOutTimer({this, [this, onExpiry] { _CancelMatch(onExpiry); }}, duration);
}

void NetControllerBase::_CancelMatch(NetErrorType type, Callback<> callback)
{
    if (type != NetErrorType::NONE)
        PopupManager::InfoOK("Net_Error_" + EnumName(type), std::move(callback));
    _CancelTimOutTimer();
    CEO::Instance()->ShutDown();
    RadioStation::MatchCanceled();
}

void NetControllerBase::Req_Load_End()
{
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
    _AddEnemyWave(wave_info);
    // TODO(unbuilt): OwnerManager's battlePlayerController: AddInitPlayerInfos(wave_info), then StartWave().
    return true;
}

bool NetControllerBase::BattleEnd(const BattleEndInfo& battleEndInfo)
{
    // TODO(unbuilt): clear GameManager::recievedGameResult.
    Req_Was_EndMatch();
    CEO::Instance()->BattleEnd(Make<BattleEndInfo>(battleEndInfo));
    return true;
}

void NetControllerBase::_SetMapInfo()
{
    // TODO(unbuilt): the map of OwnerManager's loading info into its mapInfo, and its car path into the game manager.
}

void NetControllerBase::_PreparePlayers()
{
    _SetLocalHostData();
    _PrepareMyPlayer();
    _PrepareGamePlayers();
    _PrepareWavePlayer();
}

void NetControllerBase::_PrepareContextPlayers()
{
    _SetLocalHostData();
    _PrepareMyPlayer();
    _PrepareGamePlayers();
}

void NetControllerBase::_SetLocalHostData()
{
    // TODO(unbuilt): the local-host flags of both profiles from the room host.
}

void NetControllerBase::_PrepareMyPlayer()
{
    // TODO(unbuilt): the local player's record, queued in the player loader.
}

void NetControllerBase::_PrepareGamePlayers()
{
    // TODO(unbuilt): the other players' records, queued in the player loader.
}

void NetControllerBase::_PrepareWavePlayer()
{
    // TODO(unbuilt): the map's spawns, queued for later.
}

void NetControllerBase::_PrepareWaveInfoPlayer()
{
    // TODO(unbuilt): the first wave's spawns, queued for later.
}

void NetControllerBase::_AddPreLoadPlayer(uint32_t mapId)
{
    // TODO(unbuilt): the map's AI spawns, queued for later.
}

void NetControllerBase::_AddEnemyWave(const WaveInfo& wave)
{
    for (const SpawnInfo& spawn : wave.spawns)
        _PrepareSpawnPlayer(spawn.spawned_context_info);
}

void NetControllerBase::_PrepareSpawnPlayer(const SpawnedContextInfo& entry)
{
    // TODO(unbuilt): the spawn's record, queued to come in at once.
}

Shared<cPlayerInfo> NetControllerBase::_GetPlayerInfo(const SpawnedContextInfo& entry) const
{
    // TODO(unbuilt): the opponent's profile or the player table's row.
    return {};
}

void NetControllerBase::_SetHostAIData(cPlayerInfo& record) const
{
    // TODO(unbuilt): who runs the record's AI.
}

void NetControllerBase::_Queue(const SpawnedContextInfo& entry, const Shared<cPlayerInfo>& record, bool immediate,
                               bool withUnitIds)
{
    // TODO(unbuilt): a load request in the player loader.
}

void NetControllerBase::_StartLoading()
{
    StartRoutine(_StartLodingState(), "_StartLodingState");
}

Routine NetControllerBase::_StartLodingState()
{
    co_await engine::Seconds(kLoadingStartDelay);
    // TODO(unbuilt): the start point and the map of OwnerManager.
    CEO::Instance()->StartLoading(0, {});
    float prevProgress = -1;
    while (!PopupManager::IsOpendPopup(kLoadingPagePopup))
        co_await engine::NextFrame();
    const Ref<zqSceneManager> scenes = zqSceneManager::Instance();
    while (PopupManager::IsOpendPopup(kLoadingPagePopup)) {
        const int total = scenes->LoadingSceneTotalCount();
        // Nothing can be said of a load that counts no scenes.
        if (total >= 1) {
            const float progressRatio = 1.0f / static_cast<float>(total);
            const float currentProgress = scenes->LoadingSceneProgress() * progressRatio +
                                          progressRatio * static_cast<float>(scenes->LoadingSceneCurrentCount());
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

void NetControllerBase::_StoreMatch(uint64_t user_id, uint64_t vs_user_id, const std::string& room_id, int32_t type,
                                    const std::string& server_ip, int32_t server_port)
{
    const Ref<BattleServerClient> client = BattleServerClient::Instance();
    client->battleStartInfo.user_id = user_id;
    client->battleStartInfo.vs_user_id = vs_user_id;
    client->battleStartInfo.room_id = room_id;
    client->m_server_ip = server_ip;
    client->m_server_port = static_cast<uint16_t>(server_port);
    client->m_BattleType = static_cast<BattleType>(type);
}

void NetControllerBase::_StoreStartLoad(int32_t userPlayerID, uint64_t RoomHost_UserID, const LoadingInfo& loading_info,
                                        const PlayerSpawnInfos& spawninfo, const WaveInfo& waveinfo)
{
    const Ref<NetworkRsvDataHolder> holder = NetworkRsvDataHolder::Instance();
    holder->battleUserPlayerId = userPlayerID;
    holder->battleHostUserId = RoomHost_UserID;
    holder->spawnInfos_New = spawninfo;
    holder->waveInfos_New = waveinfo;
    // TODO(unbuilt): OwnerManager's loadingInfo = loading_info.
}

int32_t NetControllerBase::_MyPlayerId()
{
    // TODO(unbuilt): BattlePlayerInfoHolder's localUserIds.
    return NetworkRsvDataHolder::Instance()->battleUserPlayerId;
}

void NetControllerBase::_OpenStepDialogue()
{
    const Shared<MasterData::MasterStoryStepInfo>& step = ScenarioManager::Instance()->PlayStep();
    if (!step || !MasterDataExtension::IsContainDialogue(*step))
        return;
    TimeManager::Instance()->SetTimeScale(0);
    Shared<StoryDialogueNode> node = CSVManager::Instance()->storyDialogueTable->GetDialogueNode(step->StoryDialogueID);
    if (!node)
        Debug::LogErrorFormat("Invalid Story Dialogue ID : {0}", step->StoryDialogueID);
    PopupManager::Open(kStoryDialoguePopup, node, {}, {this, [] { TimeManager::Instance()->ResetTimeScale(); }});
}
