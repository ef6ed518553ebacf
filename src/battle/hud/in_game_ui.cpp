/*
 * Runs the battle's loading and passes its stages and the shooter's actions on to the parts of the
 * HUD. The first frame starts _LoadBattle, which finishes by telling GameManager that loading has
 * ended. OnLoaded_Battle hides the screen, OnStart_Battle binds the controls to the user's shooter
 * and runs the countdown, and _StartAfter brings the screen up. It also holds the registry of unit
 * gauges that PlayerUIController fills, and turns those gauges to the camera each frame outside
 * player-against-player battles. Parts tested for null may be absent from a HUD; the rest must be
 * set.
 */
#include "battle/hud/in_game_ui.h"

#include "battle/camera/in_game_camera_manager.h"
#include "battle/flow/game_manager.h"
#include "battle/guns/battle_gun_manager.h"
#include "battle/guns/gun_base.h"
#include "battle/hud/count_down/battle_count_down.h"
#include "battle/hud/crosshair/battle_crosshair_ui_controller.h"
#include "battle/hud/damage/damage_number_display.h"
#include "battle/hud/emoji_manager.h"
#include "battle/hud/gauges/battle_hp_ui_controller.h"
#include "battle/hud/gauges/hp_gauge.h"
#include "battle/hud/input/in_game_ui_button_event_manager.h"
#include "battle/hud/panels/battle_fire_ui_controller.h"
#include "battle/hud/panels/battle_gun_swap_ui_controller.h"
#include "battle/hud/panels/charging_ui.h"
#include "battle/hud/pve/battle_warning_manager.h"
#include "battle/hud/pve/pve_ui_controller.h"
#include "battle/hud/pve/timer_ui.h"
#include "battle/roster/battle_player_loader.h"
#include "battle/roster/battle_player_manager.h"
#include "battle/roster/player.h"
#include "battle/skills/buttons/skill_button_manager.h"
#include "battle/units/health_system.h"
#include "battle/units/shooters/shooter.h"
#include "battle/units/shooters/shooter_state_commander.h"
#include "core/ceo.h"
#include "core/radio_station.h"
#include "core/zq_scene_manager.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_root.h"
#include "lobby/shell/achievement_banners.h"
#include "net/battle/battle_server_network_latency.h"
#include "presentation/effects/screen_effect_manager.h"
#include "tools/battle_test/battle_option_popup.h"
#include "tutorials/tutorial_container.h"
#include "tutorials/tutorial_manager.h"
#include "ui/popup_manager.h"

ENGINE_REGISTER(InGameUI)
ENGINE_REGISTER(BattleSkillUIController)

namespace {

Ref<HealthSystem> HealthOf(const Ref<Unit>& unit)
{
    return unit ? Ref<HealthSystem>{unit->health} : nullptr;
}

} // namespace

Ref<InGameUI> InGameUI::Existing()
{
    // Null when there is no GameManager, and also when it has no HUD, so callers need a single
    // check.
    const Ref<GameManager> game = GameManager::Existing();
    return game ? game->inGameUI() : nullptr;
}

void InGameUI::OnCreate()
{
    GameManager::Instance()->SetInGameUI(this);
    // The event is static and outlives this HUD. OnDestroy removes the same handler, without which
    // a later hit would call into a destroyed object.
    HealthSystem::othersLoss.Add(this, &InGameUI::_ShowOthersLoss);
    unitHpGauages.clear();
}

void InGameUI::OnDestroy()
{
    HealthSystem::othersLoss.Remove(this, &InGameUI::_ShowOthersLoss);
}

void InGameUI::_ShowOthersLoss(float damage, const Ref<Unit>& unit, const ZantoPacket::DamageTypeUnit& record)
{
    // A HUD that is not the open one stays silent, so a hit is not drawn twice. The record arrives
    // by reference and is copied, because the display takes a shared one.
    if (damageDisplay && GameManager::OpenHud() == this)
        damageDisplay->DamageDisplay(damage, unit, Make<ZantoPacket::DamageTypeUnit>(record));
}

void InGameUI::OnActivate()
{
    GameManager::Instance()->SetEnabled(true);
}

void InGameUI::OnFirstFrame()
{
    StartRoutine(_LoadBattle(), "_LoadBattle");
}

Routine InGameUI::_LoadBattle()
{
    // The HUD coming to life is what tells the server that this client has loaded. The battle's players are built a
    // frame's share at a time from the start of the load; a battle of few players is whole within this frame.
    RadioStation::DuelLoadStart();
    const Ref<BattlePlayerLoader> loader = BattlePlayerLoader::Instance();
    // The wait comes before each batch, so an empty queue passes straight through without losing a
    // frame.
    while (loader->QueuedCount() > 0) {
        co_await engine::NextFrame();
        loader->LoadNextPlayers();
    }
    RadioStation::DuelLoaded();
    // Set before LoadEnd, so that whatever LoadEnd runs already finds the battle marked as
    // initialized.
    zqSceneManager::Instance()->battleInitialized = true;
    ZantoDebug::Debug::Log("[LoadEnd]", "GameManager.Instance.LoadEnd()");
    GameManager::Instance()->LoadEnd();
}

void InGameUI::OnFrame()
{
    const auto& game = GameManager::Instance();
    // Player-against-player gauges are fixed panels of the HUD and must not be turned.
    if (!game->cameraManager || game->battleSceneManagerHolder->IsPvpBattle())
        return;
    const auto camera = game->cameraManager->MainGameCamera();
    if (!camera)
        return;
    const Vec3 eye = camera->GetObject().Position();
    for (const auto& [unitId, set] : unitHpGauages) {
        const auto gauge = set ? set->HPGauge() : nullptr;
        if (!gauge)
            continue;
        SceneObject& object = gauge->GetObject();
        // LookAt points the gauge's forward axis at the camera; the half turn about its own up
        // axis then shows its other side, which is the one to be read.
        object.LookAt(eye);
        object.SetRotation(object.Rotation() * glm::angleAxis(glm::pi<float>(), engine::kUp));
    }
}

void InGameUI::OnLoaded_Battle()
{
    if (hpUI)
        hpUI->OnLoaded_Battle();
    const auto me = GameManager::Instance()->Me();
    const auto shooter = me ? me->GetMainShooter() : nullptr;
    // The warning watches the health of the user's main shooter and gets null when there is no
    // player or shooter yet.
    battleWarningManager->Initialize(HealthOf(shooter), nullptr);
    // Hidden from here until _StartAfter shows the screen.
    ShowInGameUI(false);
    if (fireUI)
        fireUI->OnLoaded_Battle();
    skillButtonManager->OnLoaded_Battle();
    // Story battles have no countdown. In the others it is shown here, run by OnStart_Battle and
    // hidden again by _StartAfter.
    if (GameManager::Instance()->battleType() != BattleType::PVE_Story) {
        countDown->SetActive(true);
        countDown->OnLoaded_Battle();
    }
    if (emojiManager)
        emojiManager->OnLoaded_Battle();
}

void InGameUI::OnLoadEnd_Battle()
{
    if (fireUI)
        fireUI->OnLoadEnd_Battle();
    if (hpUI)
        hpUI->OnLoadEnd_Battle();
    damageDisplay->OnLoadEnd_Battle();
    if (screenEffectManager)
        HealthSystem::LoadScreenEffects(*screenEffectManager);
}

Routine InGameUI::OnStart_Battle()
{
    const auto player = BattlePlayerManager::Instance()->GetUserPlayer();
    const auto main = player ? player->GetMainShooter() : nullptr;
    // A main shooter that is not a Shooter gives a null actor, which is still passed on to the
    // controls.
    const Ref<Shooter> actor = main ? dynamic_cast<Shooter*>(main.Get()) : nullptr;
    // The parts get their actor before their own start calls below, so they do not start with an
    // earlier one.
    SetControllActor(actor);
    if (crosshairUI)
        crosshairUI->OnStart_Battle();
    if (fireUI)
        fireUI->OnStart_Battle();
    skillUI->OnStart_Battle();

    const auto& camera = GameManager::Instance()->cameraManager;
    const auto gun = actor && actor->gunManager ? actor->gunManager->selectedGun() : nullptr;
    // The camera takes its firing motion from the gun in hand. If the camera, the gun or its stats
    // are missing, it keeps the values it had.
    if (camera && gun && gun->gunData.NowGunStat) {
        const cGunStat& stat = *gun->gunData.NowGunStat;
        camera->SetFireAnimParam(stat.rotationX, stat.rotationZ, stat.movementX, stat.movementY, stat.movementZ,
                                 stat.amplitudeX, stat.amplitudeZ, stat.decrementRotation, stat.decrementPosition);
    }

    if (GameManager::Instance()->battleType() == BattleType::PVE_Story)
        co_return;
    countDown->SetActive(true);
    // The routine waits here until the count is over, so a caller awaiting it resumes after the
    // countdown.
    co_await StartRoutine(countDown->StartCountDown(player));
}

Routine InGameUI::OnStartAfter_Battle()
{
    return _StartAfter(false);
}

Routine InGameUI::OnStartAfter_TableBattle()
{
    return _StartAfter(true);
}

Routine InGameUI::_StartAfter(bool tableBattle)
{
    co_await engine::NextFrame{};
    // The fire panel is reset while still hidden, so its old state is not seen when the screen
    // appears.
    PrepareUI();
    ShowInGameUI(true);
    // A table battle shows the skill buttons but keeps them locked.
    if (tableBattle)
        skillButtonManager->SkillButtonLock(true);
    ActivateHpUIAll(true);
    countDown->SetActive(false);
}

void InGameUI::OnEnd_Battle()
{
    if (fireUI)
        fireUI->OnEnd_Battle();
    damageDisplay->OnEnd_Battle();
    // The screen stays behind the result of a loss or a story battle; its clock must not count on there.
    if (pveController && pveController->timerUI)
        pveController->timerUI->StopTimer();
}

void InGameUI::StopCountDown()
{
    countDown->SetActive(false);
}

void InGameUI::PrepareUI()
{
    if (fireUI)
        fireUI->ResetUI();
}

void InGameUI::ShowInGameUI(bool show)
{
    const auto& tutorials = TutorialManager::Instance();
    // During a tutorial the current step decides which parts appear. Hiding skips this and takes
    // everything away, and a tutorial without a current step shows the full screen.
    if (show && tutorials->isPlaying()) {
        if (const auto step = tutorials->PlayingBase()) {
            // Ten flags select the other overload, so this does not recurse. They are matched by
            // position: SkillButton1_Btn arrives as gun, SkillButton2_Btn as character.
            ShowInGameUI(step->Hp_UI, step->FireBtn, step->SkillBtnDefault_Btn, step->SkillButton1_Btn,
                         step->SkillButton2_Btn, step->SkillButton_ThrowBtn, step->Charging, step->MenuBtn,
                         step->PvE_UI, step->GunSwapBtn);
            return;
        }
    }
    if (hpUI)
        hpUI->ShowUI(show);
    if (fireUI)
        fireUI->ShowUI(show);
    skillUI->ShowUI(show);
    skillButtonManager->ShowUI(show, show, show, show);
    chargingUI->ShowUI(show);
    if (crosshairUI)
        crosshairUI->ShowUI(show);
    if (gunSwapUI)
        gunSwapUI->ShowUI(show);
    pveController->ShowUI(show);
    screenEffectManager->ShowUI(show);
    _ShowMenu(show);
    if (emojiManager)
        emojiManager->ShowUI(show);
    networkLatency->ShowUI(show);
}

bool InGameUI::IsMenuShown() const
{
    return menuUI && menuUI->IsActiveSelf();
}

void InGameUI::_ShowMenu(bool show)
{
    // The menu follows the flag in every case; the checks below concern the developer's panel
    // alone.
    menuUI->SetActive(show);
    // Only with `debugMode` on does the menu open the developer's panel over the battle.
    const Ref<CEO> ceo = CEO::Existing();
    if (!ceo || !ceo->debugMode || !ceo->popupManager)
        return;
    if (const Ref<BattleOptionPopup> options = PopupManager::Find<BattleOptionPopup>())
        options->ShowOverBattle(show);
}

void InGameUI::ShowInGameUI(bool hp, bool fire, bool skill, bool gun, bool character, bool throwbtn, bool charging,
                            bool menu, bool pve, bool swap)
{
    _ShowParts(hp, fire, skill, gun, character, throwbtn, charging, menu, pve, swap, false);
}

void InGameUI::ForceShowInGameUI(bool hp, bool fire, bool skill, bool gun, bool character, bool throwbtn, bool charging,
                                 bool menu, bool pve, bool swap)
{
    _ShowParts(hp, fire, skill, gun, character, throwbtn, charging, menu, pve, swap, true);
}

void InGameUI::_ShowParts(bool hp, bool fire, bool skill, bool gun, bool character, bool throwbtn, bool charging,
                          bool menu, bool pve, bool swap, bool forcePve)
{
    // The emoji and latency displays are not touched here and keep the state that
    // ShowInGameUI(bool) gave them.
    if (hpUI)
        hpUI->ShowUI(hp);
    if (fireUI)
        fireUI->ShowUI(fire);
    skillUI->ShowUI(skill);
    // The skill flag drives two things, the skill panel above and the first group of buttons here.
    skillButtonManager->ShowUI(skill, gun, character, throwbtn);
    chargingUI->ShowUI(charging);
    // The crosshair has no flag of its own and comes and goes with the fire button.
    if (crosshairUI)
        crosshairUI->ShowUI(fire);
    if (gunSwapUI)
        gunSwapUI->ShowUI(swap);
    // ShowInGameUI with pve off leaves the PvE panel as it is, whereas ForceShowInGameUI with pve
    // off passes the false on and hides it.
    if (forcePve || pve)
        pveController->ForceShowUI(pve);
    _ShowMenu(menu);
    // With every part taken away the screen is hidden, overlays and all: the low-health warning stayed over the
    // first battles' closing words.
    if (!(hp || fire || skill || gun || character || throwbtn || charging || menu || pve || swap))
        screenEffectManager->ShowUI(false);
}

void InGameUI::SetControllActor(const Ref<Shooter>& actor)
{
    // The actor may be null; it is handed on unchecked, so each part has to cope with having no
    // shooter.
    if (fireUI)
        fireUI->SetControllActor(actor);
    if (crosshairUI)
        crosshairUI->SetControllActor(actor);
    if (gunSwapUI)
        gunSwapUI->SetShooter(actor);
}

void InGameUI::ChangeGun(const Ref<GunBase>& gun)
{
    if (crosshairUI)
        crosshairUI->ChangeGun(gun);
    if (fireUI)
        fireUI->SetGun(gun);
    if (gunSwapUI)
        gunSwapUI->ChangeStart();
}

void InGameUI::SwapGunStart()
{
    // Swaps, reloads and crouching concern the fire panel alone, and without one these calls do
    // nothing.
    if (fireUI)
        fireUI->SwapGunStart();
}

void InGameUI::SwapGunEnd()
{
    if (fireUI)
        fireUI->SwapGunEnd();
}

void InGameUI::ReloadStart()
{
    if (fireUI)
        fireUI->Reload();
}

void InGameUI::ReloadEnd()
{
    if (fireUI)
        fireUI->ReloadEnd();
}

void InGameUI::Crouch()
{
    if (fireUI)
        fireUI->Crouch();
}

void InGameUI::Uncrouch()
{
    if (fireUI)
        fireUI->Uncrouch();
}

void InGameUI::ChangeUserTarget(const Ref<ZANTO::Player>& player)
{
    if (hpUI)
        hpUI->ChangeEnemyHpTarget(player);
}

void InGameUI::AddHpUI(int32_t unitId, const Shared<HpUISet>& set)
{
    // The first set for a unit stays. To give the unit another gauge, call RemoveHpUI first.
    unitHpGauages.try_emplace(unitId, set);
}

void InGameUI::RemoveHpUI(int32_t unitId)
{
    // Drops the record and with it the turning to the camera; the gauge itself is not hidden here.
    // An unknown id does nothing.
    unitHpGauages.erase(unitId);
}

bool InGameUI::IsInHpUI(int32_t unitId) const
{
    return unitHpGauages.contains(unitId);
}

void InGameUI::ActivateHpUI(int32_t unitId, bool activate)
{
    // The unit must be registered with a gauge: at() throws std::out_of_range for an unknown id,
    // and the gauge is used without a null check. IsInHpUI tells whether the id is known.
    unitHpGauages.at(unitId)->HPGauge()->SetActive(activate);
}

void InGameUI::ActivateHpUIAll(bool activate)
{
    for (const auto& [unitId, set] : unitHpGauages) {
        const auto gauge = set ? set->HPGauge() : nullptr;
        // The driver's gauge is passed over in both directions, so hiding all the others leaves it
        // as it was.
        if (gauge && gauge->gaugeType != ZANTO::HP_GAUGE_TYPE::DRIVER_HP_GAUGE)
            gauge->SetActive(activate);
    }
}

bool BattleSkillUIController::IsCoolTime() const
{
    // The cool time counts up: 3 of 10 is still cooling, 10 of 10 is ready. Without a button
    // nothing is cooling.
    return friendSkillBtn && friendSkillBtn->curCoolTime < friendSkillBtn->maxCoolTime;
}

void BattleSkillUIController::RunSkill(TEMP_SKILL_ID skillType)
{
    // Other skill ids change nothing here.
    if (skillType == TEMP_SKILL_ID::DRIVER_FIRE)
        dualAttackPanel->SetActive(true);
}
