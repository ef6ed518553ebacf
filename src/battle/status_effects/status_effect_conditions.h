#pragma once

#include "battle/units/cars/car_damage_types.h"
#include "core/timers.h"
#include "data/battle/status_effect_info.h"
#include "engine/base/small_blocks.h"

class BulletGun;
class ShooterBase;
class STATE_BASE;
class Unit;
class ZantoCar;
namespace ZANTO {
class Player;
}

/// Whom a hit-point condition looks at.
ENGINE_ENUM(TargetType, NONE = 0, SHOOTER_ATTACKER = 201, SHOOTER_TARGET = 202, CAR = 203, DRIVER = 204, SHOOTER = 205,
            MAX_COUNT = 206);
/// The state a condition waits for.
ENGINE_ENUM(TargetStateType, NONE = 0, SHOOTER_STAND = 301, SHOOTER_SIT = 302, CAR_MALFUNCTION_1 = 303,
            CAR_MALFUNCTION_2 = 304, CAR_MALFUNCTION_3 = 305, SHOOTER_TAKEASHOT = 306, MAX_COUNT = 307);
ENGINE_ENUM(TargetGunStateType, NONE = 0, RELOAD = 701, MAX_COUNT = 702);

/// A condition of a live effect. It is polled: the effect reads `IsValid` once a step and its holder steps it with
/// `CheckCondition` while active. A timed one reports its progress through `callback1`. Three are made for every
/// effect, from the blocks kept for reuse.
class zqSEConditionBase : public engine::Object, public engine::detail::FromBlocks {
public:
    explicit zqSEConditionBase(const sSEConditionInfo& info) : data{info} {}

    virtual bool CheckCondition(float /*dt*/) { return IsValid(); }
    virtual bool IsValid() const { return false; }
    /// Each time its holder is activated.
    virtual void OnEnable() {}
    /// When the live effect is deleted.
    virtual void OnDisable() {}

    sSEConditionInfo data;
    /// The share of the time gone and the seconds left.
    Callback<float, float> callback1;
};

/// Always; the condition of effects that act for the whole battle.
class zqSECondition_True : public zqSEConditionBase {
public:
    using zqSEConditionBase::zqSEConditionBase;
    bool IsValid() const override { return true; }
};

/// Never on this side: a chance or a state outside the battle that only the server knows.
class zqSECondition_False : public zqSEConditionBase {
public:
    using zqSEConditionBase::zqSEConditionBase;
};

class zqSECondition_Percentage : public zqSEConditionBase {
public:
    using zqSEConditionBase::zqSEConditionBase;
};

/// True for good once more than `conditionValue1` seconds have passed since the holder was activated.
class zqSECondition_TimeOut : public zqSEConditionBase {
public:
    using zqSEConditionBase::zqSEConditionBase;

    bool CheckCondition(float dt) override;
    bool IsValid() const override { return ret; }
    void OnEnable() override;

    ZANTO::zqRatioTimer timer;
    bool ret = false;

private:
    void OnTime();
    void _Report() const;
};

/// Compares a unit's hit points with a share of its maximum.
class zqSECondition_CheckTargetHp : public zqSEConditionBase {
public:
    zqSECondition_CheckTargetHp(const sSEConditionInfo& info, const Ref<ShooterBase>& mainShooter);

    bool CheckCondition(float dt) override;
    bool IsValid() const override;

    Ref<ShooterBase> actorUnit;
    Ref<Unit> targetUnit;
    float targetHPRatio = 0;
    int32_t inequality = 0;
    TargetType targetType = TargetType::NONE;
    /// For SHOOTER_TARGET: whose gun's target is read at each check.
    Ref<ShooterBase> actorShooter;
};

/// While the player's car is at a damage level.
class zqSECondition_CheckCarState : public zqSEConditionBase {
public:
    zqSECondition_CheckCarState(const sSEConditionInfo& info, const Ref<ZANTO::Player>& player);

    bool IsValid() const override;

    Ref<ZANTO::Player> actorPlayer;
    Ref<ZantoCar> targetUnit;
    DamagedLevel carState = DamagedLevel::NonDamaged;
    TargetStateType targetStateType = TargetStateType::NONE;
};

/// While the player's main shooter stands, or crouches.
class zqSECondition_CheckUnitState : public zqSEConditionBase {
public:
    zqSECondition_CheckUnitState(const sSEConditionInfo& info, const Ref<ZANTO::Player>& player);

    bool IsValid() const override;

    Ref<ZANTO::Player> actorPlayer;
    Ref<ShooterBase> targetUnit;
    const STATE_BASE* targetUnitState = nullptr;
    TargetStateType targetStateType = TargetStateType::NONE;
};

/// Latches on a battle event of the player's main shooter.
class zqSECondition_CheckUnitEvent : public zqSEConditionBase {
public:
    zqSECondition_CheckUnitEvent(const sSEConditionInfo& info, const Ref<ZANTO::Player>& player);

    bool IsValid() const override { return targetUnit && _ret; }
    void OnEnable() override;
    void OnDisable() override;

    Ref<ZANTO::Player> actorPlayer;
    Ref<ShooterBase> targetUnit;

private:
    void _OnEvent() { _ret = true; }

    TargetStateType _targetUnitEvent = TargetStateType::NONE;
    bool _registCallback = false;
    bool _ret = false;
};

/// True for good after the first reload that leaves no critical bullet in the magazine.
class zqSECondition_GunState : public zqSEConditionBase {
public:
    zqSECondition_GunState(const sSEConditionInfo& info, const Ref<BulletGun>& gun);

    bool IsValid() const override { return _ret; }
    void OnEnable() override;
    void OnDisable() override;

    Ref<BulletGun> myGun;

private:
    void _Reloaded(float value);
    void _StopListening();

    TargetGunStateType _checkState = TargetGunStateType::NONE;
    bool _ret = false;
    bool _registCallback = false;
};
