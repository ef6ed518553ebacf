#pragma once

#include "core/prelude.h"

namespace engine {
class Button;
class Spinner;
} // namespace engine
class AimButton;
class GunBase;
class HeadShotCountUIController;
class Shooter;
class ShooterBase;
class ZantoBulletGaugeManager;

/// The controls of the controlled shooter's gun: the fire button, which works only while the shooter stands, the
/// reload button and its spinning icon, the aim area and the magazine gauge.
class BattleFireUIController : public Component {
public:
    void OnLoaded_Battle();
    void OnLoadEnd_Battle() {}
    void OnStart_Battle() {}
    void OnEnd_Battle();

    void SetControllActor(const Ref<Shooter>& shooter);
    /// Only a gun that fires bullets is taken.
    void SetGun(const Ref<GunBase>& gun);
    void UpdateUI();
    void Reload();
    void ReloadEnd();
    void SwapGunStart();
    void SwapGunEnd();
    void Crouch();
    void Uncrouch();
    void ShowUI(bool show);
    void ResetUI();
    void MagazineOn();

    Ref<ShooterBase> shooter() const;
    Ref<GunBase> gun() const { return selectedGun; }

    OptionalRef<Shooter> selectedShooter;
    OptionalRef<GunBase> selectedGun;
    OptionalRef<ZantoBulletGaugeManager> bulletManager;
    OptionalRef<SceneObject> virtualPad;
    Ref<AimButton> aimButton;
    Ref<engine::Button> fireButton;
    /// Where a finger on the fire button is recorded (its `TouchEventWriter`), so that one still resting there fires
    /// again once the button works.
    OptionalRef<SceneObject> fireButtonBack;
    Ref<engine::Button> reloadButton;
    OptionalRef<engine::Spinner> reloadRotater;
    OptionalRef<engine::Button> swapButton;
    /// The cover button: it comes and goes with the other controls of the firing hand.
    OptionalRef<engine::Button> crouchButton;
    OptionalRef<SceneObject> aimGuide;
    OptionalRef<HeadShotCountUIController> headShotCountController;

private:
    void ShowFireButton(bool show);
    void _EnableFireBtn(bool enable);
    /// The reload's ring shows only while it turns: stopped, it would stay over the button at whatever angle it had.
    void _SpinReload(bool spin);
    void _UpdateMagazine();
    void _InitMagazine();
    void _InitHeadShotCounterUI();

    ENGINE_COMPONENT(BattleFireUIController, Component, bulletManager, virtualPad, aimButton, fireButton,
                     fireButtonBack, reloadButton, reloadRotater, swapButton, crouchButton, aimGuide,
                     headShotCountController)
};
