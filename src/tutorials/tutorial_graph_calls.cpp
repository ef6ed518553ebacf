// The calls of the tutorial steps' graphs into the tutorial's toolbox and the story that take more than one value:
// the dimmed layer, conversations, the battle's computer players and its holds, the aim guide and the view's return
// after it, the story's next step, which touches answer and the popups a step closes. Only graphs name them, so they
// need no header.

#include "battle/camera/in_game_camera_manager.h"
#include "battle/hud/input/user_aim_control.h"
#include "core/ceo.h"
#include "core/zq_scene_manager.h"
#include "engine/graph/state_graph.h"
#include "modes/story/scenario_manager.h"
#include "tutorials/tutorial_actions.h"
#include "tutorials/tutorial_manager.h"
#include "ui/popup_manager.h"

using engine::GraphAction;

namespace {

/// The first object of that name under the parent that shows (after `skip` others), passing over the templates that
/// lists and grids keep hidden among their rows.
Ref<SceneObject> FirstShown(const Ref<SceneObject>& parent, const std::string& name, int& skip)
{
    for (const Ref<SceneObject>& child : parent->Children()) {
        if (!child->IsActive())
            continue;
        if (child->name == name && skip-- == 0)
            return child;
        if (const Ref<SceneObject> below = FirstShown(child, name, skip))
            return below;
    }
    return nullptr;
}

/// The popup of that name when it is open, and the object under it to search within when there is one.
Ref<SceneObject> SearchedPart(const std::string& popupName, const std::string& within)
{
    if (!TutorialActions::IsShowedPopup(popupName))
        return nullptr;
    const Ref<SceneObject> popup = CEO::Instance()->popupManager->GetOpenedPopupObject(popupName);
    const Ref<SceneObject> part = within.empty() ? nullptr : popup->FindDescendant(within);
    return part ? part : popup;
}

} // namespace

/// Shows the dimmed layer, one step higher when refreshed, or hides it. (Templates give every object an `active` of
/// its own, hence `show`.)
class ActiveTutorialDimmed : public GraphAction {
    void OnEnter() override
    {
        TutorialActions::Instance()->ActiveDimmed(show, refresh);
        Finish();
    }

    bool show = true;
    bool refresh = true;

    ENGINE_COMPONENT(ActiveTutorialDimmed, GraphAction, show, refresh)
};
ENGINE_REGISTER(ActiveTutorialDimmed)

/// Puts back every lifted widget and takes away the pointers, tool tips and guides, but keeps the screen dimmed.
class RestoreTutorialFocus : public GraphAction {
    void OnEnter() override
    {
        const Ref<TutorialActions> actions = TutorialActions::Instance();
        actions->DestroyFocusSupplyUI();
        actions->ResetFocusUI();
        Finish();
    }

    ENGINE_COMPONENT(RestoreTutorialFocus, GraphAction)
};
ENGINE_REGISTER(RestoreTutorialFocus)

/// Opens a story conversation above the dimmed layer. The step goes on with the event once it has closed.
class ShowTutorialDialogue : public GraphAction {
    void OnEnter() override
    {
        TutorialActions::Instance()->ShowDialogue(dialogueID, isAutoFinish, duration, eventName, {}, {});
    }

    int dialogueID = 0;
    bool isAutoFinish = false;
    float duration = 0;
    std::string eventName;

    ENGINE_COMPONENT(ShowTutorialDialogue, GraphAction, dialogueID, isAutoFinish, duration, eventName)
};
ENGINE_REGISTER(ShowTutorialDialogue)

/// Switches the computer players of a side on or off.
class ActivateTutorialAI : public GraphAction {
    void OnEnter() override
    {
        TutorialActions::ActivateAI(target, activate);
        Finish();
    }

    ZANTO::BATTLE_TEAM target = ZANTO::BATTLE_TEAM::ENEMY;
    bool activate = true;

    ENGINE_COMPONENT(ActivateTutorialAI, GraphAction, target, activate)
};
ENGINE_REGISTER(ActivateTutorialAI)

/// Holds the table battle before its count-down, or lets it start; optionally lets its loading end too.
class HoldTutorialBattle : public GraphAction {
    void OnEnter() override
    {
        TutorialActions::DelayTutorialBattle(hold);
        if (endLoading)
            TutorialActions::GameLoadingActivate();
        Finish();
    }

    bool hold = true;
    bool endLoading = false;

    ENGINE_COMPONENT(HoldTutorialBattle, GraphAction, hold, endLoading)
};
ENGINE_REGISTER(HoldTutorialBattle)

/// Shows the battle screen's parts that the running step allows.
class ShowTutorialInGameUI : public GraphAction {
    void OnEnter() override
    {
        TutorialActions::SetAllInGameUI();
        Finish();
    }

    ENGINE_COMPONENT(ShowTutorialInGameUI, GraphAction)
};
ENGINE_REGISTER(ShowTutorialInGameUI)

/// Puts up the arrows that teach aiming, afresh, or takes them away.
class ShowTutorialAimGuide : public GraphAction {
    void OnEnter() override
    {
        if (show)
            TutorialActions::Instance()->CreateAimControlUI();
        else
            TutorialActions::Instance()->DestroyAimControlUI();
        Finish();
    }

    bool show = true;

    ENGINE_COMPONENT(ShowTutorialAimGuide, GraphAction, show)
};
ENGINE_REGISTER(ShowTutorialAimGuide)

/// Draws the view back from wherever a drill's drags left it to what the camera follows, the rival, a share of the way
/// each frame, and finishes there.
class CentreTutorialAim : public GraphAction {
    static constexpr float kDrawBack = 0.7f;
    /// Degrees of aim short of the centre that count as there.
    static constexpr float kCentred = 0.5f;

    void OnUpdate() override
    {
        const Ref<InGameCameraManager> cameras = InGameCameraManager::Existing();
        const Ref<UserAimControl> aim = cameras ? cameras->AimControl() : nullptr;
        if (aim && glm::length(aim->aim) > kCentred) {
            aim->Aim(aim->aim * kDrawBack);
            return;
        }
        if (aim)
            aim->ResetAim();
        Finish();
    }

    ENGINE_COMPONENT(CentreTutorialAim, GraphAction)
};
ENGINE_REGISTER(CentreTutorialAim)

/// Lets the story go on to its next step while the tutorial plays.
class TutorialFlowNext : public GraphAction {
    void OnEnter() override
    {
        ScenarioManager::Instance()->TutorialFlowNext();
        Finish();
    }

    ENGINE_COMPONENT(TutorialFlowNext, GraphAction)
};
ENGINE_REGISTER(TutorialFlowNext)

/// Lets touches reach only the widgets lifted onto the tutorial's layer, or every widget, as in a battle that the
/// player fights freely while the tutorial waits for its end.
class ChangeTutorialEventMask : public GraphAction {
    void OnEnter() override
    {
        TutorialManager::Instance()->ChangeEventMask(isTutorialMask);
        Finish();
    }

    bool isTutorialMask = true;

    ENGINE_COMPONENT(ChangeTutorialEventMask, GraphAction, isTutorialMask)
};
ENGINE_REGISTER(ChangeTutorialEventMask)

/// Closes a popup that the step has done with, such as the black screen that a resumed tutorial opens on; nothing
/// when it is not open.
class CloseTutorialPopup : public GraphAction {
    void OnEnter() override
    {
        if (PopupManager::IsOpendPopup(popupName))
            PopupManager::Close(popupName);
        Finish();
    }

    std::string popupName;

    ENGINE_COMPONENT(CloseTutorialPopup, GraphAction, popupName)
};
ENGINE_REGISTER(CloseTutorialPopup)

/// Enters a zone of the lobby, as a tutorial resumed behind the title does once its black screen has done its part.
/// Nothing in that zone already, or in a battle, which leaves by its own way.
class EnterTutorialZone : public GraphAction {
    void OnEnter() override
    {
        const Ref<zqSceneManager> scenes = zqSceneManager::Instance();
        if (scenes->NowZone() != zone && scenes->NowZone() != GAME_ZONE_TYPE::Battle)
            scenes->ChangeGameZone(zone);
        Finish();
    }

    GAME_ZONE_TYPE zone = GAME_ZONE_TYPE::Lobby;

    ENGINE_COMPONENT(EnterTutorialZone, GraphAction, zone)
};
ENGINE_REGISTER(EnterTutorialZone)

/// Waits until a popup is open, or a widget under it shows (or the other way round), then tells the graph.
class WaitForTutorialWidget : public GraphAction {
    void OnEnter() override { OnUpdate(); }

    void OnUpdate() override
    {
        if (_Shows() != shown)
            return;
        SendEvent(eventName);
        Finish();
    }

    /// Any widget of that name that shows counts, also when the first of them is a hidden template.
    bool _Shows() const
    {
        if (targetName.empty())
            return TutorialActions::IsShowedPopup(popupName);
        const Ref<SceneObject> target =
            TutorialActions::Instance()->GetTarget(popupName, targetSubObjectName, targetName);
        if (target && target->IsActive())
            return true;
        int skip = 0;
        const Ref<SceneObject> part = SearchedPart(popupName, targetSubObjectName);
        return part && FirstShown(part, targetName, skip);
    }

    std::string popupName;
    std::string targetSubObjectName;
    /// None waits for the popup itself.
    std::string targetName;
    bool shown = true;
    std::string eventName;

    ENGINE_COMPONENT(WaitForTutorialWidget, GraphAction, popupName, targetSubObjectName, targetName, shown, eventName)
};
ENGINE_REGISTER(WaitForTutorialWidget)

/// Puts a pointer beside the widget that a variable of the graph holds.
class PointAtTutorialTarget : public GraphAction {
    void OnEnter() override
    {
        if (const Ref<SceneObject> widget = ValueOf(target))
            TutorialActions::Instance()->FocusSupply(id, isUp, widget, offset_position, rotation, SupplyUIName);
        Finish();
    }

    std::string id;
    engine::GraphValue<Ref<SceneObject>> target;
    bool isUp = true;
    Vec3 offset_position{};
    Vec3 rotation{};
    std::string SupplyUIName;

    ENGINE_COMPONENT(PointAtTutorialTarget, GraphAction, id, target, isUp, offset_position, rotation, SupplyUIName)
};
ENGINE_REGISTER(PointAtTutorialTarget)

/// Goes one way or the other by a true-or-false variable of the graph.
class TutorialBranch : public GraphAction {
    void OnEnter() override { SendEvent(Graph().Get<bool>(variable) ? isTrue : isFalse); }

    std::string variable;
    std::string isTrue;
    std::string isFalse;

    ENGINE_COMPONENT(TutorialBranch, GraphAction, variable, isTrue, isFalse)
};
ENGINE_REGISTER(TutorialBranch)

/// Hands the graph the first object of that name under a popup that shows (or the one after `index` others of that
/// name, for a row of like cells), passing over the templates that lists and grids keep hidden among their rows. A
/// part of the battle screen, which is no popup, gives the object of that name within it when it shows, as the button
/// that a skill has put in its slot.
class FindTutorialTarget : public GraphAction {
    void OnEnter() override
    {
        int skip = index;
        const Ref<SceneObject> part = SearchedPart(popupName, targetSubObjectName);
        Ref<SceneObject> found = part ? FirstShown(part, targetName, skip) : nullptr;
        if (!part) {
            const Ref<SceneObject> onScreen =
                TutorialActions::Instance()->GetTarget(popupName, targetSubObjectName, targetName);
            if (onScreen && onScreen->IsActive())
                found = onScreen;
        }
        Graph().Set(variable, found);
        SendEvent(found ? Found : Missing);
    }

    std::string popupName;
    std::string targetSubObjectName;
    std::string targetName;
    int index = 0;
    /// An object variable of the graph.
    std::string variable;
    std::string Found;
    std::string Missing;

    ENGINE_COMPONENT(FindTutorialTarget, GraphAction, popupName, targetSubObjectName, targetName, index, variable,
                     Found, Missing)
};
ENGINE_REGISTER(FindTutorialTarget)
