#pragma once

#include "battle/ai/unit_ai_types.h"
#include "battle/effects/battle_object_effects.h"
#include "battle/roster/battle_player_manager.h"
#include "battle/units/zanto_animators.h"
#include "core/singleton.h"
#include "cutscenes/battle_functions.h"
#include "cutscenes/cinematic_camera_controller.h"
#include "data/battle/char_type.h"
#include "data/master/defs/defs_battle.h"
#include "ui/popup_base.h"

class AimControlGuide;
class STATE_BASE;
namespace engine {
class Widget;
}

/// Which value of a computer gunner's personality a step sets.
ENGINE_ENUM(SHOOTERAI_DATA_TYPE, NONE = 0, AGGRESSIVE = 1);

/// The toolbox of the tutorial steps. It owns the dimmed layer that darkens the screen during a tutorial, lifts chosen
/// widgets above it ("focus") and moves them to the layer that takes touches, and keeps the depth counter that orders
/// the layers: each refreshed dimmed layer lies 5 above the last, each focused widget at least 15 above.
class TutorialActions : public Singleton<TutorialActions> {
public:
    /// A widget brought forward, and how it stood before.
    struct focusData {
        OptionalRef<SceneObject> target;
        int prevDepth = 0;
        /// It was a panel of its own; otherwise focusing lifted it.
        bool havePanel = false;
        bool isAutoRestore = false;
        /// It was only moved to the tutorial's touch layer.
        bool isChangeLayerData = false;
    };

    /// The kinds of a side's units.
    enum class UNIT_TYPE { CAR = 0, PLAYER = 1, GUN = 2 };

    static constexpr int kStartDepth = 10000;
    static constexpr int _tutorialDepth = 5;
    /// The currency bar's depth at rest, under the dimmed layer's first place.
    static constexpr int kMoneyBarRestDepth = 9900;

    /// Moves an object and everything under it to the layer that takes touches during a tutorial, or back to the
    /// ordinary one.
    static void ChangeEventMask(const Ref<SceneObject>& target, bool toTutorial);
    static engine::Layer TouchLayer(bool tutorial);

    // The dimmed layer.
    /// Restores every focused widget, and the counter to where it starts.
    void Init();
    /// Shows the dimmed layer; with a depth of 0 or more also puts it there, and the currency bar just below.
    void ShowUI(int depth);
    void HideUI();
    /// Hides the dimmed layer, or shows it, one step higher when refreshed.
    void ActiveDimmed(bool active, bool refresh);

    // Focus.
    /// Lifts the named widgets under the popup (or the battle screen's part) of that name, under ids from `id` on.
    /// False when the id is taken, nothing is found, or no widget was lifted. The ignore list and the restore flag
    /// change nothing.
    bool FocusUI(int id, const std::string& targetPopupName, const std::string& targetSubObjectName,
                 const std::vector<std::string>& enableUINames, const std::vector<std::string>& ignoreUINames,
                 bool autoResotre, bool dimmedRefresh);
    bool FocusUI(int id, const Ref<SceneObject>& targetUI);
    /// Lets the named widgets take touches without lifting them.
    bool LayerToTutorial(int id, const std::string& targetPopupName, const std::string& targetSubObjectName,
                         const std::vector<std::string>& enableUINames);
    void ResetFocusUI();
    void ResetFocusUI(int id);

    // Pointers.
    /// Puts a pointer (by default "FocusSuppluUI") on the widget, moved by the offset and turned by the rotation in
    /// degrees, just above the widget (or below it) or, for a widget that is not lifted, above the dimmed layer, which
    /// it reports as false. False too, and nothing is made, when the id is taken or the pointer cannot be made.
    bool FocusSupply(const std::string& id, bool isUp, const std::string& targetPopupName,
                     const std::string& targetSubObjectName, const std::string& targetName, Vec3 offset_position,
                     Vec3 Rotation, const std::string& SupplyUIName);
    bool FocusSupply(const std::string& id, bool isUp, const Ref<SceneObject>& targetUI, Vec3 offset_position,
                     Vec3 Rotation, const std::string& SupplyUIName);
    /// Every pointer but the one kept under "Ignore".
    void DestroyFocusSupplyUI();
    /// The pointer, and the guide, of that id.
    void DestroyFocusSupplyUI(const std::string& id);
    /// A tool tip of a picture and a text beside the named widget, above the dimmed layer. The sound names nothing.
    bool ShowToolTip(const std::string& id, const std::string& targetPopupName, const std::string& targetSubObjectName,
                     const std::string& targetName, Vec3 offset_pos, Vec3 offset_rotation,
                     const std::string& tooltipName, const std::string& textureName, const std::string& stringid,
                     const std::string& audioName);
    /// A guide object beside the named widget, kept under its id until RestoreUI. The event name changes nothing.
    void ShowGuideUI(const std::string& id, const std::string& targetPopupName, const std::string& targetSubObjectName,
                     const std::string& targetName, const std::string& eventName, Vec3 offset_position, Vec3 Rotation,
                     const std::string& SupplyUIName);
    void RestoreUI(const std::string& id);
    /// Keeps the player from scrolling the named list of an open popup away from what the step shows.
    bool ActiveScrollView(const std::string& targetPopupName, const std::string& targetSubObjectName,
                          const std::string& targetName);

    // Finding widgets.
    /// The object of that name under an open popup, or under the battle screen's part of the popup's name.
    Ref<SceneObject> GetTarget(const std::string& targetPopupName, const std::string& targetSubObjectName,
                               const std::string& targetName) const;
    bool IsActiveObject(const std::string& targetPopupName, const std::string& targetSubObjectName,
                        const std::string& targetName) const;
    static bool IsShowedPopup(const std::string& popupName);
    /// Where tutorial objects go: the anchor set on the template, else where popups open.
    Ref<SceneObject> GetAnchor() const;

    // The story.
    /// Opens the story's conversation of that id above the dimmed layer, moving on by itself after `duration` seconds
    /// a line when asked; when it closes, the callbacks run and the step hears the event. A missing conversation is
    /// logged and the event is sent at once, so that the step does not wait for it.
    void ShowDialogue(int dialogueID, bool isAutoFinish, float duration, const std::string& eventName,
                      PopupCallback callBackEnd1, Callback<> callBackEnd2);
    /// Plays a story cut-scene of the master table, without the fade. False when there is no such row.
    static bool PlayCutScene(uint32_t cutsceneID, PopupCallback callbackOpen, PopupCallback callbackClose);

    // The running battle. A side's player is the first one in play on that side.
    /// The AI of every main shooter in play on that side.
    static void ActivateAI(ZANTO::BATTLE_TEAM target, bool activate);
    static void ChangeTargetAI(ZANTO::BATTLE_TEAM target, ZANTO::CharType type, ZANTO::UNIT_AI_TYPE typeAI);
    /// A shooter in that seat plays that cut-scene animation.
    static void ChangeTargetAnimation(ZANTO::BATTLE_TEAM target, ZANTO::CharType type,
                                      ZantoAnimationType customAnimation);
    /// Lets the side's computer use its active skill of that id. False without the player, its skills or the skill.
    static bool TargetUseTutorialSkill(ZANTO::BATTLE_TEAM target, uint32_t skillId);
    static void UseAISkill(ZANTO::BATTLE_TEAM target, uint32_t skillId) { TargetUseTutorialSkill(target, skillId); }
    /// Sets a value of a computer gunner's personality; only its aggressiveness can be set.
    static void SetShooterAIData(int unitId, SHOOTERAI_DATA_TYPE aiDataType, float value);
    static void CreateFX(ZANTO::BATTLE_TEAM target, ZANTO::CharType type, BATTLE_EFFECT_POSITION_TYPE positionType,
                         const Ref<SceneObject>& effectTemplate);
    /// True: back to the main camera; false: the cinematic camera takes the player's own view.
    static void ChangeIngameCamera(bool isFPSCamera);
    static void ForceChangeCinematicToIngameCamera();
    /// A flight about the side's gunner: the player's own for FRIENDLY, the opponent's for ENEMY.
    static void PlayCameraAnimation(ZANTO::BATTLE_TEAM target, CameraAinmationType type);
    // The table battle's own controls; nothing in any other battle.
    static void GameStart(bool isDelay);
    static void DelayTutorialBattle(bool delay);
    static void GameLoadingActivate();
    static void SetThrowSkillButton(bool _lock);
    /// The arrows that teach aiming, made on first use; every call starts them afresh.
    void CreateAimControlUI();
    void DestroyAimControlUI();
    /// The aim button's last drag, and its squared length.
    static float GetDistUserAimMoving();
    static Vec2 GetVectorUserAimMoving();
    /// The state of the player's own main shooter; DIE without one.
    static const STATE_BASE* GetNowUserMainShooterState();
    static void ShowInGameUI(bool hp, bool fire, bool skill, bool gun, bool character, bool throwbtn, bool charging,
                             bool menu, bool pve, bool swap);
    /// The battle screen as the running step allows.
    static void SetAllInGameUI();
    /// What the first enemy has lost of its main shooter's health, its car's, or both; 0 when they cannot be read.
    static float GetDamage(bool addShooter, bool addCar);
    /// A part of the first enemy's car or main shooter; none for any other value.
    static Ref<SceneObject> GetEnemyPartTransform(ZANTO::UNIT_PART partType);
    static Ref<SceneObject> GetUITransform(INGAME_UI_TYPE uiType) { return BattleFunctions::GetUITranstorm(uiType); }
    /// Hears the head shots and engine hits of the player's own gunner's gun in hand. Remove the same callback.
    static void RegistHitPointCallback(const Callback<float>& callback);
    static void UnregistHitPointCallback(const Callback<float>& callback);
    /// Listens to a unit's health, hearing nothing in particular.
    void RegistDamagedCallback(int unitID);
    void UnregistDamagedCallback(int unitID);
    /// Hears that event of the first enemy's car.
    static void RegistCarDamagedLevelCallback(BATTLE_EVENT_TYPE type, const Callback<float>& callback);
    static void UnregistCarDamagedLevelCallback(BATTLE_EVENT_TYPE type, const Callback<float>& callback);

    int CurrentDepth() const { return _tutorial_current_depth; }
    /// The highest depth that the tutorial's own layers take: its tips lie above the counter, and a pointer one above
    /// a screen lifted to the tips' depth.
    int HighestDepth() const { return _tutorial_current_depth + 2 * _tutorialDepth + 1; }

    OptionalRef<SceneObject> _tutorialObjParent;
    OptionalRef<SceneObject> _dimmedObject;
    OrderedMap<int, focusData> focusUI;
    OrderedMap<std::string, OptionalRef<SceneObject>> focusSupplyUIList;

    /// A guide beside a widget.
    struct FocusData {
        std::string id;
        OptionalRef<SceneObject> target;
        OptionalRef<SceneObject> guideUI;
    };
    OrderedMap<std::string, FocusData> _uiSet;
    OptionalRef<AimControlGuide> _aimcontrol;

private:
    Ref<SceneObject> _FindParent(const std::string& popupName) const;
    /// A copy of the template on the widget, at the offset, or none.
    Ref<SceneObject> _CreateBeside(const Ref<SceneObject>& widget, const std::string& name, Vec3 offset,
                                   Vec3 rotation) const;
    /// Just above a widget that is lifted, else above the dimmed layer.
    int _DepthBeside(const engine::Widget& widget, bool isUp) const;
    void _OnUnitDamaged(float /*value*/) {}

    int _tutorial_current_depth = kStartDepth;
    /// The currency bar, kept one below the dimmed layer.
    OptionalRef<engine::Widget> moneybarPanel;

    ENGINE_COMPONENT(TutorialActions, Component, _tutorialObjParent)
};
