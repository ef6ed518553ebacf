#pragma once

#include "data/battle/status_effect_info.h"
#include "engine/base/numbers.h"
#include "engine/base/small_blocks.h"

class BulletGun;
class Shooter;
class Unit;
class ZantoCar;
class zqStatusEffectBase;

/// Whether an action's amount is the amount itself or a percentage of the stat's own value.
ENGINE_ENUM(ValueDataType, NONE, VALUE, PERCENTAGE, MAX_COUNT);
ENGINE_ENUM(GUN_STAT_TYPE, NONE = 0, STABILITY = 101, FIRERATE = 102, COVERTIME = 103, RELOADTIME = 104,
            RELOADTIME_CHECK_BULLETCOUNT = 105, DAMAGE_ALL = 106, DAMAGE_SHOOTER = 107, DAMAGE_DRIVER = 108,
            DAMAGE_CAR = 109, USAGE_BULLET_COUNT = 110, MULTIPLIER_ENGINE = 111, MULTIPLIER_HEAD = 112,
            INFINITE_MAGAZINE = 113, MAX_SPREAD_RADIOUS = 114, CRI_BULLET_ODDS = 115, PIERCING = 116,
            MULTIPLIER_CRI = 117, CRI_ODDS = 118, MAX_COUNT = 119);
ENGINE_ENUM(BULLET_STAT_TYPE, NONE = 0, DAMAGE_ALL = 201, DAMAGE_MAGAZIN_INDEX = 202, DAMAGE_POWERBULLET = 203,
            RATE_POWERBULLET = 204, BONUS_MAGAZIN = 205, MAX_COUNT = 206);
ENGINE_ENUM(CAR_STAT_TYPE, NONE = 0, MOBILITY_CAR = 401, ARMOR_CAR = 402, WAITTIME_CAR = 403,
            REDUCE_MOBILITY_RATIO_DAMAGE01 = 404, MAX_COUNT = 405);
ENGINE_ENUM(SHOOTER_STAT_TYPE, NONE = 0, ARMOR_SHOOTER = 501, HPREGEN_SHOOTER = 502, HPREGENMAX_SHOOTER = 503,
            ARMOR_PART = 504, SITSTANDTIME_SHOOTER = 505, MAX_COUNT = 506);

/// What a status effect does to the battle while its update condition holds. `Start` and `End` alternate: a stat
/// action adds its share to a stat's added value at `Start` and takes exactly that share away at `End`, so several
/// effects on one stat come and go independently. The server alone deals damage. One is made for every effect, from
/// the blocks kept for reuse.
class zqSEActionBase : public engine::Object, public engine::detail::FromBlocks {
public:
    enum class STATE { ENTER, UPDATE, EXIT };

    zqSEActionBase(const Ref<zqStatusEffectBase>& owner, const sSEActionInfo& info) : data{info}, OwnerSE{owner} {}

    virtual void Start() { state = STATE::ENTER; }
    virtual void Update(float /*dt*/) { state = STATE::UPDATE; }
    virtual void End() { state = STATE::EXIT; }

    ValueDataType DataValueType() const
    {
        return static_cast<ValueDataType>(engine::ToInt<int32_t>(data.actionValue1));
    }
    /// The kind within the action's class.
    int32_t kind() const { return engine::ToInt<int32_t>(data.actionValue2); }
    /// The amount to add to a stat whose own value is `origin`.
    float Amount(float origin, float amount) const;
    /// A percentage of nothing: the amount as a share.
    float PlainAmount(float amount) const;

    sSEActionInfo data;
    Ref<zqStatusEffectBase> OwnerSE;
    STATE state = STATE::EXIT;
};

/// Changes a stat of a hit-scan gun.
class zqSEAction_ChangeGunStat : public zqSEActionBase {
public:
    zqSEAction_ChangeGunStat(const Ref<zqStatusEffectBase>& owner, const sSEActionInfo& info,
                             const Ref<BulletGun>& gun);

    void Start() override;
    void Update(float dt) override;
    void End() override;

    Ref<BulletGun> targetGun;
    ValueDataType valueType = ValueDataType::NONE;
    GUN_STAT_TYPE targetGunStat = GUN_STAT_TYPE::NONE;
    float addGunStat = 0;
    bool Changed = false;
    float AddedGunStat01 = 0;
    float AddedGunStat02 = 0;

private:
    void _Add(float sign);
    void _ResetTriggerTimer() const;
    void _CheckBulletCount();
};

/// Changes a bullet stat of a hit-scan gun; only the power bullet's damage acts.
class zqSEAction_ChangeBulletStat : public zqSEActionBase {
public:
    zqSEAction_ChangeBulletStat(const Ref<zqStatusEffectBase>& owner, const sSEActionInfo& info,
                                const Ref<BulletGun>& gun);

    void Start() override;
    void End() override;

    Ref<BulletGun> targetGun;
    ValueDataType valueType = ValueDataType::NONE;
    BULLET_STAT_TYPE bulletStatType = BULLET_STAT_TYPE::NONE;
    float addGunStat = 0;
    bool Changed = false;
    float AddedGunStat01 = 0;
    float AddedGunStat02 = 0;
};

/// Changes how the player's car moves.
class zqSEAction_ChangeCarStat : public zqSEActionBase {
public:
    zqSEAction_ChangeCarStat(const Ref<zqStatusEffectBase>& owner, const sSEActionInfo& info, const Ref<ZantoCar>& car);

    void Start() override;
    void End() override;

    Ref<ZantoCar> targetCar;
    ValueDataType valueType = ValueDataType::NONE;
    CAR_STAT_TYPE targetGunStat = CAR_STAT_TYPE::NONE;
    bool Changed = false;
    float AddedCarStat01 = 0;
    float AddedCarStat02 = 0;

private:
    void _Add(float sign);
};

/// Changes a gunner's own stats; only the time to take and leave cover acts.
class zqSEAction_ChangeShooterStat : public zqSEActionBase {
public:
    zqSEAction_ChangeShooterStat(const Ref<zqStatusEffectBase>& owner, const sSEActionInfo& info,
                                 const Ref<Shooter>& shooter);

    void Start() override;
    void End() override;

    Ref<Shooter> targetShooter;
    ValueDataType valueType = ValueDataType::NONE;
    SHOOTER_STAT_TYPE targetShooterStat = SHOOTER_STAT_TYPE::NONE;
    float addShooterStat = 0;
    bool Changed = false;
    float AddedShooterStat01 = 0;
    float AddedShooterStat02 = 0;

private:
    void _Add(float sign);
};

/// Damage over time, which the server deals; nothing happens here.
class zqSEAction_TickDamage : public zqSEActionBase {
public:
    using zqSEActionBase::zqSEActionBase;

    Ref<Unit> target;
    float damage = 0;
};
