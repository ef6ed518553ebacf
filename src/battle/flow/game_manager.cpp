#include "battle/flow/game_manager.h"

#include "battle/flow/battle_player_manager.h"
#include "battle/hud/in_game_ui.h"
#include "battle/hud/input/user_input_controller.h"
#include "lobby/shell/options/ingame_option_popup.h"
#include "ui/popup_manager.h"

ENGINE_REGISTER(GameManager)

bool BattleSceneManagerHolder::IsPvpBattle() const
{
    if (!_manager)
        return false;
    switch (_manager->battleType) {
    case BattleType::Tutorial:
    case BattleType::PVP_User:
    case BattleType::PVP_AI:
    case BattleType::PVP_AI_Test:
    case BattleType::PVP_CoOp: return true;
    default: return false;
    }
}

bool BattleSceneManagerHolder::IsPVE() const
{
    if (!_manager)
        return false;
    switch (_manager->battleType) {
    case BattleType::PVE_TableBattle:
    case BattleType::PVE_Story:
    case BattleType::PVE_Sponsor:
    case BattleType::PVE_Test:
    case BattleType::PVE_Local_Test: return true;
    default: return false;
    }
}

Ref<InGameUI> GameManager::inGameUI() const
{
    const auto manager = battleSceneManagerHolder.GetManager();
    return manager ? Ref<InGameUI>{manager->inGameUI} : nullptr;
}

void GameManager::SetInGameUI(const Ref<InGameUI>& ui)
{
    battleSceneManagerHolder.GetManager()->inGameUI = ui;
}

Ref<UserInputController> GameManager::battleShooterContoller() const
{
    const auto manager = battleSceneManagerHolder.GetManager();
    return manager ? Ref<UserInputController>{manager->inputController} : nullptr;
}

Ref<ZANTO::Player> GameManager::Me() const
{
    return BattlePlayerManager::GetUserPlayer();
}

BattleState GameManager::curState() const
{
    const auto manager = battleSceneManagerHolder.GetManager();
    return manager ? manager->battleState : BattleState::None;
}

void GameManager::LoadEnd()
{
    if (const auto manager = battleSceneManagerHolder.GetManager())
        manager->LoadEnd();
}

void GameManager::EndBattle()
{
    PopupManager::Open<IngameOptionPopup>();
}
