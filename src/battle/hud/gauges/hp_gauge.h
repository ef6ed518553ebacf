#pragma once

#include "battle/units/type_converter.h"
#include "core/singleton.h"
#include "data/battle/char_type.h"
#include "engine/ui/geometry.h"

namespace engine {
class Camera;
class Label;
class Slider;
} // namespace engine
struct TransFormOffset;
namespace ZantoPacket {
struct DamageTypeUnit;
}
class HealthSystem;
class PositionFollow;

namespace ZANTO {
/// What a hit-point record does besides setting the hit points.
ENGINE_ENUM(HpEffectType, None = 0, Heal = 1, Remove_Hp_Regen = 2);
} // namespace ZANTO

/// A unit's HP gauge: a fast bar that drops at once, a slow bar that trails it, a bar of how far the unit can still
/// regenerate, and a potion bar whose marker shows a heal while the fast bar climbs to it. Its unit's health feeds it.
class ZantoHPGauge : public Component {
public:
    virtual void UpdateGauge();
    virtual void UpdateSubValues();
    virtual void InitHpInfo(float HP, float recoveryMaxHP, float maxHP);
    virtual void SetHpInfo(float currentHP, float recoveryMaxHP, float maxHP,
                           const Shared<ZantoPacket::DamageTypeUnit>& damageType, bool force);
    virtual void UpdateHPValues(float currentHP, float recoveryMaxHP, float maxHP,
                                const Shared<ZantoPacket::DamageTypeUnit>& damageType, bool force);
    void ShakeGauge();

    OptionalRef<HealthSystem> OwnerHealthSystem;
    ZANTO::HP_GAUGE_TYPE gaugeType = ZANTO::HP_GAUGE_TYPE::NONE;
    Ref<engine::Slider> fast;
    Ref<engine::Slider> slow;
    OptionalRef<engine::Slider> recover;
    OptionalRef<engine::Slider> potionRecover;
    /// The marker of a pending heal on the potion bar.
    OptionalRef<SceneObject> potionThumb;
    OptionalRef<engine::Label> text;
    float val = 1;
    float targetVal = 1;
    float speedGapInv = 0.05f;
    OptionalRef<SceneObject> damageEff;
    float oldHP = -1;
    float oldRecoveryHP = -1;
    Vec3 initLocalPosition{};
    bool isLocalUser = false;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;
    Routine _BlinkRecovery(float oldLimit);

    RoutineHandle _blink;
    bool _blinking = false;

private:
    void UpdateHPText(float currentHP);

    float slowVal = 1;
    float recoverVal = 1;
    float oldMaxHP = 0;

    ENGINE_COMPONENT(ZantoHPGauge, Component, gaugeType, fast, slow, recover, potionRecover, potionThumb, text,
                     speedGapInv, damageEff)
};

/// The car's gauge, which marks where the car starts to break down.
class ZantoHPGaugeCar : public ZantoHPGauge {
public:
    void SetMalfunctionPoint(int index, float point);

    std::vector<Ref<SceneObject>> malfunctionPoints;

protected:
    void OnCreate() override;

    float _hpWidth = 0;
    engine::Pivot _hpPivot = engine::Pivot::Center;

    ENGINE_COMPONENT(ZantoHPGaugeCar, ZantoHPGauge, malfunctionPoints)
};

/// The gauge of the player-against-player panel, whose number swells on each loss.
class ZantoHPGaugePVP : public ZantoHPGauge {
public:
    void SetHpInfo(float currentHP, float recoveryMaxHP, float maxHP,
                   const Shared<ZantoPacket::DamageTypeUnit>& damageType, bool force) override;

    float highlightDuration = 0;

private:
    Routine _Highlight(float startSize);

    bool highlighting = false;
    float highlightTime = 0;

    ENGINE_COMPONENT(ZantoHPGaugePVP, ZantoHPGauge, highlightDuration)
};

/// The live gauges of the run.
class HPGaugeManager : public Singleton<HPGaugeManager> {
public:
    void RemoveHPGauge(const Ref<ZantoHPGauge>& gauge);
    void Clear() { HpGauges.clear(); }
    /// A gauge of the kind that suits the unit, following the anchor; none when its template does not load.
    Ref<ZantoHPGauge> CreateHPGauge(ZANTO::CharType type, const TransFormOffset& t);

    std::vector<Ref<ZantoHPGauge>> HpGauges;

private:
    void AddHPGauge(const Ref<ZantoHPGauge>& gauge);
    static ZANTO::HP_GAUGE_TYPE BindType(ZANTO::CharType type);

    ENGINE_COMPONENT(HPGaugeManager, Component)
};

/// A simple HP slider in the world, for objects that skills make. It faces the camera upright.
class ZantoHpBar : public Component {
public:
    void SetHp(float ratio);

    OptionalRef<SceneObject> follow;
    Vec3 offset{};
    OptionalRef<engine::Slider> slider;
    OptionalRef<engine::Camera> camera;

private:
    void OnFirstFrame() override;
    void OnFrame() override;

    Vec3 _localPos{};

    ENGINE_COMPONENT(ZantoHpBar, Component, follow, offset, slider, camera)
};

/// Where the gauge of one kind follows its unit.
struct HpGaugePosition {
    ZANTO::HP_GAUGE_TYPE type = ZANTO::HP_GAUGE_TYPE::NONE;
    OptionalRef<PositionFollow> positionFollow;
};

/// One unit's gauge in a player's registry.
struct HPGaugeElement {
    int32_t unitId = 0;
    OptionalRef<ZantoHPGauge> hpGauge;
    OptionalRef<PositionFollow> positionFollow;
};

/// A unit's gauge as the HUD root keeps it.
struct HpUISet {
    Ref<ZantoHPGauge> HPGauge() const { return element.hpGauge; }
    void SetHPGauge(const Ref<ZantoHPGauge>& gauge) { element.hpGauge = gauge; }

    bool activate = false;
    HPGaugeElement element;
    Vec3 originLocalPos{};
};
