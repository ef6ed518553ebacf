/*
 * Carries a duel between players from loading to the result popup. The base class holds the shared
 * steps: load the players, place the cars, hand out the AI, start, end, show the result. Each
 * derived Init runs the base Init first and then creates one network controller, which for most
 * modes is their only difference. The steps call SetCarPosition and ShowResult virtually, so a
 * mode that overrides one changes it inside the inherited flow. The developer's duel and the
 * co-operative battle also replace loading steps.
 */
#include "battle/flow/battle_scene_manager_pvp.h"

#include "battle/ai/track/car_path_manager.h"
#include "battle/ai/track/car_path_runner.h"
#include "battle/camera/in_game_camera_manager.h"
#include "battle/flow/game_manager.h"
#include "battle/hud/emoji_manager.h"
#include "battle/hud/in_game_ui.h"
#include "battle/hud/pve/pve_ui_controller.h"
#include "battle/hud/results/game_result_popup.h"
#include "battle/modes/computer/net_controller_pvp_ai.h"
#include "battle/modes/coop/net_controller_pvp_coop.h"
#include "battle/modes/developer/net_controller_pvp_ai_test.h"
#include "battle/modes/friendly/net_controller_pvp_friend.h"
#include "battle/modes/league/net_controller_pvp_user.h"
#include "battle/roster/battle_player_controller.h"
#include "battle/roster/battle_player_loader.h"
#include "battle/roster/battle_player_manager.h"
#include "battle/roster/player.h"
#include "battle/units/shooters/shooter_base.h"
#include "data/master/tables/csv_manager.h"
#include "data/master/tables/map_tables.h"

ENGINE_REGISTER(BattleSceneManager_PvP_Base)
ENGINE_REGISTER(BattleSceneManager_PvP_User)
ENGINE_REGISTER(BattleSceneManager_PvP_AI)
ENGINE_REGISTER(BattleSceneManager_PvP_AI_Test)
ENGINE_REGISTER(BattleSceneManager_PVP_Friend)
ENGINE_REGISTER(BattleSceneManager_PvP_CoOp)

void BattleSceneManager_PvP_Base::Init(const Any& sendData)
{
    BattleSceneManagerBase::Init(sendData);
}

// Not virtual: a mode that needs other loading overrides OnLoadStart_Battle instead. The state is
// set to waiting before the players are requested.
void BattleSceneManager_PvP_Base::_LoadResources()
{
    battleState = BattleState::Wating;
    BattlePlayerLoader::Instance()->LoadNextPlayers();
}

void BattleSceneManager_PvP_Base::OnLoadStart_Battle()
{
    if (inGameUI && inGameUI->emojiManager)
        inGameUI->emojiManager->isPVEMode = false;
    _LoadResources();
    BattleSceneManagerBase::OnLoadStart_Battle();
}

// Runs the mode's own SetCarPosition first, then sets the AI, and only then the shared loaded
// step.
void BattleSceneManager_PvP_Base::OnLoaded_Battle()
{
    SetCarPosition();
    _SetAI();
    BattleSceneManagerBase::OnLoaded_Battle();
}

Routine BattleSceneManager_PvP_Base::OnStartAfter_Battle()
{
    if (inGameUI && inGameUI->pveController)
        inGameUI->pveController->SetPVEMode(false);
    // The AI starts only after the shared start has finished, so no unit is set going by _StartAI
    // while that is still playing.
    co_await BattleSceneManagerBase::OnStartAfter_Battle();
    _StartAI();
}

void BattleSceneManager_PvP_Base::OnEnd_Battle(const Shared<ZantoPacket::BattleEndInfo>& data)
{
    Debug::Log("[BattleEnd], OnEnd_Battle()");
    EndBattle(data);
    BattleSceneManagerBase::OnEnd_Battle(data);
}

// ShowResult runs as a routine of its own, so this returns before the popup is open.
void BattleSceneManager_PvP_Base::OnResult_Battle()
{
    Debug::Log("[BattleEnd], OnResult_Battle()");
    BattleSceneManagerBase::OnResult_Battle();
    StartRoutine(ShowResult(), "ShowResult");
}

void BattleSceneManager_PvP_Base::SetCarPosition()
{
    if (!carPathManager) {
        Debug::LogError("SetCarPosition: the battle scene has no car path manager");
        return;
    }
    // One flag settles both sides, which always get opposite values. With back true, my team's
    // runners get true, the others false, and the camera stays as it is. With back false, my team
    // gets false, the others true, and the camera is turned.
    const bool back = GameManager::Instance()->IsLocalUserBack();
    const Ref<BattlePlayerManager> registry = BattlePlayerManager::Instance();
    for (const auto& player : registry->GetPlayers(BATTLE_TEAM::FRIENDLY, false))
        carPathManager->SetDirPathRunner(player->playerInfo->playerData->player_id, back);
    for (const auto& player : registry->GetOtherTeamPlayers(BATTLE_TEAM::FRIENDLY, false))
        carPathManager->SetDirPathRunner(player->playerInfo->playerData->player_id, !back);
    if (!back)
        _TurnCameraRound();
}

// A win first hides the HUD and lets the player's crew celebrate; any other end goes straight to
// the wait. The popup opens only once the game result has been received, checked once a frame.
Routine BattleSceneManager_PvP_Base::ShowResult()
{
    Debug::Log("[BattleEnd], IEnumerator ShowResult()");
    if (_userwin) {
        if (inGameUI)
            inGameUI->ShowInGameUI(false);
        if (const Ref<ZANTO::Player> user = BattlePlayerManager::Instance()->GetUserPlayer()) {
            // Two passes, so every shooter is reset before the first one celebrates.
            user->RunFunctionShooter(SHOOTER_TYPE::ALL, [](ShooterBase& shooter) { shooter.Reset(); });
            user->RunFunctionShooter(SHOOTER_TYPE::ALL, [](ShooterBase& shooter) { shooter.celebrate(); });
        }
    }
    Debug::Log("[BattleEnd], IEnumerator ShowResult() 2");
    while (!GameManager::Instance()->recievedGameResult)
        co_await engine::NextFrame();
    GameResultPopup::OpenFor(_battleResultInfo);
}

void BattleSceneManager_PvP_User::Init(const Any& sendData)
{
    BattleSceneManager_PvP_Base::Init(sendData);
    _CreateController<NetController_PVP_User>();
}

void BattleSceneManager_PvP_AI::Init(const Any& sendData)
{
    BattleSceneManager_PvP_Base::Init(sendData);
    _CreateController<NetController_PVP_AI>();
}

void BattleSceneManager_PvP_AI_Test::Init(const Any& sendData)
{
    BattleSceneManager_PvP_Base::Init(sendData);
    _CreateController<NetController_PVP_AI_Test>();
}

// Calls neither the duel base's version nor the shared one, so the emoji mode is left untouched
// here and the shared load start does not run.
void BattleSceneManager_PvP_AI_Test::OnLoadStart_Battle()
{
    // The scene and the track were chosen from the server's map at the start of loading; the rules are the test map's.
    // There is no cut-scene holder, so the camera's intro alone leads to the start.
    mapInfo = CSVManager::Instance()->mapTable->GetInfo(kTestMapId);
    battleState = BattleState::Wating;
    BattlePlayerLoader::Instance()->LoadNextPlayers();
}

void BattleSceneManager_PvP_AI_Test::SetCarPosition()
{
    if (!carPathManager) {
        Debug::LogError("SetCarPosition: the battle scene has no car path manager");
        return;
    }
    constexpr TrackPositionZone::Zone kStep = 2;
    const bool back = GameManager::Instance()->IsLocalUserBack();
    // At the back the cars get -1, 1, 3 and so on; in front they get 0, -2, -4. My team comes
    // first in the order, so it takes the first positions.
    TrackPositionZone::Zone position = back ? -1 : 0;
    const Ref<BattlePlayerManager> registry = BattlePlayerManager::Instance();
    std::vector<Ref<ZANTO::Player>> order = registry->GetPlayers(BATTLE_TEAM::FRIENDLY, false);
    std::ranges::copy(registry->GetOtherTeamPlayers(BATTLE_TEAM::FRIENDLY, false), std::back_inserter(order));
    for (const Ref<ZANTO::Player>& player : order) {
        carPathManager->GetPathRunner(player->playerInfo->playerData->player_id)->SetTrackPosition(position);
        position += back ? kStep : -kStep;
    }
    if (!back)
        _TurnCameraRound();
}

void BattleSceneManager_PVP_Friend::Init(const Any& sendData)
{
    BattleSceneManager_PvP_Base::Init(sendData);
    // Must be read before the branch: matchOwner decides whether this client gets the owner's
    // controller or the participant's.
    info = sendData.Get<FriendlyBattleInfo>();
    if (info.matchOwner)
        _CreateController<NetController_PVP_Friend>();
    else
        _CreateController<NetController_PVP_Friend_Participant>();
}

void BattleSceneManager_PvP_CoOp::Init(const Any& sendData)
{
    BattleSceneManager_PvP_Base::Init(sendData);
    _CreateController<NetController_PVP_CoOp>();
}

void BattleSceneManager_PvP_CoOp::OnLoadStart_Battle()
{
    _LoadResources();
    battleState = BattleState::Wating;
    // Follows the request for the players and precedes the shared load start, as in the battles
    // against the computer's crews.
    battlePlayerController->Init();
    BattleSceneManager_PvP_Base::OnLoadStart_Battle();
}

void BattleSceneManager_PvP_CoOp::OnLoaded_Battle()
{
    battlePlayerController->WaveImmediately();
    SetCarPosition();
    _SetAI();
    BattleSceneManager_PvP_Base::OnLoaded_Battle();
}

// Does not call the inherited update, so the timer is advanced here, along with the player
// controller that brings the waves.
void BattleSceneManager_PvP_CoOp::GameUpdate(float dt)
{
    timer += dt;
    battlePlayerController->Update(dt);
}

void BattleSceneManager_PvP_CoOp::SetCarPosition()
{
    // The two flags are the reverse of those the battles against the computer's crews pass.
    _PlaceCarsFromStartDirection(true, false);
}
