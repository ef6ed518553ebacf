#pragma once

#include "core/prelude.h"

#include <map>

namespace engine {
class UIRoot;
}
namespace ZANTO {
class Player;
}
namespace ZantoPacket {
struct DamageTypeUnit;
}
class AchievementUI;
class BattleCountDown;
class BattleCrosshairUIController;
class BattleFireUIController;
class BattleGunSwapUIController;
class BattleHpUIController;
class BattleServerNetworkLatency;
class BattleSkillUIController;
class BattleWarningManager;
class ChargingUI;
class DamageNumberDisplay;
class EmojiManager;
class FriendFireBtn;
class GunBase;
class InGameUIButtonEventManager;
class PVEUIController;
class ScreenEffectManager;
class Shooter;
class SkillButtonManager;
class Unit;
struct HpUISet;

/// The root of the battle screen. It holds every part of the HUD, tells the server that this client has loaded
/// when it first runs, and passes the battle's phases, gun and stance changes and show requests on to the parts.
/// Others reach the parts through its fields: `GameManager::Instance()->inGameUI()->fireUI`.
class InGameUI : public Component {
public:
    /// The open battle's screen; empty outside a battle or once the battle root is gone.
    static Ref<InGameUI> Existing();

    // The battle's phases, in the order the battle manager calls them.
    void OnLoaded_Battle();
    void OnLoadEnd_Battle();
    /// Waited for by the battle manager once the state is Ready: hands over the controlled shooter and plays the
    /// count-down (not in story battles).
    Routine OnStart_Battle();
    /// Shows the HUD a frame after the count-down.
    Routine OnStartAfter_Battle();
    /// The same for table battles, which start with their skill buttons locked.
    Routine OnStartAfter_TableBattle();
    /// When the battle's result arrives.
    void OnEnd_Battle();
    /// When the battle ends: a count-down still running goes, and the HUD that would follow it never comes.
    void StopCountDown();

    /// Every part at once; while a tutorial step plays, showing follows that step's flags instead.
    void ShowInGameUI(bool show);
    /// Whether the battle's menu is shown: the developer's panels over the battle come and go with it.
    bool IsMenuShown() const;
    /// Part by part. A false `pve` leaves the PvE HUD as it is.
    void ShowInGameUI(bool hp, bool fire, bool skill, bool gun, bool character, bool throwbtn, bool charging, bool menu,
                      bool pve, bool swap);
    /// As the ten-flag ShowInGameUI, but a false `pve` hides the PvE HUD.
    void ForceShowInGameUI(bool hp, bool fire, bool skill, bool gun, bool character, bool throwbtn, bool charging,
                           bool menu, bool pve, bool swap);

    // What the guns' and shooters' graph actions report.
    void SetControllActor(const Ref<Shooter>& actor);
    void ChangeGun(const Ref<GunBase>& gun);
    void SwapGunStart();
    void SwapGunEnd();
    void ReloadStart();
    void ReloadEnd();
    void Crouch();
    void Uncrouch();
    void ChangeUserTarget(const Ref<ZANTO::Player>& player);

    // The floating HP gauges of units, by unit id. The first registration of an id wins.
    void AddHpUI(int32_t unitId, const Shared<HpUISet>& set);
    void RemoveHpUI(int32_t unitId);
    bool IsInHpUI(int32_t unitId) const;
    /// The id must be registered.
    void ActivateHpUI(int32_t unitId, bool activate);
    /// Leaves driver gauges as they are.
    void ActivateHpUIAll(bool activate);

    OptionalRef<engine::UIRoot> ingameUIRoot;
    Ref<SceneObject> centerPanel;
    std::map<int32_t, Shared<HpUISet>> unitHpGauages;
    Ref<ScreenEffectManager> screenEffectManager;
    Ref<BattleWarningManager> battleWarningManager;
    Ref<PVEUIController> pveController;
    OptionalRef<BattleHpUIController> hpUI;
    OptionalRef<BattleFireUIController> fireUI;
    Ref<BattleSkillUIController> skillUI;
    OptionalRef<BattleCrosshairUIController> crosshairUI;
    Ref<BattleCountDown> countDown;
    OptionalRef<BattleGunSwapUIController> gunSwapUI;
    Ref<DamageNumberDisplay> damageDisplay;
    Ref<SkillButtonManager> skillButtonManager;
    Ref<ChargingUI> chargingUI;
    Ref<SceneObject> menuUI;
    OptionalRef<EmojiManager> emojiManager;
    Ref<AchievementUI> achievementUI;
    Ref<InGameUIButtonEventManager> UIEventManager;
    Ref<SceneObject> UIAnchor;
    Ref<BattleServerNetworkLatency> networkLatency;

private:
    void PrepareUI();
    void OnCreate() override;
    void OnActivate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroy() override;
    /// A loss of a unit that this client does not steer, shown as a number while this is the open battle's screen.
    void _ShowOthersLoss(float damage, const Ref<Unit>& unit, const ZantoPacket::DamageTypeUnit& record);
    /// From the start of the load to telling the server that it is done.
    Routine _LoadBattle();
    Routine _StartAfter(bool tableBattle);
    void _ShowMenu(bool show);
    void _ShowParts(bool hp, bool fire, bool skill, bool gun, bool character, bool throwbtn, bool charging, bool menu,
                    bool pve, bool swap, bool forcePve);

    ENGINE_COMPONENT(InGameUI, Component, ingameUIRoot, centerPanel, screenEffectManager, battleWarningManager,
                     pveController, hpUI, fireUI, skillUI, crosshairUI, countDown, gunSwapUI, damageDisplay,
                     skillButtonManager, chargingUI, menuUI, emojiManager, achievementUI, UIEventManager, UIAnchor,
                     networkLatency)
};

ENGINE_ENUM(TEMP_SKILL_ID, NONE = 0, DRIVER_FIRE = 100, MAX_COUNT = 101);

/// The driver's skill panel of the HUD.
class BattleSkillUIController : public Component {
public:
    void OnStart_Battle() {}
    void OnEnd_Battle() {}
    void ShowUI(bool /*show*/) {}
    void SetSkillActor(const Ref<Shooter>& shooter) { selectedShooter = shooter; }
    /// Whether the driver's fire skill is cooling down.
    bool IsCoolTime() const;
    /// Shows the dual-attack panel for the driver's fire skill; other skills change nothing.
    void RunSkill(TEMP_SKILL_ID skillType);

    OptionalRef<FriendFireBtn> friendSkillBtn;
    Ref<SceneObject> dualAttackPanel;
    OptionalRef<Shooter> selectedShooter;

    ENGINE_COMPONENT(BattleSkillUIController, Component, friendSkillBtn, dualAttackPanel)
};
