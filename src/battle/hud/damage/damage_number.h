#pragma once

#include "ui/world/screen_anchors.h"

namespace engine {
class Label;
}
namespace ZantoPacket {
struct DamageTypeUnit;
}
class Unit;
class zqObjectPoolElement;

/// One floating damage number, pooled. It follows an anchor put where the shot hit, and shows after the shot's
/// travel time, in real time. Over a point on the screen, it keeps within the frame of the display that holds it.
class DamageNumber : public World2ScreenUI {
public:
    ENGINE_NESTED_ENUM(AnimationType, Fixed = 0, PopOut = 1);

    void SetDamageNumber(int32_t damage, const Ref<Unit>& ownerUnit, const Ref<engine::Camera>& uiCamera,
                         const Ref<engine::Camera>& worldCamera, const Shared<ZantoPacket::DamageTypeUnit>& damageType,
                         const Ref<zqObjectPoolElement>& pivotElement);

    Ref<engine::Label> label;
    /// Half the spread of the launch, in degrees either side of straight up.
    float directionAngle = 45;
    float force = 10;
    float duration = 1;
    Vec3 offset{};
    AnimationType type = AnimationType::Fixed;

private:
    void OnDeactivate() override;
    Routine _Fixed(float delay);
    Routine _PopOut(float delay);
    void _Appear();
    void _KeepInDisplay();
    void _Release();

    OptionalRef<Unit> _targetUnit;
    OptionalRef<zqObjectPoolElement> _pivotElement;

    ENGINE_COMPONENT(DamageNumber, World2ScreenUI, label, directionAngle, force, duration, offset, type)
};
