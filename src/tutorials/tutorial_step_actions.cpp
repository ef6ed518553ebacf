// The actions of the tutorial steps' graphs: they lift and point at widgets, keep rebuilt widgets touchable, mark the
// enemy's weak points, count hits and damage, wait for the throw skill, switch the music, read a tutorial's state and
// move the tutorial on. Only graphs name them, so they need no header. An event parameter left empty is not sent.

#include "battle/flow/battle_scene_manager_base.h"
#include "battle/flow/battle_scene_manager_holder.h"
#include "battle/flow/game_manager.h"
#include "battle/roster/battle_player_manager.h"
#include "battle/roster/player.h"
#include "battle/skills/zq_skill_base.h"
#include "battle/skills/zq_skill_manager.h"
#include "battle/units/cars/zanto_car.h"
#include "battle/units/health_system.h"
#include "battle/units/shooters/shooter_base.h"
#include "core/zq_scene_manager.h"
#include "data/master/rows/battles.h"
#include "engine/graph/state_graph.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "presentation/sound/bgm_manager.h"
#include "presentation/sound/sound_manager.h"
#include "tutorials/tutorial_actions.h"
#include "tutorials/tutorial_manager.h"
#include "ui/widgets.h"

#include <cmath>

using engine::GraphAction;

namespace {

/// The throw skills are those of this group.
constexpr uint32_t kThrowSkillGroup = 1;

Ref<Label> LabelOn(const OptionalRef<SceneObject>& object)
{
    return object ? object->GetComponent<Label>() : nullptr;
}

/// Ints are what the progress texts show, rounded as every number of the game is.
int Rounded(float value)
{
    return static_cast<int>(std::nearbyint(value));
}

Ref<engine::Camera> CameraNamed(std::string_view name)
{
    const Ref<SceneObject> object = engine::World::Find(name);
    return object ? object->GetComponent<engine::Camera>() : nullptr;
}

} // namespace

/// Lifts the named widgets above the dimmed layer, and from the next frame on keeps them on the touch layer, so that
/// widgets which their screen rebuilds stay usable.
class FocusObject : public GraphAction {
    void OnEnter() override
    {
        if (!enableUINames.empty())
            _names = enableUINames;
        TutorialActions::Instance()->FocusUI(id, popupName, targetSubObjectName, _names, {}, isAutoRestore,
                                             DimmedRefresh);
        SendEvent(Finished);
        _keeping = StartRoutine(_KeepOnLayer());
    }

    void OnExit() override { _keeping.Stop(); }

    Routine _KeepOnLayer()
    {
        while (true) {
            co_await engine::NextFrame();
            TutorialActions::Instance()->LayerToTutorial(id, popupName, targetSubObjectName, _names);
        }
    }

    int id = 0;
    std::string popupName;
    std::string targetSubObjectName;
    std::vector<std::string> enableUINames;
    bool isAutoRestore = false;
    bool DimmedRefresh = true;
    std::string Finished;
    std::vector<std::string> _names;
    engine::RoutineHandle _keeping;

    ENGINE_COMPONENT(FocusObject, GraphAction, id, popupName, targetSubObjectName, enableUINames, isAutoRestore,
                     DimmedRefresh, Finished)
};
ENGINE_REGISTER(FocusObject)

/// Lifts the given objects, one id after the other, above a dimmed layer.
class FocusTarget : public GraphAction {
    void OnEnter() override
    {
        const Ref<TutorialActions> actions = TutorialActions::Instance();
        actions->ActiveDimmed(true, DimmedRefresh);
        for (size_t index = 0; index < target.size(); ++index) {
            if (const Ref<SceneObject> object = ValueOf(target[index]))
                actions->FocusUI(id + static_cast<int>(index), object);
        }
        SendEvent(Finished);
    }

    int id = 0;
    /// Variables of the graph, written "=Name".
    std::vector<engine::GraphValue<Ref<SceneObject>>> target;
    bool DimmedRefresh = true;
    std::string Finished;

    ENGINE_COMPONENT(FocusTarget, GraphAction, id, target, DimmedRefresh, Finished)
};
ENGINE_REGISTER(FocusTarget)

/// A pointer that a step puts beside a widget.
struct FocusUI {
    std::string id;
    bool isUp = false;
    std::string popupName;
    std::string targetSubObjectName;
    std::string targetObject;
    std::string SupplyUIName;
    Vec3 offset_position{};
    Vec3 rotation{};

    ENGINE_RECORD(FocusUI, id, isUp, popupName, targetSubObjectName, targetObject, SupplyUIName, offset_position,
                  rotation)
};

/// Puts pointers beside widgets, in the order listed.
class ShowFocusUI : public GraphAction {
    void OnEnter() override
    {
        for (const FocusUI& each : list)
            TutorialActions::Instance()->FocusSupply(each.id, each.isUp, each.popupName, each.targetSubObjectName,
                                                     each.targetObject, each.offset_position, each.rotation,
                                                     each.SupplyUIName);
        SendEvent(Finished);
    }

    std::vector<FocusUI> list;
    std::string Finished;

    ENGINE_COMPONENT(ShowFocusUI, GraphAction, list, Finished)
};
ENGINE_REGISTER(ShowFocusUI)

/// Lets the named widgets take touches without lifting them: once, half a second after the state began, or from then
/// on every frame.
class LayerToTutorial : public GraphAction {
    static constexpr float kDelaySeconds = 0.5f;

    void OnEnter() override { _moving = StartRoutine(_Move()); }
    void OnExit() override { _moving.Stop(); }

    Routine _Move()
    {
        co_await engine::Seconds(kDelaySeconds);
        const Ref<TutorialActions> actions = TutorialActions::Instance();
        const std::vector<std::string> names = enableUINames;
        actions->LayerToTutorial(id, popupName, targetSubObjectName, names);
        if (!isAlways) {
            SendEvent(EndEvent);
            co_return;
        }
        while (true) {
            actions->LayerToTutorial(id, popupName, targetSubObjectName, names);
            co_await engine::NextFrame();
        }
    }

    int id = 0;
    std::string popupName;
    std::string targetSubObjectName;
    std::vector<std::string> enableUINames;
    bool isAlways = true;
    std::string EndEvent;
    engine::RoutineHandle _moving;

    ENGINE_COMPONENT(LayerToTutorial, GraphAction, id, popupName, targetSubObjectName, enableUINames, isAlways,
                     EndEvent)
};
ENGINE_REGISTER(LayerToTutorial)

/// Marks the enemy's engine and head on the screen while the state lasts.
class ShowAimUI : public GraphAction {
    void OnEnter() override
    {
        // The battle's camera is the main one; the interface's is the one its root made.
        _battleCamera = CameraNamed("FPSCamera");
        if (!_battleCamera)
            _battleCamera = engine::Camera::Main();
        _uiCamera = CameraNamed("UICamera");
        _engine = TutorialActions::GetEnemyPartTransform(ZANTO::UNIT_PART::CAR_TRUNK);
        _head = TutorialActions::GetEnemyPartTransform(ZANTO::UNIT_PART::SHOOTER_HEADBONE);
        _Show(true);
    }

    void OnUpdate() override
    {
        if (!_battleCamera || !_uiCamera)
            return;
        _Follow(_engine, EngineAimUI);
        _Follow(_head, headAimUI);
    }

    void OnExit() override { _Show(false); }

    void _Show(bool shown) const
    {
        if (_engine && EngineAimUI)
            EngineAimUI->SetActive(shown);
        if (_head && headAimUI)
            headAimUI->SetActive(shown);
    }

    void _Follow(const OptionalRef<SceneObject>& part, const OptionalRef<SceneObject>& mark)
    {
        if (!part || !mark)
            return;
        _lastScreen = _battleCamera->WorldToScreen(part->Position());
        _lastUI = _uiCamera->ScreenToWorld(_lastScreen);
        mark->SetPosition({_lastUI.x, _lastUI.y, 0});
    }

    OptionalRef<SceneObject> EngineAimUI;
    OptionalRef<SceneObject> headAimUI;
    OptionalRef<engine::Camera> _battleCamera;
    OptionalRef<engine::Camera> _uiCamera;
    OptionalRef<SceneObject> _engine;
    OptionalRef<SceneObject> _head;
    Vec3 _lastScreen{};
    Vec3 _lastUI{};

    ENGINE_COMPONENT(ShowAimUI, GraphAction, EngineAimUI, headAimUI)
};
ENGINE_REGISTER(ShowAimUI)

/// Counts the head shots and engine hits of the player's gun until there are enough.
class CheckHitPoint : public GraphAction {
    void OnEnter() override
    {
        currentAmount = 0;
        _label = LabelOn(labelObject);
        _ShowProgress();
        TutorialActions::RegistHitPointCallback(_Callback());
    }

    void OnExit() override { TutorialActions::UnregistHitPointCallback(_Callback()); }

    Callback<float> _Callback() { return {this, &CheckHitPoint::_OnHit}; }

    void _OnHit(float /*value*/)
    {
        ++currentAmount;
        _ShowProgress();
        if (!finished.empty() && currentAmount >= CheckAmount) {
            TutorialActions::UnregistHitPointCallback(_Callback());
            SendEvent(finished);
        }
    }

    void _ShowProgress() const
    {
        if (!_label)
            return;
        // The step's own text when it names one; the original words of the game otherwise.
        const std::string pattern = localizationKey.empty() ? "약점어태크\n{0}/{1}" : Localize(localizationKey);
        _label->SetText(Format(pattern, currentAmount, CheckAmount));
    }

    int CheckAmount = 0;
    OptionalRef<SceneObject> labelObject;
    std::string localizationKey;
    std::string finished;
    int currentAmount = 0;
    OptionalRef<Label> _label;

    ENGINE_COMPONENT(CheckHitPoint, GraphAction, CheckAmount, labelObject, localizationKey, finished)
};
ENGINE_REGISTER(CheckHitPoint)

/// Waits until the first enemy has lost enough: an amount, or a share of what its shooter and car can take. The event
/// goes out on every frame in which that holds.
class DamageCheck : public GraphAction {
    static constexpr char kAmountText[] = "Label_Tutorial_Golden_Desc1";
    static constexpr char kShareText[] = "({0}/100)";

    void OnEnter() override
    {
        maxHP = 0;
        const Ref<ZANTO::Player> enemy = BattlePlayerManager::Instance()->GetFirstEnemyPlayer();
        if (enemy && AddShooter)
            maxHP += _MaxOf(enemy->GetMainShooter());
        if (enemy && AddCar)
            maxHP += _MaxOf(enemy->GetCar());
        _label = LabelOn(LabelObject);
        _Show(0);
    }

    void OnUpdate() override
    {
        const float damage = TutorialActions::GetDamage(AddShooter, AddCar);
        _Show(damage);
        const bool enough = CheckAmount ? damage >= CompareAmount : _Share(damage) >= Percent;
        if (enough)
            SendEvent(More);
    }

    static float _MaxOf(const Ref<Unit>& unit) { return unit && unit->health ? unit->health->maxHP : 0; }

    float _Share(float damage) const { return maxHP > 0 ? damage / maxHP * 100 : 0; }

    void _Show(float damage) const
    {
        if (!_label)
            return;
        if (CheckAmount)
            _label->SetText(Format(Localize(kAmountText), Rounded(damage), Rounded(CompareAmount)));
        else
            _label->SetText(Format(kShareText, _Share(damage)));
    }

    bool AddShooter = false;
    bool AddCar = false;
    bool CheckAmount = false;
    float CompareAmount = 0;
    float Percent = 0;
    std::string More;
    OptionalRef<SceneObject> LabelObject;
    float maxHP = 0;
    OptionalRef<Label> _label;

    ENGINE_COMPONENT(DamageCheck, GraphAction, AddShooter, AddCar, CheckAmount, CompareAmount, Percent, More,
                     LabelObject)
};
ENGINE_REGISTER(DamageCheck)

/// Locks or unlocks the table battle's skill buttons, then waits until the player's throw skill can be used.
class ControlToThrowSkillButton : public GraphAction {
    void OnEnter() override
    {
        _throwSkill = nullptr;
        const Ref<ZANTO::Player> user = BattlePlayerManager::Instance()->GetUserPlayer();
        if (const Ref<zqSkillManager> skills = user ? Ref<zqSkillManager>{user->skillManager} : nullptr) {
            for (const auto& [key, skill] : skills->nowSkills) {
                if (skill && skill->skillData && skill->skillData->skillGroupID == kThrowSkillGroup)
                    _throwSkill = skill;
            }
        }
        TutorialActions::SetThrowSkillButton(isLock);
    }

    void OnUpdate() override
    {
        if (!_throwSkill || _throwSkill->CanUse(true))
            SendEvent(finished);
    }

    bool isLock = false;
    std::string finished;
    OptionalRef<zqSkillBase> _throwSkill;

    ENGINE_COMPONENT(ControlToThrowSkillButton, GraphAction, isLock, finished)
};
ENGINE_REGISTER(ControlToThrowSkillButton)

/// Plays the music of a zone, of the running battle's map or of where the player is; or mutes it. Without a choice
/// at all it does nothing, not even finish.
class PlayTutorialBGM : public GraphAction {
    void OnEnter() override
    {
        if (!tryPlay)
            return;
        const Ref<BGMManager> music = SoundManager::Instance()->BGM;
        if (!*tryPlay) {
            music->Mute();
        } else {
            music->Unmute();
            const Ref<BattleSceneManagerBase> battle = GameManager::OpenManager();
            if (zone != GAME_ZONE_TYPE::None)
                music->PlayBGM(zone);
            else if (battle && battle->mapInfo)
                music->PlayMapBGM(battle->mapInfo->BGM_TBGM_Name);
            else
                music->PlayBGM(zqSceneManager::Instance()->NowZone());
        }
        SendEvent(finished);
    }

    std::optional<bool> tryPlay;
    std::string finished;
    GAME_ZONE_TYPE zone = GAME_ZONE_TYPE::None;

    ENGINE_COMPONENT(PlayTutorialBGM, GraphAction, tryPlay, finished, zone)
};
ENGINE_REGISTER(PlayTutorialBGM)

/// Goes one way when the tutorial is cleared at the server, the other way otherwise.
class CheckTutorialComplete : public GraphAction {
    void OnEnter() override
    {
        const bool cleared = TutorialManager::Instance()->GetState(id) == TutorialState::CLEAR;
        SendEvent(cleared ? Complete : NotComplete);
    }

    TutorialID id = TutorialID::INVALID;
    std::string Complete;
    std::string NotComplete;

    ENGINE_COMPONENT(CheckTutorialComplete, GraphAction, id, Complete, NotComplete)
};
ENGINE_REGISTER(CheckTutorialComplete)

/// Hands the graph the object under which tutorial objects go.
class GetTutorialAnchor : public GraphAction {
    void OnEnter() override
    {
        if (gameobj.variable.empty())
            return;
        Graph().Set(gameobj.variable, TutorialActions::Instance()->GetAnchor());
        Finish();
    }

    engine::GraphValue<Ref<SceneObject>> gameobj;

    ENGINE_COMPONENT(GetTutorialAnchor, GraphAction, gameobj)
};
ENGINE_REGISTER(GetTutorialAnchor)

/// A tool tip that a step puts beside a widget.
struct ToolTipData {
    std::string id;
    std::string popupName;
    std::string targetSubObjectName;
    std::string targetObject;
    /// The tool tip's template.
    std::string Name;
    Vec3 offset_position{};
    Vec3 rotation{};
    std::string textureName;
    /// A text key.
    std::string stringid;
    std::string audioName;

    ENGINE_RECORD(ToolTipData, id, popupName, targetSubObjectName, targetObject, Name, offset_position, rotation,
                  textureName, stringid, audioName)
};

/// Puts tool tips beside widgets, in the order listed.
class ShowTutorialToolTip : public GraphAction {
    void OnEnter() override
    {
        for (const ToolTipData& each : list)
            TutorialActions::Instance()->ShowToolTip(each.id, each.popupName, each.targetSubObjectName,
                                                     each.targetObject, each.offset_position, each.rotation, each.Name,
                                                     each.textureName, each.stringid, each.audioName);
        SendEvent(Finished);
    }

    std::vector<ToolTipData> list;
    std::string Finished;

    ENGINE_COMPONENT(ShowTutorialToolTip, GraphAction, list, Finished)
};
ENGINE_REGISTER(ShowTutorialToolTip)

/// The step is done. Its graph goes with it, so the action never finishes.
class NextTutorial : public GraphAction {
    void OnEnter() override { TutorialManager::Instance()->NextTutorial(); }

    ENGINE_COMPONENT(NextTutorial, GraphAction)
};
ENGINE_REGISTER(NextTutorial)

/// Tells the server that the tutorial is done while its steps go on.
class TutorialComplete : public GraphAction {
    void OnEnter() override
    {
        TutorialManager::Instance()->TutorialEnd();
        SendEvent(Finished);
    }

    std::string Finished;

    ENGINE_COMPONENT(TutorialComplete, GraphAction, Finished)
};
ENGINE_REGISTER(TutorialComplete)

/// Tutorials can neither be skipped nor stopped: these states hold the graph where it is.
class ForcedCompleteStory : public GraphAction {
    std::string finished;

    ENGINE_COMPONENT(ForcedCompleteStory, GraphAction, finished)
};
ENGINE_REGISTER(ForcedCompleteStory)

class StopTutorial : public GraphAction {
    ENGINE_COMPONENT(StopTutorial, GraphAction)
};
ENGINE_REGISTER(StopTutorial)
