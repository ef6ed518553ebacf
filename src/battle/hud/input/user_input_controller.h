#pragma once

#include "battle/hud/input/input_controller_base.h"
#include "engine/scene/layer.h"

namespace engine {
class Camera;
}
class Shooter;
class UserCameraController;

/// The local player's controller: it feeds the crosshair, aims along the shooter's eyes, zooms the camera and the
/// aim button, and accepts input from the battle's start to its end. The battle manager makes it.
class UserInputController : public InputControllerBase {
public:
    void SetControlledShooter(const Ref<ShooterBase>& shooter, bool updateUI) override;
    void OnStart_Battle() override;
    void OnEnd_Battle() override;
    void ReloadStart() override;
    void ChangeGunStart() override;
    void FireTrigger() override;
    void FireDetrigger() override;
    void OnFire() override;
    void CrouchPressed() override;
    void UncrouchPressed() override;
    void LookAtTarget() override;
    void UpdateAim() override;
    void Zoom(bool enable) override;
    void StartCharging(float duration) override;
    void EndCharging() override;
    void StartSkill(const Ref<zqSkillBase>& skill) override;

    OptionalRef<Shooter> OwnerShooter;
    /// The pause before the zoom-out and charging-end steps of the HUD.
    float gunDelayeffectTime = 0.1f;

private:
    /// The crosshair follows the aim once the frame's recoil has moved it: the next shot goes through the point it
    /// shows, and it is red over what that shot hits.
    void OnLateFrame() override;
    Routine _ZoomOut();
    Routine _EndCharging();

    OptionalRef<engine::Camera> _ingameCamera;
    OptionalRef<UserCameraController> _userCameraController;
    engine::LayerMask _ingameCameraCullMask;

    ENGINE_COMPONENT(UserInputController, InputControllerBase, gunDelayeffectTime)
};
