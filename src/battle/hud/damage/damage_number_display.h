#pragma once

#include "battle/units/cars/car_damage_types.h"
#include "core/prelude.h"

namespace engine {
class Camera;
}
namespace ZantoPacket {
struct DamageTypeUnit;
}
class Unit;
class zqObjectPoolElement;

/// The look of a number over a shooter or a driver, by how the hit landed.
ENGINE_ENUM(ShooterDamageUIType, Dot = 0, Normal = 1, Critical = 2, Head = 3, CriticalHead = 4);

/// The number template of one shooter hit kind.
struct ShooterDamageNumberType {
    ShooterDamageUIType type = ShooterDamageUIType::Normal;
    OptionalRef<SceneObject> template_;

    ENGINE_RECORD(ShooterDamageNumberType, type, template_)
};

/// Hit kinds, from a hit-point record's attack and defence types.
ShooterDamageUIType ShooterDamageKind(const ZantoPacket::DamageTypeUnit& record);
CarDamageUIType CarDamageKind(const ZantoPacket::DamageTypeUnit& record);

/// The damage numbers that float up from where shots hit, styled by hit kind, the accents of critical head and
/// engine hits, and the damage-level icons over cars. Numbers, their anchors and the icons are pooled.
class DamageNumberDisplay : public Component {
public:
    void OnLoadEnd_Battle();
    void OnEnd_Battle();
    /// Rounds the damage up; nothing for 0 or less.
    void DamageDisplay(float damage, const Ref<Unit>& ownerUnit, const Shared<ZantoPacket::DamageTypeUnit>& damageType);
    /// The icon of a car's new damage level, over it for two seconds of the duel.
    void ShowCarDamageLevelUI(const Ref<Unit>& target, DamagedLevel level);

    Ref<SceneObject> damageNumberPivotTemplate;
    std::vector<ShooterDamageNumberType> shooterTemplateList;
    std::vector<CarDamageNumberType> carTemplateList;
    std::vector<CarDamageLevelType> carDamageTemplateList;
    OptionalRef<SceneObject> criticalCore;
    OptionalRef<SceneObject> criticalHead;
    /// The HUD's camera; the one of the screen it is on when unset.
    OptionalRef<engine::Camera> uiCamera;

private:
    void OnCreate() override;
    void _ShowDamageNumber(int32_t damage, const Ref<Unit>& OwnerUnit,
                           const Shared<ZantoPacket::DamageTypeUnit>& damageType);
    Ref<SceneObject> _NumberTemplate(const Unit& unit, const ZantoPacket::DamageTypeUnit& record) const;
    void _HideAccents();
    Routine _HoldLevelIcon(Ref<zqObjectPoolElement> icon);

    OptionalRef<engine::Camera> _ingameWorldCamera;

    ENGINE_COMPONENT(DamageNumberDisplay, Component, damageNumberPivotTemplate, shooterTemplateList, carTemplateList,
                     carDamageTemplateList, criticalCore, criticalHead, uiCamera)
};

/// Replays an effect object: off, then on.
void Replay(SceneObject& effect);
