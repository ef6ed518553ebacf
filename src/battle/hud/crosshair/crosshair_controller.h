#pragma once

#include "core/prelude.h"
#include "net/protocol/battle_enums.h"

namespace engine {
class Sprite;
}

/// The reticle on a crosshair object: its arms open with the recoil's spread, its dot follows the aim point, it turns
/// red while an enemy is under the dot, and its hit alarm grows and fades after each hit.
class CrosshairController : public Component {
public:
    virtual void AimOn();
    virtual void AimOff();
    virtual void UpdateCrosshair(float recoilRadius, float time);
    void SetCenterPosition(Vec2 pos);
    void HitAlram(DefenseTypeEnum defenceType);

    std::vector<Ref<engine::Sprite>> pieces;
    OptionalRef<engine::Sprite> centerDot;
    bool fixedCenterDot = false;
    bool alphaAnim = false;
    bool recoilPosition = true;
    float crosshairDecrementSpeed = 20;
    OptionalRef<SceneObject> hitAlramParent;
    std::vector<Ref<engine::Sprite>> hitAlram;
    float maxhitScaleY = 8;
    float hitScaleYDecrement = 10;
    bool followHitAlram = true;
    Color hitAlramColor{1, 1, 1, 1};
    float hitAlramColorDecrement = 0.5f;
    float hitAlramAlphaDecrement = 0.8f;
    bool hitableAlarm = true;

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnFixedStep() override;
    virtual void _ResetCrosshair();
    void _SetReticleColor(Color color);
    void _ResetHitAlarm();

    float _curHitScaleY = 1;
    float _curHitColorRatio = 0;
    float _curHitAlpha = 0;
    std::vector<float> _orginHitHeights;
    std::vector<Vec3> _originDirection;
    std::vector<float> _orginDistance;
    float _curRecoilRadius = 0;
    Vec2 _screenSize{};
    Vec2 _screenRatio{1, 1};
    Vec2 _recoilCenterPosition{};
    bool _overEnemy = false;

    ENGINE_COMPONENT(CrosshairController, Component, pieces, centerDot, fixedCenterDot, alphaAnim, recoilPosition,
                     crosshairDecrementSpeed, hitAlramParent, hitAlram, maxhitScaleY, hitScaleYDecrement,
                     followHitAlram, hitAlramColor, hitAlramColorDecrement, hitAlramAlphaDecrement, hitableAlarm)
};

/// The shotgun's reticle, which knows an enemy is under it by a trigger volume in front of the camera.
class ShotgunCrosshairController : public CrosshairController {
public:
    void AimOn() override;
    void AimOff() override;
    void UpdateCrosshair(float recoilRadius, float time) override;

    Vec3 aimColliderSize{1, 1, 20};

protected:
    void OnFixedStep() override {}
    void _ResetCrosshair() override;
    void _EnableLockOn(bool enable);

    float _recoilRadius = 0;
    bool _lockOn = false;

    ENGINE_COMPONENT(ShotgunCrosshairController, CrosshairController, aimColliderSize)
};
