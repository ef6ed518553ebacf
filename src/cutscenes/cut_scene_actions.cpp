// The actions of the battle's cut-scene graphs that deal with the battle's flow, its players, its screens and its
// time, and the tutorial steps' story cut-scenes. Only graphs name them, so they need no header. Object parameters name
// a variable of the graph.

#include "battle/ai/track/car_path_runner.h"
#include "battle/ai/track/tracker.h"
#include "battle/camera/in_game_camera_manager.h"
#include "battle/flow/battle_scene_manager_base.h"
#include "battle/flow/battle_scene_manager_holder.h"
#include "battle/flow/game_manager.h"
#include "battle/hud/in_game_ui.h"
#include "battle/hud/input/input_controller_base.h"
#include "battle/hud/notices/boss_mode_popup.h"
#include "battle/roster/battle_player_controller.h"
#include "battle/roster/battle_player_manager.h"
#include "battle/roster/player.h"
#include "battle/units/shooters/shooter_base.h"
#include "battle/units/zanto_animators.h"
#include "core/time_manager.h"
#include "cutscenes/battle_cut_scene_fsm.h"
#include "cutscenes/cut_scene_action_support.h"
#include "cutscenes/player_cutscene_fsm.h"
#include "engine/anim/animator.h"
#include "presentation/effects/screen_effect_manager.h"
#include "presentation/sound/bgm_manager.h"
#include "presentation/sound/sound_manager.h"
#include "tutorials/tutorial_actions.h"
#include "ui/popup_manager.h"
#include "ui/simple_info_popup.h"

#include <deque>

using namespace CutSceneSupport;
using engine::GraphAction;
using ZANTO::BATTLE_END_TYPE;

namespace {

// Null stands for several cases alike: no such variable, no player on its object, or a player
// without a main shooter. Callers need not tell them apart.
Ref<ShooterBase> MainShooterIn(const GraphAction& action, const std::string& variable)
{
    const Ref<ZANTO::Player> player = PlayerIn(action, variable);
    return player ? player->GetMainShooter() : nullptr;
}

// Null as soon as one link from the variable through player and shooter to the animator is
// missing. CutSceneAction_WaitNowAnimationPlayer takes that as nothing to wait for.
Ref<engine::Animator> BodyAnimatorIn(const GraphAction& action, const std::string& variable)
{
    const Ref<ShooterBase> shooter = MainShooterIn(action, variable);
    return shooter && shooter->zantoAnimator ? Ref<engine::Animator>{shooter->zantoAnimator->animator} : nullptr;
}

} // namespace

/// Ends the intro: the battle is ready for its count-down.
class CutSceneAction_ReadyToGo : public GraphAction {
    void OnEnter() override
    {
        // Without an open battle manager the call is skipped, but the action still finishes, so
        // the graph goes on either way.
        if (GameManager::OpenManager())
            GameManager::Existing()->ReadyToGo();
        Finish();
    }

    ENGINE_COMPONENT(CutSceneAction_ReadyToGo, GraphAction)
};
ENGINE_REGISTER(CutSceneAction_ReadyToGo)

/// Tells the battle's cut-scene holder that the end cut-scene is over, so that the result follows.
class CutSceneAction_EndBattleEndCutscene : public GraphAction {
    void OnEnter() override
    {
        const Ref<SceneObject> holder = ObjectIn(*this, data);
        // The component must sit on the very object that the variable holds. If it is not there,
        // nobody is told of the end, and the action finishes all the same.
        if (const Ref<BattleCutSceneFSM> cutscenes = holder ? holder->GetComponent<BattleCutSceneFSM>() : nullptr)
            cutscenes->OnEnd_EndFsm();
        Finish();
    }

    std::string data = "BattleCutscene";

    ENGINE_COMPONENT(CutSceneAction_EndBattleEndCutscene, GraphAction, data)
};
ENGINE_REGISTER(CutSceneAction_EndBattleEndCutscene)

/// Plays one of a player's own cut-scenes and waits for its end.
class CutSceneAction_PlayPlayerCutscene : public GraphAction {
    void OnEnter() override
    {
        _player = PlayerIn(*this, playerData);
        // Cleared on each entry, so that a state entered a second time without a player does not
        // leave the previous slot for _OnEnd and OnExit to work on.
        _cutscene = nullptr;
        const Ref<PlayerCutsceneFSM> fsm = _player ? Ref<PlayerCutsceneFSM>{_player->cutsceneFsm} : nullptr;
        if (fsm)
            _cutscene = fsm->GetCutsceneData(cutsceneType);
        // A slot without a graph ends inside PlayCutsene, before a handler could hear it: finish at once then too.
        if (!fsm || !_cutscene || !_cutscene->fsm) {
            // The slot without a graph is still played, so that its own ending runs. No handler
            // was added on this path, yet _OnEnd removes one, so Remove has to accept a handler
            // that is not there.
            if (fsm && _cutscene)
                fsm->PlayCutsene(cutsceneType);
            _OnEnd();
            return;
        }
        // The handler goes in before the cut-scene starts. One that ended during the call to
        // PlayCutsene would otherwise go unheard, and this state would wait for an end that had
        // already passed.
        _cutscene->endCallback.Add(this, &CutSceneAction_PlayPlayerCutscene::_OnEnd);
        // A refused start is taken to mean that no end will be reported, so the action ends
        // itself.
        if (!fsm->PlayCutsene(cutsceneType))
            _OnEnd();
    }

    // Covers a state that is left while the cut-scene still plays: its later end must not call
    // Finish on an action that is no longer current. After a normal end the handler is already
    // gone and this is a harmless second removal.
    void OnExit() override
    {
        if (_cutscene)
            _cutscene->endCallback.Remove(this, &CutSceneAction_PlayPlayerCutscene::_OnEnd);
    }

    // Reached from the slot's callback and directly from OnEnter. The handler is taken off before
    // Finish, so that a later run of the same slot does not end this action again.
    void _OnEnd()
    {
        if (_cutscene)
            _cutscene->endCallback.Remove(this, &CutSceneAction_PlayPlayerCutscene::_OnEnd);
        Finish();
    }

    std::string playerData;
    PlayerCutsceneFSM::CUTSCENE_TYPE cutsceneType = PlayerCutsceneFSM::CUTSCENE_TYPE::APPEAR;
    OptionalRef<ZANTO::Player> _player;
    OptionalRef<PlayerCutsceneData> _cutscene;

    // _player and _cutscene are not listed, since they are run-time state that OnEnter sets, not
    // settings of the graph.
    ENGINE_COMPONENT(CutSceneAction_PlayPlayerCutscene, GraphAction, playerData, cutsceneType)
};
ENGINE_REGISTER(CutSceneAction_PlayPlayerCutscene)

/// Ends a player's cut-scene, given the object of its slot.
class CutSceneAction_EndPlayerCutsceneFsm : public GraphAction {
    void OnEnter() override
    {
        const Ref<SceneObject> slot = ObjectIn(*this, cutSceneData);
        // The variable holds the slot's own object, not the player's, so the component is looked
        // up on it directly.
        if (const Ref<PlayerCutsceneData> data = slot ? slot->GetComponent<PlayerCutsceneData>() : nullptr)
            data->OnEnd();
        Finish();
    }

    std::string cutSceneData;

    ENGINE_COMPONENT(CutSceneAction_EndPlayerCutsceneFsm, GraphAction, cutSceneData)
};
ENGINE_REGISTER(CutSceneAction_EndPlayerCutsceneFsm)

/// Waits for the first player that a wave brings in and that starts after the state was entered.
class CutSceneAction_WaitForStartPlayer : public GraphAction {
    void OnEnter() override
    {
        // Reset first: if no battle is open on this entry, OnExit must not find the wave manager
        // of an earlier one.
        _waveManager = nullptr;
        const Ref<BattleSceneManagerBase> manager = GameManager::OpenManager();
        // The controller hands out a reference. Taking a shared pointer from it keeps the wave
        // manager alive until this action lets go, so that OnExit can still unsubscribe from it.
        if (manager && manager->battlePlayerController)
            _waveManager =
                Shared<PlayerWaveManager>{manager->battlePlayerController->GetPlayerWaveManager().shared_from_this()};
        if (_waveManager)
            _waveManager->OnWaveStartCallBack.Add(this, &CutSceneAction_WaitForStartPlayer::_OnWaveStart);
    }

    // Reads the queue in order of arrival and ends the wait at the first player that still exists.
    // With a queue of a vanished player, then B, then C, the first is dropped, B is stored and C
    // is not read. An empty queue changes nothing, and the state goes on waiting.
    void OnUpdate() override
    {
        while (!_players.empty()) {
            const Ref<ZANTO::Player> player = _players.front();
            _players.pop_front();
            if (!player)
                continue;
            // Stored before Finish, so that the next state already finds the player in the
            // variable.
            Store(*this, storePlayer, Ref<SceneObject>{player->GetObject()});
            Finish();
            return;
        }
    }

    void OnExit() override
    {
        // With this subscription gone, players of later waves are no longer given a start handler.
        if (_waveManager)
            _waveManager->OnWaveStartCallBack.Remove(this, &CutSceneAction_WaitForStartPlayer::_OnWaveStart);
        if (const Ref<ZANTO::Player> stored = PlayerIn(*this, storePlayer))
            stored->eventCallbackHandler.EraseEvent(ZANTO::PLAYER_BATTLE_EVENT::PLAYER_ONSTART,
                                                    {this, &CutSceneAction_WaitForStartPlayer::_OnStart});
    }

    // The wait has two stages. The wave only announces the player; the handler added here then
    // reports the moment when that player starts. A player announced before this state was entered
    // has no such handler and does not end the wait.
    void _OnWaveStart(const Ref<ZANTO::Player>& player)
    {
        if (player)
            player->eventCallbackHandler.AddEvent(ZANTO::PLAYER_BATTLE_EVENT::PLAYER_ONSTART,
                                                  {this, &CutSceneAction_WaitForStartPlayer::_OnStart});
    }

    // Only queues the player. Storing it and finishing are left to OnUpdate, so that the graph
    // does not change state in the middle of the player's event. The player may be gone by then,
    // which is why each entry is tested there.
    void _OnStart(const Ref<ZANTO::Player>& player) { _players.push_back(player); }

    std::string storePlayer;
    Shared<BattlePlayerController> _battleController;
    Shared<PlayerWaveManager> _waveManager;
    std::deque<OptionalRef<ZANTO::Player>> _players;

    ENGINE_COMPONENT(CutSceneAction_WaitForStartPlayer, GraphAction, storePlayer)
};
ENGINE_REGISTER(CutSceneAction_WaitForStartPlayer)

ENGINE_ENUM(ANIMATION_TYPE, ID = 0, TRIGGER_NAME = 1);

/// Starts a body animation of the player's main shooter, by number or by trigger.
class CutSceneAction_PlayAnimationPlayer : public GraphAction {
    void OnEnter() override
    {
        const Ref<ShooterBase> shooter = MainShooterIn(*this, playerData);
        if (shooter && shooter->zantoAnimator) {
            // A number goes through the shooter's own animator wrapper, while a trigger goes
            // straight to the engine's animator below it, which needs its own null test. The
            // setting that does not belong to the chosen type is ignored.
            if (animationType == ANIMATION_TYPE::ID)
                shooter->zantoAnimator->StartAnimationByID(animationID);
            else if (shooter->zantoAnimator->animator)
                shooter->zantoAnimator->animator->SetTrigger(animationTriggerName);
        }
        // Does not wait for the animation. A graph that needs its end can follow with
        // CutSceneAction_WaitNowAnimationPlayer.
        Finish();
    }

    ANIMATION_TYPE animationType = ANIMATION_TYPE::ID;
    int animationID = 0;
    std::string animationTriggerName;
    std::string playerData;

    ENGINE_COMPONENT(CutSceneAction_PlayAnimationPlayer, GraphAction, animationType, animationID, animationTriggerName,
                     playerData)
};
ENGINE_REGISTER(CutSceneAction_PlayAnimationPlayer)

/// Waits until the main shooter's body has played its current state through once.
class CutSceneAction_WaitNowAnimationPlayer : public GraphAction {
    // The animator is looked up once, on entry. A player put into the variable later is not
    // noticed until the state is entered again.
    void OnEnter() override { _animator = BodyAnimatorIn(*this, playerData); }

    void OnUpdate() override
    {
        if (!_animator) {
            Finish();
            return;
        }
        // Read anew on each update, so if the body moves on to another state in the meantime, the
        // wait goes by that one's length and progress.
        const engine::Animator::StateInfo state = _animator->CurrentState();
        // With a length of 2 the wait lasts through a progress of 1.5 and ends at 2; a length of 0
        // ends it at once. The negated form also ends it when either value is not a number, where
        // a plain comparison the other way round would wait for ever.
        if (!(state.length > state.progress))
            Finish();
    }

    std::string playerData;
    OptionalRef<engine::Animator> _animator;

    ENGINE_COMPONENT(CutSceneAction_WaitNowAnimationPlayer, GraphAction, playerData)
};
ENGINE_REGISTER(CutSceneAction_WaitNowAnimationPlayer)

/// Drives every car of a team off to the front of the track.
class CutSceneAction_RunWayPlayer : public GraphAction {
    static constexpr TrackPositionZone::Zone kFarFront = 9;

    void OnEnter() override
    {
        // runAwayTeamNum is the name of a variable, not the number itself. Without that variable
        // no car is moved. The variable has to hold an int, because the value is read with Get and
        // not with the testing TryGet.
        const Ref<engine::GraphVariable> team = Graph().FindVariable(runAwayTeamNum);
        if (team) {
            for (const Ref<ZANTO::Player>& player :
                 BattlePlayerManager::Instance()->GetPlayers(team->Get().Get<int>(), true)) {
                // Players without a tracker or a runner are passed over. The others get the same
                // zone and the same time, and the action finishes once the orders are given,
                // without waiting for the cars to arrive.
                if (player && player->tracker && player->tracker->runner)
                    player->tracker->runner->MoveToTrackPosition(kFarFront, runAwayTime, {});
            }
        }
        Finish();
    }

    std::string runAwayTeamNum;
    float runAwayTime = 4;

    ENGINE_COMPONENT(CutSceneAction_RunWayPlayer, GraphAction, runAwayTeamNum, runAwayTime)
};
ENGINE_REGISTER(CutSceneAction_RunWayPlayer)

/// Sends the winner's or the loser's gunner and driver into cover.
class CutSceneAction_SitdownUnit : public GraphAction {
    void OnEnter() override
    {
        const Ref<ZANTO::Player> winner = PlayerIn(*this, winnerPlayer);
        const Ref<ZANTO::Player> loser = PlayerIn(*this, loserlayer);
        std::vector<Ref<ShooterBase>> units;
        // Adds both units untested: a missing gunner or driver goes in as null and is skipped by
        // the loop below.
        const auto collect = [&units](const Ref<ZANTO::Player>& player) {
            if (!player)
                return;
            units.push_back(player->GetMainShooter());
            units.push_back(player->GetMainDriver());
        };
        // A draw sends both sides into cover, the loser's first. NONE, which is the default,
        // collects nobody, and the action then merely finishes.
        switch (unitType) {
        case BATTLE_END_TYPE::WIN: collect(winner); break;
        case BATTLE_END_TYPE::LOSE: collect(loser); break;
        case BATTLE_END_TYPE::DRAW:
            collect(loser);
            collect(winner);
            break;
        default: break;
        }
        for (const Ref<ShooterBase>& unit : units) {
            // Cover is asked for through the unit's input controller, as if the button had been
            // pressed, so a unit without a controller stays as it is.
            if (unit && unit->inputController)
                unit->inputController->CrouchPressed();
        }
        Finish();
    }

    BATTLE_END_TYPE unitType = BATTLE_END_TYPE::NONE;
    std::string winnerPlayer = "WinnerPlayer";
    std::string loserlayer = "LoserPlayer";

    ENGINE_COMPONENT(CutSceneAction_SitdownUnit, GraphAction, unitType, winnerPlayer, loserlayer)
};
ENGINE_REGISTER(CutSceneAction_SitdownUnit)

/// Shows an object and keeps it in another variable. Without one it waits for ever.
class CutSceneAction_ShowObject : public GraphAction {
    void OnEnter() override
    {
        const Ref<SceneObject> object = ObjectIn(*this, objectToShow);
        if (!object)
            return;
        // The object is active and stored before Finish, so the next state can rely on both.
        object->SetActive(true);
        Store(*this, storeObject, object);
        Finish();
    }

    std::string objectToShow;
    std::string storeObject;

    ENGINE_COMPONENT(CutSceneAction_ShowObject, GraphAction, objectToShow, storeObject)
};
ENGINE_REGISTER(CutSceneAction_ShowObject)

class CutSceneAction_ShowPopup : public GraphAction {
    void OnEnter() override
    {
        const Ref<SceneObject> data = ObjectIn(*this, sendData);
        // With no object the popup gets an empty Any and not one that wraps an empty reference, so
        // it can tell that no data was sent. The action finishes without waiting for the popup to
        // close.
        PopupManager::Open(popupName, data ? Any{data} : Any{}, {}, {}, true);
        Finish();
    }

    std::string popupName;
    std::string sendData;

    ENGINE_COMPONENT(CutSceneAction_ShowPopup, GraphAction, popupName, sendData)
};
ENGINE_REGISTER(CutSceneAction_ShowPopup)

class CutSceneAction_ClosePopup : public GraphAction {
    void OnEnter() override
    {
        // Closes by name, so popupName has to be the name under which the popup was opened.
        PopupManager::Close(popupName);
        Finish();
    }

    std::string popupName;

    ENGINE_COMPONENT(CutSceneAction_ClosePopup, GraphAction, popupName)
};
ENGINE_REGISTER(CutSceneAction_ClosePopup)

/// Brings a panel forward for a boss's entrance, with the layers that the cut-scene camera keeps.
class CutSceneAction_ShowBossModePopup : public GraphAction {
    void OnEnter() override
    {
        // Unlike CutSceneAction_ShowPopup, this sends its data in any case: without an object,
        // panelObj is empty but the layer names still arrive.
        const BossModePopupData data{.panelObj = ObjectIn(*this, sendData),
                                     .renderLayerName01 = renderLayerName01,
                                     .renderLayerName02 = renderLayerName02,
                                     .renderLayerName03 = renderLayerName03,
                                     .renderLayerName04 = renderLayerName04};
        PopupManager::Open(popupName, Any{data}, {}, {}, true);
        Finish();
    }

    std::string popupName = "BossModePopup";
    std::string sendData;
    std::string renderLayerName01 = "Enemy";
    std::string renderLayerName02;
    std::string renderLayerName03;
    std::string renderLayerName04;

    ENGINE_COMPONENT(CutSceneAction_ShowBossModePopup, GraphAction, popupName, sendData, renderLayerName01,
                     renderLayerName02, renderLayerName03, renderLayerName04)
};
ENGINE_REGISTER(CutSceneAction_ShowBossModePopup)

/// Tells who ran away: the player or the opponent. It does not finish by itself.
class CutSceneAction_ShowRetreatInfo : public GraphAction {
    void OnEnter() override
    {
        const Ref<ZANTO::Player> player = PlayerIn(*this, sendData);
        if (!player)
            return;
        // The side is decided by who controls the player, not by who won or lost. Nothing here
        // calls Finish, so the graph must leave this state by some other way.
        SimpleInfoPopup::ShowWarning(ZANTO::IsControlled(player) ? "LEAVE_BATTLE_ME" : "LEAVE_BATTLE_ENEMY");
    }

    std::string sendData;

    ENGINE_COMPONENT(CutSceneAction_ShowRetreatInfo, GraphAction, sendData)
};
ENGINE_REGISTER(CutSceneAction_ShowRetreatInfo)

/// Shows an effect template over the whole battle screen.
class CutSceneAction_ShowScreenEffect : public GraphAction {
    void OnEnter() override
    {
        const Ref<SceneObject> effect = ObjectIn(*this, obj);
        const Ref<InGameUI> hud = InGameUI::Existing();
        // A missing template, HUD or effect manager costs only the effect: Finish is outside the
        // test, so the graph does not hang on it.
        if (effect && hud && hud->screenEffectManager)
            hud->screenEffectManager->Show(effect);
        Finish();
    }

    std::string obj;

    ENGINE_COMPONENT(CutSceneAction_ShowScreenEffect, GraphAction, obj)
};
ENGINE_REGISTER(CutSceneAction_ShowScreenEffect)

/// Fades the cinematic picture to grey, or back.
class CutSceneAction_ShowScreenGrayScale : public GraphAction {
    void OnEnter() override
    {
        // The delay is passed first, although it is the third of the fields. All four are floats,
        // so a mixed-up order would compile without a word. The action finishes without waiting
        // for the fade.
        if (const Ref<InGameCameraManager> cameras = InGameCameraManager::Existing())
            cameras->ChangeGrayScreen(startDelay, from, to, duration);
        Finish();
    }

    // The defaults run the fade from 0 to 1; swapping the two values runs it the other way.
    float from = 0;
    float to = 1;
    float startDelay = 0;
    float duration = 1;

    ENGINE_COMPONENT(CutSceneAction_ShowScreenGrayScale, GraphAction, from, to, startDelay, duration)
};
ENGINE_REGISTER(CutSceneAction_ShowScreenGrayScale)

class CutSceneAction_SetEnableIngameUI : public GraphAction {
    void OnEnter() override
    {
        if (const Ref<InGameUI> hud = InGameUI::Existing())
            hud->ShowInGameUI(enable);
        Finish();
    }

    bool enable = true;

    ENGINE_COMPONENT(CutSceneAction_SetEnableIngameUI, GraphAction, enable)
};
ENGINE_REGISTER(CutSceneAction_SetEnableIngameUI)

/// Slows or speeds the game, at once or eased over real seconds.
class CutSceneAction_SetTimeScale : public GraphAction {
    void OnEnter() override
    {
        // Zero and negative times both take the call without a duration. A timeScale of 0.2 with a
        // toTime of 0.5 is eased over half a second, and with a toTime of 0 it holds at once.
        if (toTime > 0)
            TimeManager::Instance()->SetTimeScale(timeScale, toTime);
        else
            TimeManager::Instance()->SetTimeScale(timeScale);
        // Neither waits for the easing nor sets the scale back later. A graph that slows the game
        // has to restore it with another such action.
        Finish();
    }

    float timeScale = 1;
    float toTime = 0;

    ENGINE_COMPONENT(CutSceneAction_SetTimeScale, GraphAction, timeScale, toTime)
};
ENGINE_REGISTER(CutSceneAction_SetTimeScale)

/// For tutorial steps: plays a story cut-scene with the music and the other popups out of the way, and goes on only
/// through its event.
class PlayCutScene : public GraphAction {
    void OnEnter() override
    {
        // If the cut-scene cannot be started, no closing callback is waited for and the event goes
        // out at once, so that the tutorial does not stop here. The cast makes the ID unsigned: -1
        // would turn into 4294967295.
        if (!TutorialActions::PlayCutScene(static_cast<uint32_t>(ValueOf(ID)), {this, &PlayCutScene::_OnOpen},
                                           {this, &PlayCutScene::_OnClose}))
            SendEvent(Finished);
    }

    // Each step here has its counterpart in _OnClose. Whatever is added to one must be undone in
    // the other, or it outlasts the cut-scene.
    void _OnOpen(const Ref<PopupBase>& /*popup*/)
    {
        // The two names are the popups left showing: the story itself and the fade around it.
        PopupManager::HideAll({"StoryPopup", "FadeInOutPopup"});
        SoundManager::Instance()->BGM->Mute();
    }

    void _OnClose(const Ref<PopupBase>& /*popup*/)
    {
        // Comes before the popups return and before the event lets the tutorial go on, so that the
        // dimming is in place by then. With TouchLock off the dimming is left as it is.
        if (ValueOf(TouchLock))
            TutorialActions::Instance()->ActiveDimmed(true, false);
        SoundManager::Instance()->BGM->Unmute();
        PopupManager::UnHideAll();
        // Sent last, because the event may take the graph out of this state at once, and music and
        // popups have to be restored by then.
        SendEvent(Finished);
    }

    engine::GraphValue<int> ID;
    // The event's name, sent both when the cut-scene closes and when it could not start. The graph
    // needs a transition for it, since this action does not call Finish.
    std::string Finished;
    engine::GraphValue<bool> TouchLock;

    ENGINE_COMPONENT(PlayCutScene, GraphAction, ID, Finished, TouchLock)
};
ENGINE_REGISTER(PlayCutScene)
