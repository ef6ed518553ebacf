/*
 * Carries out the local player's requests as commands on the selected gun, the stance and the
 * skills, and shows them on the camera and the HUD. Binding a shooter also caches the camera, its
 * layer mask and the camera controller, which zooming and crouching use later. The aim step casts
 * a ray from the shooter's eyes and hands the result to the gun manager; the late step draws the
 * crosshair from the gun's recoil. Zooming out and the end of charging each finish in a routine
 * after a short pause.
 */
#include "battle/hud/input/user_input_controller.h"

#include "battle/camera/in_game_camera_manager.h"
#include "battle/camera/user_camera_controller.h"
#include "battle/flow/game_manager.h"
#include "battle/guns/battle_gun_manager.h"
#include "battle/guns/gun_base.h"
#include "battle/guns/gun_command_ex.h"
#include "battle/guns/recoil.h"
#include "battle/hud/crosshair/battle_crosshair_ui_controller.h"
#include "battle/hud/gauges/zanto_bullet_gauge_manager.h"
#include "battle/hud/in_game_ui.h"
#include "battle/hud/input/aim_button.h"
#include "battle/hud/panels/battle_fire_ui_controller.h"
#include "battle/hud/panels/charging_ui.h"
#include "battle/roster/player.h"
#include "battle/skills/skill_commands.h"
#include "battle/skills/zq_skill_base.h"
#include "battle/units/shooters/shooter.h"
#include "battle/units/shooters/shooter_state_commander.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_root.h"
#include "presentation/effects/screen_effect_manager.h"

ENGINE_REGISTER(UserInputController)

namespace {

constexpr float kAimRayLength = 100;
/// How far a standing shooter's look-at point tilts up, in degrees.
constexpr float kStandingLookUp = 2.5f;

// Gives null for a missing shooter, so that callers need to test only the gun.
Ref<GunBase> SelectedGun(const Ref<ShooterBase>& shooter)
{
    return shooter ? shooter->selectedGun() : nullptr;
}

} // namespace

void UserInputController::SetControlledShooter(const Ref<ShooterBase>& shooter, bool updateUI)
{
    InputControllerBase::SetControlledShooter(shooter, updateUI);
    // A shooter of another class leaves this null, and then LookAtTarget, UpdateAim and Zoom do
    // nothing.
    OwnerShooter = shooter ? dynamic_cast<Shooter*>(shooter.Get()) : nullptr;
    const auto& cameras = GameManager::Instance()->cameraManager;
    if (!cameras)
        return;
    if (const auto gun = SelectedGun(shooter); gun && gun->recoil)
        cameras->SetGunRecoil(gun->recoil.Get());
    _ingameCamera = cameras->MainGameCamera();
    // Zooming takes a layer out of the camera's own mask, and zooming out puts this copy back.
    // Bind with the zoom off: a mask saved during a zoom would lack that layer from then on.
    if (_ingameCamera)
        _ingameCameraCullMask = _ingameCamera->layers;
    _userCameraController = cameras->userCameraController;
}

void UserInputController::OnStart_Battle()
{
    inputControll = true;
}

void UserInputController::OnEnd_Battle()
{
    ZantoDebug::Debug::Log("[GameEnd]", "  OnEnd_Battle in UserInputController");
    inputControll = false;
}

void UserInputController::ReloadStart()
{
    GunCommandEx::cmd_Gun_Reload_Smart(SelectedGun(Owner), false);
}

void UserInputController::ChangeGunStart()
{
    if (!Owner || !Owner->gunManager)
        return;
    GunCommandEx::cmd_Gun_Pack(SelectedGun(Owner), Owner->gunManager->GetNextGunId(), false);
}

void UserInputController::FireTrigger()
{
    GunCommandEx::cmd_Gun_Trigger(SelectedGun(OwnerShooter), false);
}

void UserInputController::FireDetrigger()
{
    GunCommandEx::cmd_Gun_Detrigger(SelectedGun(OwnerShooter), false);
}

void UserInputController::OnFire()
{
    const auto hud = GameManager::Instance()->inGameUI();
    // The HUD may be missing; the camera's firing animation below plays either way.
    if (hud && hud->fireUI) {
        if (hud->fireUI->bulletManager)
            hud->fireUI->bulletManager->CancelReload(SelectedGun(Owner));
        hud->fireUI->UpdateUI();
    }
    if (const auto& cameras = GameManager::Instance()->cameraManager)
        cameras->PlayCameraAnimation(CameraAnimation::Fire);
}

void UserInputController::CrouchPressed()
{
    ShooterCommandEx::cmd_Shooter_Crouch(OwnerShooter, false);
    if (_userCameraController)
        _userCameraController->CrouchPressed();
}

void UserInputController::UncrouchPressed()
{
    ShooterCommandEx::cmd_Shooter_Stand(OwnerShooter, false);
    if (_userCameraController)
        _userCameraController->UncrouchPressed();
}

void UserInputController::OnLateFrame()
{
    const auto hud = GameManager::Instance()->inGameUI();
    const auto gun = SelectedGun(Owner);
    if (hud && hud->crosshairUI && gun && gun->recoil) {
        const auto& stat = gun->gunData.NowGunStat;
        // True only when there is a stat, so the radius below can read the stat without another
        // test.
        const bool shotgun = stat && stat->gunCategory == GunCategory::Shotgun;
        // The recoil counts screen pixels and the crosshair units of the interface, which are larger on a screen
        // larger than the interface's own: the dot is to sit on the pixel the rounds go through. A shotgun's spread
        // is given in the interface's units already.
        const float pixels = engine::UIRoot::PixelsPerUnit();
        // At 2 pixels per unit, an aim radius of 30 pixels is drawn as 15 units, while a shotgun's
        // spread of 30 stays 30.
        const float radius = shotgun ? stat->maxSpreadRadius : gun->recoil->GetCurAimRadius() / pixels;
        hud->crosshairUI->UpdateRecoilParam(radius, gun->recoil->CurAimPosition() / pixels, engine::Time::Delta());
    }
}

void UserInputController::LookAtTarget()
{
    if (!OwnerShooter || !OwnerShooter->lookAtTransform || !OwnerShooter->hitChecker)
        return;
    if (const auto player = OwnerShooter->player(); player && player->IsDead())
        return;
    const auto eyes = OwnerShooter->hitChecker->GetObject().Parent();
    if (!eyes)
        return;
    SceneObject& lookAt = *OwnerShooter->lookAtTransform;
    // The eyes' rotation is copied in world space and then read back as local angles, so that
    // single axes can be changed in the look-at point's own frame.
    lookAt.SetRotation(eyes->Rotation());
    const Vec3 euler = engine::ToEuler(lookAt.LocalRotation());
    // Local angles of (10, 30, 5) become (0, 30, 0) when crouched and (10, 32.5, 5) when standing.
    lookAt.SetLocalRotation(engine::FromEuler(
        OwnerShooter->crouched ? Vec3{0, euler.y, 0} : Vec3{euler.x, euler.y + kStandingLookUp, euler.z}));
}

void UserInputController::UpdateAim()
{
    if (!OwnerShooter || !OwnerShooter->hitChecker || !OwnerShooter->gunManager)
        return;
    const SceneObject& eyes = OwnerShooter->hitChecker->GetObject();
    const engine::Ray ray{eyes.Position(), eyes.Forward()};
    const auto targets =
        engine::LayerMask::Of(engine::Layer{OwnerShooter->targetLayerName}).With(engine::Layer{"Floor"});
    auto hit = engine::Physics::Raycast(ray, kAimRayLength, targets);
    // This layer is tried only after targets and floor have missed over the whole length, so a
    // board in front of a target does not take the aim away from it.
    if (!hit)
        hit = engine::Physics::Raycast(ray, kAimRayLength, engine::LayerMask::Of(engine::Layer{"BulletBoard"}));
    if (hit) {
        // The aim is the offset from the eyes to the hit point, not a world position or a unit
        // vector: a hit 40 units away gives a length of 40. On a miss, the previous aim and its
        // time both stay.
        OwnerShooter->gunManager->SetAim(hit->point - eyes.Position());
        OwnerShooter->gunManager->aimDirctionUpdateTime = engine::Time::Now();
    }
}

void UserInputController::Zoom(bool enable)
{
    const auto gun = SelectedGun(OwnerShooter);
    // The stat is dereferenced below without a test of its own, so this check has to turn away a
    // gun that has none.
    if (!gun || !gun->IsEnableZoom())
        return;
    const auto hud = GameManager::Instance()->inGameUI();
    const cGunStat& stat = *gun->gunData.NowGunStat;
    if (enable) {
        if (_userCameraController)
            _userCameraController->StartZoom();
        if (hud && hud->fireUI)
            hud->fireUI->aimButton->ZoomOn(stat.zoomRatio);
        // Built from the saved mask, not the current one, so zooming in twice gives the same
        // layers as once.
        if (_ingameCamera)
            _ingameCamera->layers = _ingameCameraCullMask.Without(engine::Layer{"Friendly"});
        if (hud && !stat.scopeTemplate.empty())
            hud->screenEffectManager->Show(stat.gunActionTemplate_assetBundleName, stat.scopeTemplate);
        return;
    }
    // The hidden layer returns at once; the aim button and the scope wait for the pause in the
    // routine.
    if (_ingameCamera)
        _ingameCamera->layers = _ingameCameraCullMask;
    StartRoutine(_ZoomOut());
}

Routine UserInputController::_ZoomOut()
{
    // The camera starts back before the pause, the HUD after it.
    if (_userCameraController)
        _userCameraController->EndZoom();
    co_await engine::Seconds(gunDelayeffectTime);
    // Looked up only after the pause, so a HUD that went away in the meantime ends the routine
    // instead of being used.
    const auto hud = GameManager::Instance()->inGameUI();
    if (!hud)
        co_return;
    if (hud->fireUI)
        hud->fireUI->aimButton->ZoomOff();
    const auto gun = SelectedGun(OwnerShooter);
    if (gun && gun->gunData.NowGunStat && !gun->gunData.NowGunStat->scopeTemplate.empty()) {
        hud->screenEffectManager->Hide(gun->gunData.NowGunStat->scopeTemplate);
        hud->screenEffectManager->Reset(gun->gunData.NowGunStat->scopeTemplate);
    }
}

void UserInputController::StartCharging(float duration)
{
    if (const auto hud = GameManager::Instance()->inGameUI())
        hud->chargingUI->StartCharging(duration);
}

void UserInputController::EndCharging()
{
    // The charging display is told to end twice, at once and again after the pause, so its
    // EndCharging has to accept a repeated call.
    StartRoutine(_EndCharging());
    if (const auto hud = GameManager::Instance()->inGameUI())
        hud->chargingUI->EndCharging();
}

Routine UserInputController::_EndCharging()
{
    co_await engine::Seconds(gunDelayeffectTime);
    if (const auto hud = GameManager::Instance()->inGameUI())
        hud->chargingUI->EndCharging();
}

void UserInputController::StartSkill(const Ref<zqSkillBase>& skill)
{
    if (!skill)
        return;
    skill->StartSkill_Net();
    SkillCommandEx::cmd_Skill_DoSkill(skill, false);
}
