#include "battle/hud/panels/battle_fire_ui_controller.h"

#include "battle/flow/game_manager.h"
#include "battle/guns/battle_gun_manager.h"
#include "battle/guns/gun_base.h"
#include "battle/guns/magazine.h"
#include "battle/hud/gauges/zanto_bullet_gauge_manager.h"
#include "battle/hud/in_game_ui.h"
#include "battle/hud/input/aim_button.h"
#include "battle/hud/input/hold_button.h"
#include "battle/hud/input/in_game_ui_button_event_manager.h"
#include "battle/hud/panels/head_shot_count_ui_controller.h"
#include "battle/units/health_system.h"
#include "battle/units/shooters/shooter.h"
#include "battle/units/shooters/shooter_state_commander.h"
#include "engine/ui/button.h"
#include "engine/ui/tween.h"
#include "engine/ui/widget.h"
#include "tools/overlays/touch_event_writer.h"

ENGINE_REGISTER(BattleFireUIController)

namespace {

/// The fire button works only while the shooter stands: not crouched, not going up or down, not dead.
bool IsStanding(const ShooterBase& shooter)
{
    if (shooter.shooterCommander)
        return shooter.shooterCommander->GetState() == &SHOOTER_STATE::STAND;
    return !shooter.crouched && !(shooter.health && shooter.health->dead);
}

} // namespace

Ref<ShooterBase> BattleFireUIController::shooter() const
{
    return Ref<ShooterBase>{selectedShooter};
}

void BattleFireUIController::OnLoaded_Battle()
{
    if (bulletManager)
        bulletManager->MagazineOff();
}

void BattleFireUIController::OnEnd_Battle()
{
    if (bulletManager)
        bulletManager->MagazineOff();
    selectedShooter = nullptr;
    selectedGun = nullptr;
}

void BattleFireUIController::SetControllActor(const Ref<Shooter>& shooter)
{
    selectedShooter = shooter;
    SetGun(shooter && shooter->gunManager ? shooter->gunManager->selectedGun() : nullptr);
    _InitMagazine();
    _InitHeadShotCounterUI();
}

void BattleFireUIController::_InitHeadShotCounterUI()
{
    if (selectedShooter && headShotCountController)
        headShotCountController->SetOwnerShooter(shooter());
}

void BattleFireUIController::SetGun(const Ref<GunBase>& gun)
{
    // Only guns that fire bullets have a magazine to show.
    if (!gun || !gun->gunInfo)
        return;
    selectedGun = gun;
    _UpdateMagazine();
}

void BattleFireUIController::_InitMagazine()
{
    if (bulletManager)
        bulletManager->InitGauge(shooter());
}

void BattleFireUIController::UpdateUI()
{
    _UpdateMagazine();
}

void BattleFireUIController::_UpdateMagazine()
{
    if (selectedGun && bulletManager)
        bulletManager->UpdateGauge(selectedGun);
}

void BattleFireUIController::_EnableFireBtn(bool enable)
{
    if (!enable) {
        fireButton->SetIsEnabled(false);
        return;
    }
    if (selectedShooter)
        fireButton->SetIsEnabled(IsStanding(*selectedShooter));
    // A finger still resting on the button fires again as soon as it works. The button then holds the trigger as its
    // own press does, so that lifting the finger lets go of it, though it went down while the button was grey.
    if (!fireButtonBack || !fireButton->isEnabled())
        return;
    const auto writer = fireButtonBack->GetComponent<TouchEventWriter>();
    if (!writer || !writer->pressEvent)
        return;
    if (const auto hold = fireButton->GetComponent<HoldButton>())
        hold->PressAgain();
    else if (const auto hud = GameManager::Instance()->inGameUI())
        hud->UIEventManager->FireTrigger();
}

void BattleFireUIController::Crouch()
{
    _EnableFireBtn(false);
}

void BattleFireUIController::Uncrouch()
{
    _EnableFireBtn(true);
}

void BattleFireUIController::SwapGunEnd()
{
    _EnableFireBtn(true);
}

void BattleFireUIController::Reload()
{
    if (GameManager::Instance()->curState() != BattleState::Duel)
        return;
    _SpinReload(true);
    if (bulletManager)
        bulletManager->Reload(selectedGun);
    const bool addBullet = selectedGun && selectedGun->ReloadType() == GunReloadType::Add_Bullet;
    const bool empty = selectedGun && selectedGun->magazine && selectedGun->magazine->GetCurMagazineSize() < 1;
    // Loading bullet by bullet, an empty gun may fire what is loaded so far.
    _EnableFireBtn(addBullet && empty);
}

void BattleFireUIController::ReloadEnd()
{
    _EnableFireBtn(true);
    _SpinReload(false);
    if (bulletManager)
        bulletManager->ReloadEnd(selectedGun);
}

void BattleFireUIController::_SpinReload(bool spin)
{
    if (!reloadRotater)
        return;
    reloadRotater->SetEnabled(spin);
    // Faded, not switched off: an object's own flag is part of the hashes that recorded battles replay to.
    if (const Ref<engine::Widget> ring = reloadRotater->GetComponent<engine::Widget>())
        ring->SetAlpha(spin ? 1.f : 0.f);
}

void BattleFireUIController::SwapGunStart()
{
    if (bulletManager)
        bulletManager->CancelReload(selectedGun);
    _SpinReload(false);
    _EnableFireBtn(false);
}

void BattleFireUIController::ShowUI(bool show)
{
    if (aimGuide)
        aimGuide->SetActive(show);
    if (virtualPad)
        virtualPad->SetActive(show);
    reloadButton->SetActive(show);
    if (crouchButton)
        crouchButton->SetActive(show);
    if (bulletManager)
        bulletManager->SetActive(show);
    // The streak's badge is the fire panel's too: it must not outlast the controls, as over the battle's end.
    if (headShotCountController)
        headShotCountController->GetObject().SetActive(show);
    ShowFireButton(show);
}

void BattleFireUIController::ShowFireButton(bool show)
{
    fireButton->SetActive(show);
    if (show && selectedShooter)
        fireButton->SetIsEnabled(!selectedShooter->crouched);
}

void BattleFireUIController::ResetUI()
{
    if (selectedGun)
        MagazineOn();
    _UpdateMagazine();
}

void BattleFireUIController::MagazineOn()
{
    if (bulletManager)
        bulletManager->MagazineOn();
}
