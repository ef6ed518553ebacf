#include "battle/flow/battle_scene_manager_pve.h"

#include "modes/story/scenario_manager.h"

#include "battle/flow/game_manager.h"
#include "battle/hud/emoji_manager.h"
#include "battle/hud/in_game_ui.h"
#include "battle/hud/input/input_controller_base.h"
#include "battle/hud/pve/pve_ui_controller.h"
#include "battle/hud/pve/timer_ui.h"
#include "battle/hud/results/game_result_popup.h"
#include "battle/modes/developer/net_controller_pve_local_test.h"
#include "battle/modes/developer/net_controller_pve_test.h"
#include "battle/modes/sponsor/net_controller_pve_sponsor.h"
#include "battle/modes/story/net_controller_pve_story.h"
#include "battle/modes/table/net_controller_pve_table_battle.h"
#include "battle/roster/battle_player_controller.h"
#include "battle/roster/battle_player_loader.h"
#include "battle/roster/battle_player_manager.h"
#include "battle/roster/player.h"
#include "battle/skills/buttons/skill_button_manager.h"
#include "battle/units/shooters/shooter_base.h"
#include "battle/units/shooters/shooter_state_commander.h"
#include "core/ceo.h"
#include "core/time_manager.h"
#include "data/battle/player_info.h"
#include "modes/story/scenario_manager.h"
#include "net/web/local_user_data.h"
#include "net/web/records/story_records.h"
#include "tutorials/tutorial_manager.h"

ENGINE_REGISTER(BattleSceneManager_PVE_Base)
ENGINE_REGISTER(BattleSceneManager_PVE_Story)
ENGINE_REGISTER(BattleSceneManager_PVE_Sponsor)
ENGINE_REGISTER(BattleSceneManager_PVE_TableBattle)
ENGINE_REGISTER(BattleSceneManager_PVE_Test)
ENGINE_REGISTER(BattleSceneManager_PVE_LocalTest)
ENGINE_REGISTER(PVEManager)

namespace {

/// The send-data as a shared record, whether it came as one or as a plain value; none for another kind.
template <class T>
Shared<T> SendData(const Any& sendData)
{
    if (const auto* shared = sendData.TryGet<Shared<T>>())
        return *shared;
    if (const auto* value = sendData.TryGet<T>())
        return Make<T>(*value);
    return nullptr;
}

} // namespace

void BattleSceneManager_PVE_Base::_LoadResources()
{
    BattlePlayerLoader::Instance()->LoadNextPlayers();
}

void BattleSceneManager_PVE_Base::OnLoadStart_Battle()
{
    if (inGameUI && inGameUI->emojiManager)
        inGameUI->emojiManager->isPVEMode = true;
    _LoadResources();
    battleState = BattleState::Wating;
    battlePlayerController->Init();
    BattleSceneManagerBase::OnLoadStart_Battle();
}

void BattleSceneManager_PVE_Base::OnLoaded_Battle()
{
    SetCarPosition();
    battlePlayerController->WaveDelayZero();
    _SetAI();
    BattleSceneManagerBase::OnLoaded_Battle();
}

Routine BattleSceneManager_PVE_Base::OnStartAfter_Battle()
{
    if (inGameUI && inGameUI->pveController)
        inGameUI->pveController->SetPVEMode(true);
    co_await BattleSceneManagerBase::OnStartAfter_Battle();
    _StartAI();
    battlePlayerController->StartWave();
}

void BattleSceneManager_PVE_Base::OnEnd_Battle(const Shared<ZantoPacket::BattleEndInfo>& data)
{
    EndBattle(data);
    BattleSceneManagerBase::OnEnd_Battle(data);
}

void BattleSceneManager_PVE_Base::OnResult_Battle()
{
    BattleSceneManagerBase::OnResult_Battle();
    StartRoutine(ShowResult(), "ShowResult");
}

void BattleSceneManager_PVE_Base::GameUpdate(float dt)
{
    BattleSceneManagerBase::GameUpdate(dt);
    battlePlayerController->Update(dt);
}

void BattleSceneManager_PVE_Base::SetCarPosition()
{
    _PlaceCarsFromStartDirection(false, true);
}

Routine BattleSceneManager_PVE_Base::ShowResult()
{
    while (!GameManager::Instance()->recievedGameResult)
        co_await engine::NextFrame();
    const Ref<ZANTO::Player> enemy = BattlePlayerManager::Instance()->GetAnyEnemyPlayer(false);
    GameResultPopup::OpenFor(_battleResultInfo);
    if (enemy) {
        enemy->RunFunctionShooter(SHOOTER_TYPE::SHOOTER, [](ShooterBase& shooter) {
            if (shooter.GetObject().IsActive())
                ShooterCommandEx::cmd_Shooter_Crouch(&shooter, false);
        });
    }
}

void BattleSceneManager_PVE_Story::Init(const Any& sendData)
{
    BattleSceneManagerBase::Init(sendData);
    _CreateController<NetController_PVE_Story>();
    battleInfo = SendData<PVE_Story_BattleInfo>(sendData);
}

void BattleSceneManager_PVE_Story::ExitGameToLobby(GAME_ZONE_TYPE zone)
{
    const Ref<CEO> ceo = CEO::Instance();
    ceo->ActivateSystemAsset(false);
    // The play goes on with its next step once the story screen is back.
    ScenarioManager::Instance()->IngameDone();
    StopBattleFlow(*this, true);
    if (TutorialManager::Instance()->isPlaying())
        ceo->LoadAgitScenes(zone);
    else
        ceo->LoadStoryScenes();
    ceo->OnQuitDuel();
}

void BattleSceneManager_PVE_Sponsor::Init(const Any& sendData)
{
    BattleSceneManagerBase::Init(sendData);
    _CreateController<NetController_PVE_Sponsor>();
    sponsorInfo = SendData<MasterData::WASObject_SponsorInfo>(sendData);
}

void BattleSceneManager_PVE_Sponsor::EndBattle(const Shared<ZantoPacket::BattleEndInfo>& data)
{
    BattleSceneManager_PVE_Base::EndBattle(data);
    LocalUserData::Instance()->UpdateSelectedGunInfo();
}

void BattleSceneManager_PVE_Sponsor::ExitGameToLobby(GAME_ZONE_TYPE zone)
{
    const Ref<CEO> ceo = CEO::Instance();
    ceo->ActivateSystemAsset(false);
    StopBattleFlow(*this, true);
    ceo->LoadAgitScenes(zone);
    ceo->OnQuitDuel();
}

void BattleSceneManager_PVE_TableBattle::skillButtonLock(bool value)
{
    if (inGameUI && inGameUI->skillButtonManager)
        inGameUI->skillButtonManager->SkillButtonLock(value);
}

void BattleSceneManager_PVE_TableBattle::Init(const Any& sendData)
{
    BattleSceneManagerBase::Init(sendData);
    _CreateController<NetController_PVE_TableBattle>();
    battleInfo = SendData<PVE_TableBattle_BattleInfo>(sendData);
}

Routine BattleSceneManager_PVE_TableBattle::OnStart_Battle()
{
    TutorialManager::Instance()->SendEvent("Loaded");
    while (_delayBattle)
        co_await engine::NextFrame();
    // Ended while it was held, or during the shared start, it has no count-down to play: it stays ended.
    if (battleState == BattleState::End)
        co_return;
    co_await BattleSceneManager_PVE_Base::OnStart_Battle();
    if (battleState == BattleState::End)
        co_return;
    battleState = BattleState::Ready;
    if (inGameUI)
        co_await inGameUI->OnStart_Battle();
}

Routine BattleSceneManager_PVE_TableBattle::OnStartAfter_Battle()
{
    GameManager::Instance()->OnStartAfter_Battle();
    // The HUD shows itself with the skill buttons locked, until the tutorial's step for them unlocks them.
    if (inGameUI)
        co_await inGameUI->OnStartAfter_TableBattle();
    BattlePlayerManager::Instance()->OnStartBattle();
    // The player's touches steer the gunner from now on, and its shots leave from where the view aims.
    if (battleShooterContoller)
        battleShooterContoller->OnStart_Battle();
    battleState = BattleState::Duel;
    // A table battle whose start names a time limit ends by it, as the others do, on a timer of its own.
    if (battle_start_param && battle_start_param->is_time_limited && inGameUI && inGameUI->pveController) {
        inGameUI->pveController->timerUI->OnEndTime = {this, &BattleSceneManager_PVE_TableBattle::_CheckEndGame};
        inGameUI->pveController->SetPVEMode(false);
        inGameUI->pveController->StartTimer(battle_start_param->battle_time);
    }
    co_await engine::NextFrame();
    timer = 0;
    _StartAI();
    battlePlayerController->StartWave();
}

void BattleSceneManager_PVE_TableBattle::EndBattle(const Shared<ZantoPacket::BattleEndInfo>& data)
{
    // The tutorial asks, at the end, whether the battle was won: a lost one is fought again.
    const Ref<ZANTO::Player> user = BattlePlayerManager::Instance()->GetUserPlayer();
    _userwin = data && user && user->playerInfo && user->playerInfo->playerData &&
               user->playerInfo->playerData->teamNum == data->winner_team_id;
    // The server may end the battle before the tutorial's steps of the fight are over (its time limit, a lost
    // connection): the tutorial goes on from the step that waits for the end, else nothing would lead out of here.
    TutorialManager::Instance()->SendEventAhead("EndBattle");
    // No result screen follows, yet the HUD's numbers still floating up and the developer's tuning button go as they
    // do before one: they would stay over the crew's last word and on into the lobby.
    BattleSceneManagerBase::OnResult_Battle(); // NOLINT(bugprone-parent-virtual-call): the result screen stays shut
    battleState = BattleState::End;
    TimeManager::Instance()->ResetTime();
    BattlePlayerManager::Instance()->OnQuitBattle();
    CancelAllCalls();
    StopAllRoutines();
    GetObject().SetActive(false);
    CEO::Instance()->OnQuitDuel();
}

void BattleSceneManager_PVE_TableBattle::ExitGameToLobby(GAME_ZONE_TYPE zone)
{
    BattleSceneManagerBase::ExitGameToLobby(zone);
}

void BattleSceneManager_PVE_Test::Init(const Any& sendData)
{
    BattleSceneManagerBase::Init(sendData);
    _CreateController<NetController_PVE_Test>();
}

void BattleSceneManager_PVE_LocalTest::Init(const Any& sendData)
{
    BattleSceneManagerBase::Init(sendData);
    battleInfo = SendData<PVE_LocalTest_BattleInfo>(sendData);
    _CreateController<NetController_PVE_LocalTest>();
}
