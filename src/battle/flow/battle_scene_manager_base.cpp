#include "battle/flow/battle_scene_manager_base.h"

#include "battle/flow/battle_player_controller.h"
#include "battle/flow/battle_player_manager.h"
#include "battle/flow/game_manager.h"
#include "battle/flow/player.h"
#include "core/ceo.h"
#include "core/object_pool.h"
#include "core/radio_station.h"
#include "core/time_manager.h"
#include "core/zq_scene_manager.h"
#include "data/assets/zanto_player_prefs.h"
#include "data/master/rows/battles.h"
#include "net/battle/net_controller_base.h"
#include "platform/zanto_answer.h"
#include "scenes/tutorial/tutorial_manager.h"

ENGINE_REGISTER(BattleSceneManagerBase)

namespace {

constexpr float kSlowMotionScale = 0.2f;
constexpr float kSlowMotionEase = 0.5f;
constexpr std::string_view kPlayedCountKey = "PvP_Played_Count";

void LogStep(std::string_view message)
{
    Debug::Log("[LoadEnd]", message);
}

} // namespace

BattleSceneManagerBase::BattleSceneManagerBase() : battlePlayerController(Make<BattlePlayerController>()) {}

void BattleSceneManagerBase::OnActivate()
{
    LogStep("BattleSceneManagerBase.OnEnable()");
    RadioStation::OnDuelLoadStart.Add(this, &BattleSceneManagerBase::OnLoadStart_Battle);
    RadioStation::OnDuelLoaded.Add(this, &BattleSceneManagerBase::OnLoaded_Battle);
    RadioStation::OnDuelLoadEnd.Add(this, &BattleSceneManagerBase::OnLoadEnd_Battle);
    RadioStation::OnDuelStart.Add(this, &BattleSceneManagerBase::StartBattleHandler);
    RadioStation::OnDuelEnd.Add(this, &BattleSceneManagerBase::OnEnd_Battle);
}

void BattleSceneManagerBase::OnDeactivate()
{
    LogStep("BattleSceneManagerBase.OnDisable()");
    RadioStation::OnDuelLoadStart.Remove(this, &BattleSceneManagerBase::OnLoadStart_Battle);
    RadioStation::OnDuelLoaded.Remove(this, &BattleSceneManagerBase::OnLoaded_Battle);
    RadioStation::OnDuelLoadEnd.Remove(this, &BattleSceneManagerBase::OnLoadEnd_Battle);
    RadioStation::OnDuelStart.Remove(this, &BattleSceneManagerBase::StartBattleHandler);
    RadioStation::OnDuelEnd.Remove(this, &BattleSceneManagerBase::OnEnd_Battle);
}

void BattleSceneManagerBase::Init(const Any& /*sendData*/)
{
    // TODO(unbuilt): the local player's UserInputController on a child object, as battleShooterContoller.
}

void BattleSceneManagerBase::OnLoadStart_Battle()
{
    _loaded = false;
    CEO::Instance()->ActivateSystemAsset(true);
    // TODO(unbuilt): BattleParticleManager::Prepare.
    _PrepareCutsceneData();
}

void BattleSceneManagerBase::_PrepareCutsceneData()
{
    // TODO(unbuilt): BattleCutSceneFSM::CreateBattleCutSceneFSM and CreateFsm(mapInfo) when mapInfo is set.
}

void BattleSceneManagerBase::OnLoaded_Battle()
{
    const Ref<BattlePlayerManager> registry = BattlePlayerManager::Instance();
    registry->PreparePlayersFromLoader();
    registry->OnReady();
    registry->OnStart();
    _PrepareCutSceneCamera();
    // TODO(unbuilt): the HUD's and the input controller's OnLoaded_Battle.
}

void BattleSceneManagerBase::_PrepareCutSceneCamera()
{
    _cameraPlayer = BattlePlayerManager::Instance()->GetMyPlayer();
    // TODO(unbuilt): the camera manager follows _cameraPlayer's camera position.
}

void BattleSceneManagerBase::OnLoadEnd_Battle()
{
    LogStep("BattleSceneManagerBase._LoadedEndStep()");
    StartRoutine(_LoadedEndStep(), "_LoadedEndStep");
}

Routine BattleSceneManagerBase::_LoadedEndStep()
{
    const Ref<ZANTO::Player> user = BattlePlayerManager::Instance()->GetUserPlayer();
    if (!user)
        LogStep("player is null");
    // TODO(unbuilt): the input controller takes the user's main shooter; the map's music unless a tutorial plays;
    // the HUD's OnLoadEnd_Battle; the intro cut-scene with the user and any enemy.
    ZantoAnswer::LogBattleFlow("Load End");
    CEO::Instance()->SetMultiTouch(true);
    _loaded = true;
    co_await engine::NextFrame();
    zqSceneManager::Instance()->EnableLoadingObject(false);
}

void BattleSceneManagerBase::StartBattle()
{
    StartRoutine(_StartRoutine(), "_StartRoutine");
}

Routine BattleSceneManagerBase::_StartRoutine()
{
    co_await OnStart_Battle();
    co_await OnStartAfter_Battle();
}

Routine BattleSceneManagerBase::OnStart_Battle()
{
    GameManager::Instance()->OnStart_Battle();
    co_await engine::NextFrame();
}

Routine BattleSceneManagerBase::OnStartAfter_Battle()
{
    GameManager::Instance()->OnStartAfter_Battle();
    // TODO(unbuilt): the HUD's start-after routine.
    BattlePlayerManager::Instance()->OnStartBattle();
    // TODO(unbuilt): the input controller's OnStart_Battle.
    battleState = BattleState::Duel;
    if (battle_start_param && battle_start_param->is_time_limited) {
        // TODO(unbuilt): the HUD timer's end calls _CheckEndGame; the timer starts with battle_time seconds.
    }
    // TODO(unbuilt): the ear-sound controller listens at the user's main shooter's head.
    ZantoPlayerPrefs::SetInt(kPlayedCountKey, ZantoPlayerPrefs::GetInt(kPlayedCountKey, 0) + 1);
    // TODO(unbuilt): the "play" cut-scene.
    co_await engine::NextFrame();
}

void BattleSceneManagerBase::ReadyToGo()
{
    battleState = BattleState::EndIntro;
    netController->Req_BS_Ready();
}

void BattleSceneManagerBase::SendLoadEnd()
{
    netController->Req_Load_End();
}

bool BattleSceneManagerBase::IsReady() const
{
    return battleState == BattleState::Wating || battleState == BattleState::EndIntro ||
           battleState == BattleState::Ready;
}

void BattleSceneManagerBase::SendEndPacket()
{
    GameManager::Instance()->recievedGameResult = false;
    _endPacketSent = true;
    netController->Req_Was_EndMatch();
}

void BattleSceneManagerBase::OnEnd_Battle(const Shared<ZantoPacket::BattleEndInfo>& /*data*/)
{
    // An end that the server's end message did not bring (a lost connection) has sent no end request yet, and the
    // result screen waits for its answer.
    if (!_endPacketSent && netController)
        SendEndPacket();
    BattlePlayerManager::Instance()->OnEndBattle();
    // TODO(unbuilt): the input controller's OnEnd_Battle.
}

void BattleSceneManagerBase::EndBattle(const Shared<ZantoPacket::BattleEndInfo>& data)
{
    if (battleState != BattleState::End)
        StartRoutine(_EndBattleStartRoutine(data), "_EndBattleStartRoutine");
}

Routine BattleSceneManagerBase::_EndBattleStartRoutine(Shared<ZantoPacket::BattleEndInfo> data)
{
    while (!_loaded)
        co_await engine::NextFrame();
    battleState = BattleState::End;
    // TODO(unbuilt): stop every car path.
    _battleResultInfo = data;
    const Ref<BattlePlayerManager> registry = BattlePlayerManager::Instance();
    const Ref<ZANTO::Player> user = registry->GetUserPlayer();
    const Ref<ZANTO::Player> enemy = registry->GetAnyEnemyPlayer(true);
    if (!user) {
        OnEndCutscene();
        co_return;
    }
    user->EnableAI(false);
    if (enemy)
        enemy->EnableAI(false);
    co_await engine::NextFrame();
    const int32_t winner = _battleResultInfo ? _battleResultInfo->winner_team_id : 0;
    _userwin = user->playerInfo->playerData->teamNum == winner;
    // TODO(unbuilt): the end cut-scene by EndState; until it exists the result follows at once.
    OnEndCutscene();
}

void BattleSceneManagerBase::OnEndCutscene()
{
    OnResult_Battle();
}

void BattleSceneManagerBase::OnResult_Battle()
{
    // TODO(unbuilt): the HUD's OnEnd_Battle.
}

void BattleSceneManagerBase::_CheckEndGame()
{
    // TODO(unbuilt): clear the HUD timer's end callback.
    const auto friendly = BattlePlayerManager::Instance()->GetAnyPlayer(BATTLE_TEAM::FRIENDLY, true, 0);
    if (friendly) {
        // TODO(unbuilt): BattlePlayerSendPacketHandler::SendCheckTimeUp with the friendly player's id.
    }
}

void BattleSceneManagerBase::_ResetAndStop()
{
    TimeManager::Instance()->ResetTime();
    CEO::Instance()->SetMultiTouch(false);
    TimeManager::Instance()->ResetTimeScale();
    CancelAllCalls();
    StopAllRoutines();
    SetEnabled(false);
}

void BattleSceneManagerBase::ExitGameToLobby(GAME_ZONE_TYPE zone)
{
    CEO::Instance()->ActivateSystemAsset(false);
    _ResetAndStop();
    const Ref<CEO> ceo = CEO::Instance();
    ceo->OnQuitDuel();
    ceo->LoadAgitScenes(zone);
}

void BattleSceneManagerBase::ExitGameToLogin()
{
    TimeManager::Instance()->ResetTime();
    CEO::Instance()->SetMultiTouch(false);
    // TODO(unbuilt): HPGaugeManager::Clear.
    zqObjectPoolManager::Instance()->ClearAll();
    GameManager::Instance()->ClearBattleData();
    BattlePlayerManager::Instance()->OnQuitBattle();
    TimeManager::Instance()->ResetTimeScale();
    CancelAllCalls();
    StopAllRoutines();
    SetEnabled(false);
    const Ref<CEO> ceo = CEO::Instance();
    ceo->OnQuitDuel();
    ceo->LoadLoginScene();
}

Routine BattleSceneManagerBase::_Routine_GameEndTimeScale(float duration, float showResultTime)
{
    TimeManager::Instance()->SetTimeScale(kSlowMotionScale, kSlowMotionEase);
    co_await engine::Seconds(duration);
    TimeManager::Instance()->ResetTimeScale();
    co_await engine::Seconds(std::max(0.0f, showResultTime - duration));
    OnResult_Battle();
}
