#pragma once

#include "core/prelude.h"
#include "net/protocol/battle_enums.h"

#include <map>

class CrosshairController;
class GunBase;
class Shooter;

/// Keeps the crosshairs of the controlled shooter's guns, shows the one of the gun in hand, and passes aim, recoil
/// and hits on to it. Skills and status effects may swap the crosshair for another.
class BattleCrosshairUIController : public Component {
public:
    void OnStart_Battle() {}
    void SetControllActor(const Ref<Shooter>& actor);
    void ChangeGun(const Ref<GunBase>& gun);
    void ShowGunCrosshair(const Ref<GunBase>& gun);
    void ChangeCrosshair(const Ref<SceneObject>& crosshairTemplate);
    void ChangeCrosshair(const std::string& crosshairAssetBundleName, const std::string& crosshairName);
    void AimOn();
    void AimOff();
    void ShowUI(bool show);
    void UpdateRecoilParam(float radius, Vec2 dotPosition, float time);
    void HitAlram(DefenseTypeEnum defenceType);
    void Clear();

private:
    void _CreateCrosshair(const std::string& bundle, const std::string& name);
    void _CreateCrosshair(const Ref<SceneObject>& crosshairTemplate, const std::string& name);
    void _Select(const Ref<CrosshairController>& crosshair);

    OptionalRef<GunBase> _selectedGun;
    OptionalRef<CrosshairController> _selectedCrosshair;
    std::map<std::string, Ref<CrosshairController>> _crosshairContainer;
    OptionalRef<Shooter> _owner;
    bool _show = true;

    ENGINE_COMPONENT(BattleCrosshairUIController, Component)
};
