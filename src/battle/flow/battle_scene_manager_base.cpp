/*
 * Carries one battle from loading to its result as a chain of steps, each set off by an event on
 * `RadioStation` or by the step before it. Loading readies the players, camera, pools and intro,
 * the start routines run the count-down and switch the duel on, and the end routine works out the
 * winner and plays the end cut-scene before the result. The steps share three pieces of state:
 * `battleState` stops a start that an end has overtaken, `_loaded` holds an end back until loading
 * is done, and `_endPacketSent` tells whether the end request has gone out. The exits at the
 * bottom stop the timed calls and routines before another scene loads.
 */
#include "battle/flow/battle_scene_manager_base.h"

#include "battle/effects/battle_particle_manager.h"
#include "battle/flow/item_manager.h"
#include "battle/sound/battle_ear_sound_controller.h"
#include "battle/units/zanto_animators.h"

#include "battle/ai/track/car_path_manager.h"
#include "battle/ai/track/car_path_runner.h"
#include "battle/camera/in_game_camera_manager.h"
#include "battle/flow/game_manager.h"
#include "battle/hud/gauges/hp_gauge.h"
#include "battle/hud/in_game_ui.h"
#include "battle/hud/input/user_input_controller.h"
#include "battle/hud/pve/pve_ui_controller.h"
#include "battle/hud/pve/timer_ui.h"
#include "battle/modes/net_controller_base.h"
#include "battle/relay/battle_player_send_packet_handler.h"
#include "battle/roster/battle_player_controller.h"
#include "battle/roster/battle_player_manager.h"
#include "battle/roster/player.h"
#include "battle/units/battle_smart_object.h"
#include "battle/units/shooters/shooter_base.h"
#include "core/ceo.h"
#include "core/object_pool.h"
#include "core/radio_station.h"
#include "core/time_manager.h"
#include "core/zanto_answer.h"
#include "core/zq_scene_manager.h"
#include "cutscenes/battle_cut_scene_fsm.h"
#include "data/assets/zanto_player_prefs.h"
#include "data/master/defs/defs_battle.h"
#include "data/master/rows/battles.h"
#include "engine/base/spare_blocks.h"
#include "net/battle/battle_packet_data.h"
#include "net/battle/battle_server_client.h"
#include "presentation/sound/bgm_manager.h"
#include "presentation/sound/sound_manager.h"
#include "tutorials/tutorial_manager.h"
#include "ui/popup_manager.h"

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
    // The handlers are virtual, so a mode's override is what the event reaches. Each one added
    // here needs its matching removal in `OnDeactivate`.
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
    // The other steps check this controller for null, so a battle whose mode skips this `Init`
    // still runs, just without player input.
    battleShooterContoller =
        SceneObject::Create("UserInputController", GetObject())->AddComponent<UserInputController>();
}

void BattleSceneManagerBase::OnLoadStart_Battle()
{
    // `_EndBattleStartRoutine` waits on this flag, so an end that arrives during loading is held
    // until `_LoadedEndStep` sets it.
    _loaded = false;
    CEO::Instance()->ActivateSystemAsset(true);
    BattleParticleManager::Instance()->Prepare();
    _PrepareCutsceneData();
}

void BattleSceneManagerBase::_PrepareCutsceneData()
{
    // Without a map `_cutSceneFsm` stays empty, and the later steps take their branches without
    // cut-scenes: the intro is skipped and the result follows the end directly.
    if (!mapInfo)
        return;
    _cutSceneFsm = BattleCutSceneFSM::CreateBattleCutSceneFSM();
    _cutSceneFsm->GetObject().SetParent(GetObject());
    _cutSceneFsm->CreateFsm(mapInfo);
}

void BattleSceneManagerBase::OnLoaded_Battle()
{
    const Ref<BattlePlayerManager> registry = BattlePlayerManager::Instance();
    // The players have to be prepared first: the camera set-up below asks the registry for the
    // local player.
    registry->PreparePlayersFromLoader();
    registry->OnReady();
    registry->OnStart();
    _PrepareCutSceneCamera();
    if (inGameUI)
        inGameUI->OnLoaded_Battle();
    if (battleShooterContoller)
        battleShooterContoller->OnLoaded_Battle();
}

void BattleSceneManagerBase::_PrepareEarSound(const Ref<ZANTO::Player>& user) const
{
    // The enemies' shots are heard passing the user's main shooter's head.
    const Ref<ShooterBase> shooter = user ? user->GetMainShooter() : nullptr;
    // The sound needs a place to listen from, so without a shooter and its animator nothing is
    // prepared. A missing head bone alone is no obstacle, as the shooter's own object stands in
    // for it.
    if (!earSoundController || !shooter || !shooter->zantoAnimator)
        return;
    const Ref<SceneObject> head = shooter->zantoAnimator->headBone;
    earSoundController->Prepare(head ? head : Ref<SceneObject>{shooter->GetObject()});
}

void BattleSceneManagerBase::_PrepareCutSceneCamera()
{
    // The camera follows a transform that belongs to the player, so a player without one leaves
    // the camera's target as it was.
    _cameraPlayer = BattlePlayerManager::Instance()->GetMyPlayer();
    const Ref<InGameCameraManager> camera = GameManager::Instance()->cameraManager;
    if (camera && _cameraPlayer && _cameraPlayer->cameraPostionTransform)
        camera->SetMainCameraFollowingTarget(_cameraPlayer->cameraPostionTransform);
}

void BattleSceneManagerBase::OnLoadEnd_Battle()
{
    LogStep("BattleSceneManagerBase._LoadedEndStep()");
    ItemManager::Instance()->ReadyBattleObjectEffectPools();
    ItemManager::Instance()->ReadySkillPools();
    ItemManager::Instance()->ReadyStatusEffectPools();
    BattlePlayerManager::Instance()->ReadyStatusEffectInfos();
    // What the first throw and the first relay would otherwise make in the middle of the duel.
    BattleSmartObjectManager::Instance();
    BattlePacketFactory::DescribeAll();
    // The last step is a routine because it has to let a frame pass before it takes the loading
    // screen away.
    StartRoutine(_LoadedEndStep(), "_LoadedEndStep");
}

Routine BattleSceneManagerBase::_LoadedEndStep()
{
    const Ref<BattlePlayerManager> registry = BattlePlayerManager::Instance();
    const Ref<ZANTO::Player> user = registry->GetUserPlayer();
    // A missing user is only logged. Loading still has to finish, or `_loaded` would stay false
    // and an end would wait forever.
    if (!user)
        LogStep("player is null");
    if (battleShooterContoller && user)
        battleShooterContoller->SetControlledShooter(user->GetMainShooter(), false);
    // While a tutorial is playing, the map's own music is not started from here.
    if (!TutorialManager::Instance()->isPlaying() && mapInfo)
        SoundManager::Instance()->BGM->PlayMapBGM(mapInfo->BGM_TBGM_Name);
    if (inGameUI)
        inGameUI->OnLoadEnd_Battle();
    if (_ShowsTuning())
        PopupManager::Open("BattleOptionPopup");
    // Exactly one of these three branches runs: the start cut-scene, the camera's intro end, or
    // readiness reported directly.
    if (_cutSceneFsm)
        _cutSceneFsm->PlayStartCutscene(user, registry->GetAnyEnemyPlayer(false));
    else if (const Ref<InGameCameraManager> camera = GameManager::Instance()->cameraManager)
        camera->EndIntro();
    else
        ReadyToGo(); // Nothing else would ready a battle without cut-scenes or cameras.
    ZantoAnswer::LogBattleFlow("Load End");
    CEO::Instance()->SetMultiTouch(true);
    // From here on a waiting `_EndBattleStartRoutine` can go ahead. The loading screen stays for
    // one more frame, which gives the battle a frame to run behind it.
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
    // A battle that ended before its count-down, or during it, goes on to its result alone: its HUD, its crews and
    // its clock never start, and it stays ended.
    if (battleState == BattleState::End)
        co_return;
    // The state is checked again after this wait because the battle can end while the mode's start
    // routine is suspended.
    co_await OnStart_Battle();
    if (battleState == BattleState::End)
        co_return;
    co_await OnStartAfter_Battle();
}

Routine BattleSceneManagerBase::OnStart_Battle()
{
    GameManager::Instance()->OnStart_Battle();
    co_await engine::NextFrame();
}

Routine BattleSceneManagerBase::_StartWithCountDown()
{
    // The qualified name calls the base's version itself. A plain call would go to the mode's
    // override, and an override that awaits this helper would then call itself without end.
    co_await BattleSceneManagerBase::OnStart_Battle();
    // Ended meanwhile, it has no count-down to play.
    if (battleState == BattleState::End)
        co_return;
    // `GameUpdate` adds every frame's time to this clock, so it starts at the count-down and
    // already holds the count-down's length when the duel begins.
    timer = 0;
    battleState = BattleState::Ready;
    if (inGameUI)
        co_await inGameUI->OnStart_Battle();
}

void BattleSceneManagerBase::_SetAI()
{
    BattlePlayerManager::Instance()->SetAllAI();
}

void BattleSceneManagerBase::_StartAI()
{
    BattlePlayerManager::Instance()->StartAllAI();
}

Routine BattleSceneManagerBase::OnStartAfter_Battle()
{
    GameManager::Instance()->OnStartAfter_Battle();
    if (inGameUI)
        co_await inGameUI->OnStartAfter_Battle();
    const Ref<BattlePlayerManager> registry = BattlePlayerManager::Instance();
    registry->OnStartBattle();
    if (battleShooterContoller)
        battleShooterContoller->OnStart_Battle();
    // `IsReady` turns false with this state. It is set only after the HUD's start has been awaited
    // and the players and input have been told.
    battleState = BattleState::Duel;
    // Blocks at hand for the references, routines and short lists that the duel's shots, strikes and effects make
    // as they come, once the intro and the count-down have taken theirs.
    constexpr size_t kSpareBlocks = 512;
    constexpr size_t kLargestSpare = 128;
    engine::KeepSpareBlocks(kSpareBlocks, kLargestSpare);
    if (battle_start_param && battle_start_param->is_time_limited && inGameUI && inGameUI->pveController) {
        // The handler is in place before the timer starts, so that the time-up cannot pass
        // unheard.
        inGameUI->pveController->timerUI->OnEndTime = {this, &BattleSceneManagerBase::_CheckEndGame};
        inGameUI->pveController->StartTimer(battle_start_param->battle_time);
    }
    _PrepareEarSound(registry->GetUserPlayer());
    // With nothing stored the default of 0 makes the first duel write 1. The count goes up for
    // each mode that runs this step, and not for a battle that `_StartRoutine` stopped earlier.
    ZantoPlayerPrefs::SetInt(kPlayedCountKey, ZantoPlayerPrefs::GetInt(kPlayedCountKey, 0) + 1);
    if (_cutSceneFsm)
        _cutSceneFsm->PlayPlayCutscene(registry->GetUserPlayer(), registry->GetAnyEnemyPlayer(false));
    co_await engine::NextFrame();
}

void BattleSceneManagerBase::ReadyToGo()
{
    // The state changes before the request goes out, so whatever the request brings about already
    // finds `IsReady` true. `netController` must have been made by then.
    battleState = BattleState::EndIntro;
    netController->Req_BS_Ready();
}

void BattleSceneManagerBase::SendLoadEnd()
{
    netController->Req_Load_End();
}

bool BattleSceneManagerBase::IsReady() const
{
    // This holds from the wait through the end of the intro to the count-down. It is false in the
    // duel and after the end.
    return battleState == BattleState::Wating || battleState == BattleState::EndIntro ||
           battleState == BattleState::Ready;
}

void BattleSceneManagerBase::SendEndPacket()
{
    // The flag is cleared before the request is sent. Clearing it afterwards could wipe out an
    // answer that had already come in, and the result screen waits for that answer.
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
    if (battleShooterContoller)
        battleShooterContoller->OnEnd_Battle();
}

void BattleSceneManagerBase::EndBattle(const Shared<ZantoPacket::BattleEndInfo>& data)
{
    // Once the routine has set `End`, further calls do nothing.
    if (battleState != BattleState::End)
        StartRoutine(_EndBattleStartRoutine(data), "_EndBattleStartRoutine");
}

// The data is taken by value because the routine outlives the call that starts it; a reference
// could dangle once the routine resumes after a wait.
Routine BattleSceneManagerBase::_EndBattleStartRoutine(Shared<ZantoPacket::BattleEndInfo> data)
{
    while (!_loaded)
        co_await engine::NextFrame();
    // This is what makes `_StartRoutine` give up at its next check. It comes before the count-down
    // is stopped, so a start routine that resumes from it sees the end.
    battleState = BattleState::End;
    if (inGameUI)
        inGameUI->StopCountDown();
    if (carPathManager)
        carPathManager->PathEnable(false);
    _battleResultInfo = data;
    const Ref<BattlePlayerManager> registry = BattlePlayerManager::Instance();
    const Ref<ZANTO::Player> user = registry->GetUserPlayer();
    const Ref<ZANTO::Player> enemy = registry->GetAnyEnemyPlayer(true);
    // With no user there is no side to judge, so the result follows without a winner or an end
    // cut-scene.
    if (!user) {
        OnEndCutscene();
        co_return;
    }
    user->EnableAI(false);
    if (enemy)
        enemy->EnableAI(false);
    co_await engine::NextFrame();
    // Without result data the winner is team 0. With a `winner_team_id` of 1 and a user in team 1,
    // `_userwin` is true, the user is the winner and the enemy the loser; a user in team 2 would
    // swap the two.
    const int32_t winner = _battleResultInfo ? _battleResultInfo->winner_team_id : 0;
    _userwin = user->playerInfo->playerData->teamNum == winner;
    const Ref<ZANTO::Player> lastDead = registry->deadPlayer;
    Ref<ZANTO::Player> winnerPlayer = _userwin ? user : enemy;
    Ref<ZANTO::Player> loserPlayer = _userwin ? enemy : user;
    ZANTO::BATTLE_END_TYPE endType = ZANTO::BATTLE_END_TYPE::NONE;
    // Missing result data counts as state 0, an ordinary win or loss.
    switch (_battleResultInfo ? static_cast<int>(_battleResultInfo->EndState) : 0) {
    case 0:
        // The registry's dead player replaces the loser chosen above, so with several players on a
        // side the cut-scene gets the one recorded as fallen. The winner stays as chosen.
        if (lastDead)
            loserPlayer = lastDead;
        endType = _userwin ? ZANTO::BATTLE_END_TYPE::WIN : ZANTO::BATTLE_END_TYPE::LOSE;
        break;
    case 1:
        endType = ZANTO::BATTLE_END_TYPE::RUNAWAY;
        // The other side left: without a word the win would come out of nowhere.
        if (_userwin && loserPlayer)
            PopupManager::Open("OppRetreatPopup", Any{Ref<SceneObject>{loserPlayer->GetObject()}});
        break;
    case 2: endType = ZANTO::BATTLE_END_TYPE::DISCONNECT_DELAY; break;
    // An unknown state leaves `endType` at `NONE`, which skips the cut-scene below but still leads
    // to the result.
    default: Debug::LogError("Invalid battleResult!"); break;
    }
    if (endType != ZANTO::BATTLE_END_TYPE::NONE && _cutSceneFsm) {
        // Heard before it plays, as a map without an end graph reports the end at once.
        _cutSceneFsm->endCallBack_EndFsm.Add(this, &BattleSceneManagerBase::OnEndCutscene);
        _cutSceneFsm->PlayEndCutscene(_battleResultInfo, winnerPlayer, loserPlayer, endType);
    } else {
        // Without an end cut-scene to wait for, the result follows at once.
        OnEndCutscene();
    }
    // Either player can be empty in this routine, but the user was checked above, so only the
    // shooter needs a test here. The log takes 1 for a win and 0 for anything else.
    if (const Ref<ShooterBase> shooter = user->GetMainShooter())
        shooter->battleLog.battle_result = _userwin ? 1 : 0;
}

void BattleSceneManagerBase::OnEndCutscene()
{
    // The handler is taken off before the result is shown, so a second report from the cut-scene
    // cannot show it again. The routine also calls this directly when no cut-scene plays.
    if (_cutSceneFsm)
        _cutSceneFsm->endCallBack_EndFsm.Remove(this, &BattleSceneManagerBase::OnEndCutscene);
    OnResult_Battle();
}

bool BattleSceneManagerBase::_ShowsTuning()
{
    // A battle put together without the screens, as in a test, has no popups to show it on.
    const Ref<CEO> ceo = CEO::Instance();
    return ceo->debugMode && ceo->popupManager;
}

void BattleSceneManagerBase::OnResult_Battle()
{
    if (inGameUI)
        inGameUI->OnEnd_Battle();
    if (_ShowsTuning())
        PopupManager::Close("BattleOptionPopup");
}

void BattleSceneManagerBase::_CheckEndGame()
{
    // Taking the handler off keeps the same time-up from being reported twice.
    if (inGameUI && inGameUI->pveController)
        inGameUI->pveController->timerUI->OnEndTime = nullptr;
    // This only reports the time-up under a friendly player's id and leaves `battleState` alone;
    // the end arrives separately through `EndBattle`. With no friendly player found, nothing is
    // sent.
    const auto friendly = BattlePlayerManager::Instance()->GetAnyPlayer(BATTLE_TEAM::FRIENDLY, true, 0);
    if (friendly)
        BattleServerClient::Instance()->sendPacketHandler->SendCheckTimeUp(friendly->playerInfo->playerData->player_id);
}

void BattleSceneManagerBase::_PlaceCarsFromStartDirection(bool controlledFirst, bool keepPlacedEnemies)
{
    if (!carPathManager) {
        Debug::LogError("SetCarPosition: the battle scene has no car path manager");
        return;
    }
    // Without a map the start counts as not in front, which gives zone 1 and leaves the camera
    // unturned.
    const bool front = mapInfo && mapInfo->StartDirectionType() == ZANTO::MAP_START_DIRECTION::FRONT;
    const TrackPositionZone::Zone zone = front ? -1 : 1;
    const Ref<BattlePlayerManager> registry = BattlePlayerManager::Instance();
    std::vector<Ref<ZANTO::Player>> side = registry->GetPlayers(BATTLE_TEAM::FRIENDLY, false);
    // The stable partition moves controlled players forward and keeps the order otherwise. From A,
    // B and C with B controlled it makes B, A, C: B is set on the start zone, then A and C drive
    // in.
    if (controlledFirst)
        std::ranges::stable_partition(
            side, [](const auto& player) { return player->playerInfo->playerData->controlledTarget; });
    bool first = true;
    for (const auto& player : side) {
        if (first)
            carPathManager->GetPathRunner(player->playerInfo->playerData->player_id)->SetTrackPosition(zone);
        else
            carPathManager->trackPosManager.Wave(player, static_cast<int32_t>(BATTLE_TEAM::FRIENDLY), 1, true, {});
        first = false;
    }
    for (const auto& player : registry->GetOtherTeamPlayers(BATTLE_TEAM::FRIENDLY, false)) {
        const auto runner = carPathManager->GetPathRunner(player->playerInfo->playerData->player_id);
        // A dirty zone marks a runner that has been given its place already, so sending it in
        // again would move it.
        if (keepPlacedEnemies && runner->trackPosZone.dirty)
            continue;
        carPathManager->trackPosManager.Wave(player, static_cast<int32_t>(BATTLE_TEAM::FRIENDLY), 1, true, {});
    }
    if (front)
        _TurnCameraRound();
}

void BattleSceneManagerBase::_TurnCameraRound()
{
    const Ref<ZANTO::Player> me = BattlePlayerManager::Instance()->GetMyPlayer();
    // The rotation is set and not added, so a repeated call still leaves the camera transform at a
    // half turn, π radians about the up axis.
    if (me && me->cameraPostionTransform)
        me->cameraPostionTransform->SetLocalRotation(glm::angleAxis(glm::pi<float>(), engine::kUp));
    if (const Ref<InGameCameraManager> camera = GameManager::Instance()->cameraManager)
        camera->SetXInvertCamera();
}

void StopBattleFlow(engine::Component& flow, bool quitPlayers)
{
    TimeManager::Instance()->ResetTime();
    CEO::Instance()->SetMultiTouch(false);
    if (quitPlayers)
        BattlePlayerManager::Instance()->OnQuitBattle();
    // The scale has to be reset here as well: stopping the routines below can cut
    // `_Routine_GameEndTimeScale` off in its slow motion, before its own reset.
    TimeManager::Instance()->ResetTimeScale();
    flow.CancelAllCalls();
    flow.StopAllRoutines();
    flow.SetEnabled(false);
}

void BattleSceneManagerBase::ExitGameToLobby(GAME_ZONE_TYPE zone)
{
    CEO::Instance()->ActivateSystemAsset(false);
    // The players are not told to quit at this point. `BattleSceneManagerHolder::ClearBattleData`
    // does that when the battle's data is cleared.
    StopBattleFlow(*this, false);
    const Ref<CEO> ceo = CEO::Instance();
    ceo->OnQuitDuel();
    ceo->LoadAgitScenes(zone);
}

void BattleSceneManagerBase::ExitGameToLogin()
{
    TimeManager::Instance()->ResetTime();
    CEO::Instance()->SetMultiTouch(false);
    // Unlike the way to the lobby, this one empties the gauges, pools, car paths and battle data
    // itself before the flow is stopped and the login scene loads.
    HPGaugeManager::Instance()->Clear();
    zqObjectPoolManager::Instance()->ClearAll();
    if (carPathManager)
        carPathManager->Clear();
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
    // `showResultTime` counts from the start of the slow motion. With a duration of 1 and a result
    // time of 3 this waits the remaining 2; a result time shorter than the duration gives 0 and
    // not a negative wait.
    co_await engine::Seconds(std::max(0.0f, showResultTime - duration));
    OnResult_Battle();
}
