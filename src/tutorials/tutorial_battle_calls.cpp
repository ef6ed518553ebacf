// The calls of the battle tutorials' graphs: the opening of a table battle, the waits for a battle's state and for
// the gunner's posture, the battle screen's parts, and the way into the hideout once the battles before it are done.
// Only graphs name them, so they need no header.

#include "battle/flow/battle_scene_manager_base.h"
#include "battle/flow/battle_scene_manager_holder.h"
#include "battle/flow/battle_scene_manager_pve.h"
#include "battle/flow/game_manager.h"
#include "battle/units/shooters/shooter_state_commander.h"
#include "core/ceo.h"
#include "core/radio_station.h"
#include "core/zones.h"
#include "core/zq_scene_manager.h"
#include "engine/graph/state_graph.h"
#include "tutorials/tutorial_actions.h"
#include "tutorials/tutorial_manager.h"

using engine::GraphAction;

/// Opens the playing tutorial's table battle, as the end of the title does for the first one.
class StartTutorialTableBattle : public GraphAction {
    void OnEnter() override
    {
        TutorialManager::Instance()->TableBattleStart();
        Finish();
    }

    ENGINE_COMPONENT(StartTutorialTableBattle, GraphAction)
};
ENGINE_REGISTER(StartTutorialTableBattle)

/// Tells the graph whether the table battle that is ending was won. Only a step that reacts to the battle's end asks,
/// while the battle is still there to ask; with no table battle open it counts as lost, so the battle is fought again.
class CheckTutorialBattleWon : public GraphAction {
    void OnEnter() override
    {
        const Ref<BattleSceneManagerHolder> holder = GameManager::Instance()->battleSceneManagerHolder;
        const Ref<BattleSceneManager_PVE_TableBattle> battle =
            holder ? holder->GetManager().As<BattleSceneManager_PVE_TableBattle>() : nullptr;
        SendEvent(battle && battle->IsUserWin() ? Won : Lost);
    }

    std::string Won;
    std::string Lost;

    ENGINE_COMPONENT(CheckTutorialBattleWon, GraphAction, Won, Lost)
};
ENGINE_REGISTER(CheckTutorialBattleWon)

/// Waits until the open battle has reached a state, then tells the graph.
class WaitForTutorialBattle : public GraphAction {
    void OnEnter() override { OnUpdate(); }

    void OnUpdate() override
    {
        const Ref<BattleSceneManagerHolder> holder = GameManager::Instance()->battleSceneManagerHolder;
        const Ref<BattleSceneManagerBase> battle = holder ? holder->GetManager() : nullptr;
        if (!battle || battle->battleState != state)
            return;
        SendEvent(eventName);
        Finish();
    }

    BattleState state = BattleState::Duel;
    std::string eventName;

    ENGINE_COMPONENT(WaitForTutorialBattle, GraphAction, state, eventName)
};
ENGINE_REGISTER(WaitForTutorialBattle)

/// Waits until the player's own gunner stands, or is in cover, then tells the graph.
class WaitForTutorialGunner : public GraphAction {
    void OnEnter() override { OnUpdate(); }

    void OnUpdate() override
    {
        const STATE_BASE* wanted = standing ? &SHOOTER_STATE::STAND : &SHOOTER_STATE::CROUCH;
        if (TutorialActions::GetNowUserMainShooterState() != wanted)
            return;
        SendEvent(eventName);
        Finish();
    }

    bool standing = true;
    std::string eventName;

    ENGINE_COMPONENT(WaitForTutorialGunner, GraphAction, standing, eventName)
};
ENGINE_REGISTER(WaitForTutorialGunner)

/// Shows the parts of the battle screen that it names and hides the others, whatever the running step allows: a step
/// that reacts to the battle's end takes the screen away before the battle goes.
class ShowTutorialInGameUIParts : public GraphAction {
    void OnEnter() override
    {
        TutorialActions::ShowInGameUI(hp, fire, skill, gun, character, throwbtn, charging, menu, pve, swap);
        Finish();
    }

    bool hp = false;
    bool fire = false;
    bool skill = false;
    bool gun = false;
    bool character = false;
    bool throwbtn = false;
    bool charging = false;
    bool menu = false;
    bool pve = false;
    bool swap = false;

    ENGINE_COMPONENT(ShowTutorialInGameUIParts, GraphAction, hp, fire, skill, gun, character, throwbtn, charging, menu,
                     pve, swap)
};
ENGINE_REGISTER(ShowTutorialInGameUIParts)

/// Loads the hideout and, once its lobby is in, enters one of its zones: a table battle ends without a result screen
/// to lead anywhere, and while the first battles play the hideout loads behind a covered screen.
class LoadTutorialHideout : public GraphAction {
    void OnEnter() override
    {
        RadioStation::OnLoadCompleteInTitleZone.Add(this, &LoadTutorialHideout::_OnLoaded);
        CEO::Instance()->LoadAgitScenes(zone);
    }

    void OnExit() override { RadioStation::OnLoadCompleteInTitleZone.Remove(this, &LoadTutorialHideout::_OnLoaded); }

    void _OnLoaded()
    {
        RadioStation::OnLoadCompleteInTitleZone.Remove(this, &LoadTutorialHideout::_OnLoaded);
        zqSceneManager::Instance()->ChangeGameZone(zone);
        Finish();
    }

    GAME_ZONE_TYPE zone = GAME_ZONE_TYPE::Lobby;

    ENGINE_COMPONENT(LoadTutorialHideout, GraphAction, zone)
};
ENGINE_REGISTER(LoadTutorialHideout)
