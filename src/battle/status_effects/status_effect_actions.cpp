/*
 * Turns a status effect's numbers into changes of the added stats of a gun, car or shooter.
 * actionValue1 says whether an amount is plain or a percentage, actionValue2 picks the stat, and
 * actionValue3, with actionValue4 for some kinds, is the amount. Start works out a share, keeps it
 * in the action and adds it; End subtracts the kept share, so the stat's own value may change in
 * between without spoiling the undo. The reload bonus tied to the bullet count is the exception,
 * as Update switches it on and off.
 */
#include "battle/status_effects/status_effect_actions.h"

#include "battle/guns/bullet_gun.h"
#include "battle/guns/magazine.h"
#include "battle/guns/recoil.h"
#include "battle/guns/trigger/trigger_controllers.h"
#include "battle/units/cars/zanto_car.h"
#include "battle/units/shooters/shooter.h"

namespace {

constexpr float kPercent = 0.01f;

/// Adds `value` to the added part of one gun stat through its setter, so that the live stat follows.
template <class Get, class Set>
void AddTo(GunBaseStat& stat, Get get, Set set, auto value)
{
    (stat.*set)((stat.*get)() + value);
}

} // namespace

// With a percentage of 15 and an origin of 200 this gives 200 * 15 * 0.01 = 30; a type other than
// PERCENTAGE, NONE included, gives the amount as it is. An origin of 0 turns any percentage into
// 0.
float zqSEActionBase::Amount(float origin, float amount) const
{
    return DataValueType() == ValueDataType::PERCENTAGE ? origin * amount * kPercent : amount;
}

// 15 as a percentage becomes 0.15 whatever the stat holds, while a plain 15 stays 15.
float zqSEActionBase::PlainAmount(float amount) const
{
    return DataValueType() == ValueDataType::PERCENTAGE ? amount * kPercent : amount;
}

// Gun stats.

zqSEAction_ChangeGunStat::zqSEAction_ChangeGunStat(const Ref<zqStatusEffectBase>& owner, const sSEActionInfo& info,
                                                   const Ref<BulletGun>& gun)
    : zqSEActionBase{owner, info},
      targetGun{gun},
      valueType{DataValueType()},
      targetGunStat{static_cast<GUN_STAT_TYPE>(kind())},
      addGunStat{info.actionValue3}
{
}

void zqSEAction_ChangeGunStat::Start()
{
    zqSEActionBase::Start();
    // The bullet-count kind adds nothing yet; whether its bonus applies depends on the magazine,
    // which Update looks at.
    if (!targetGun || targetGunStat == GUN_STAT_TYPE::RELOADTIME_CHECK_BULLETCOUNT)
        return;
    _Add(1);
    Changed = true;
}

void zqSEAction_ChangeGunStat::Update(float dt)
{
    zqSEActionBase::Update(dt);
    if (targetGunStat == GUN_STAT_TYPE::RELOADTIME_CHECK_BULLETCOUNT)
        _CheckBulletCount();
}

void zqSEAction_ChangeGunStat::End()
{
    zqSEActionBase::End();
    if (!targetGun)
        return;
    // This bonus may be off when the effect ends, so Changed decides whether there is anything to
    // take back.
    if (targetGunStat == GUN_STAT_TYPE::RELOADTIME_CHECK_BULLETCOUNT) {
        if (Changed)
            targetGun->gunData.SetAddReloadRatio(targetGun->gunData.AddReloadRatio() - AddedGunStat01);
        Changed = false;
        return;
    }
    // Changed is not asked here: the kept shares begin at 0, so ending an action that was never
    // started subtracts nothing.
    _Add(-1);
    Changed = false;
}

/// With `sign` 1 works the share out from the stat's own value and adds it; with -1 takes the same share away.
void zqSEAction_ChangeGunStat::_Add(float sign)
{
    GunBaseStat& stat = targetGun->gunData;
    const cGunStat& origin = *stat.OriginGunStat;
    const bool adding = sign > 0;
    // Only the adding pass writes AddedGunStat01; the removing pass negates what is stored. With a
    // decrement of 4 and 25 percent, 1 is added and later -1, even if the origin is 8 by then.
    const auto share = [&](float originValue) {
        if (adding)
            AddedGunStat01 = Amount(originValue, addGunStat);
        return sign * AddedGunStat01;
    };
    // For whole-number stats. The fraction is cut off towards zero before it is stored, so that
    // both passes move the stat by the same integer: 3 bullets at 50 percent give 1.5, stored as
    // 1.
    const auto wholeShare = [&](float originValue) {
        if (adding)
            AddedGunStat01 = std::trunc(Amount(originValue, addGunStat));
        return static_cast<int32_t>(sign * AddedGunStat01);
    };
    switch (targetGunStat) {
    case GUN_STAT_TYPE::STABILITY:
        AddTo(stat, &GunBaseStat::AddDecrement, &GunBaseStat::SetAddDecrement, share(origin.decrement));
        // Refreshed after the setter, when adding and when removing, so that the new decrement is
        // already in place.
        if (targetGun->recoil)
            targetGun->recoil->UpdateRecoil();
        break;
    case GUN_STAT_TYPE::FIRERATE:
        if (const float value = share(origin.fireRate); value != 0)
            AddTo(stat, &GunBaseStat::AddFireRate, &GunBaseStat::SetAddFireRate, value);
        _ResetTriggerTimer();
        break;
    case GUN_STAT_TYPE::COVERTIME:
        // Cover time has two origins, so the standing share needs its own field; a second share()
        // would overwrite the sitting one in AddedGunStat01.
        if (adding)
            AddedGunStat02 = Amount(origin.standTime, addGunStat);
        AddTo(stat, &GunBaseStat::AddSecondsToHide, &GunBaseStat::SetAddSecondsToHide, share(origin.sitTime));
        AddTo(stat, &GunBaseStat::AddSecondsToStand, &GunBaseStat::SetAddSecondsToStand, sign * AddedGunStat02);
        break;
    case GUN_STAT_TYPE::RELOADTIME:
        AddTo(stat, &GunBaseStat::AddReloadRatio, &GunBaseStat::SetAddReloadRatio, share(origin.reloadRatio));
        break;
    case GUN_STAT_TYPE::USAGE_BULLET_COUNT:
        AddTo(stat, &GunBaseStat::AddBulletCountAtOnce, &GunBaseStat::SetAddBulletCountAtOnce,
              wholeShare(static_cast<float>(origin.bulletCountAtOnce)));
        break;
    case GUN_STAT_TYPE::MULTIPLIER_ENGINE:
        AddTo(stat, &GunBaseStat::AddEngineMultiplier, &GunBaseStat::SetAddEngineMultiplier,
              share(origin.engineMultiplier));
        break;
    case GUN_STAT_TYPE::MULTIPLIER_HEAD:
        AddTo(stat, &GunBaseStat::AddHeadMultiplier, &GunBaseStat::SetAddHeadMultiplier, share(origin.headMultiplier));
        break;
    case GUN_STAT_TYPE::INFINITE_MAGAZINE:
        AddTo(stat, &GunBaseStat::AddInfiniteMagazine, &GunBaseStat::SetAddInfiniteMagazine,
              wholeShare(static_cast<float>(origin.infiniteMagazine)));
        break;
    case GUN_STAT_TYPE::MAX_SPREAD_RADIOUS:
        AddTo(stat, &GunBaseStat::AddMaxSpreadRadius, &GunBaseStat::SetAddMaxSpreadRadius,
              share(origin.maxSpreadRadius));
        break;
    case GUN_STAT_TYPE::CRI_BULLET_ODDS:
        AddTo(stat, &GunBaseStat::AddCriBulletOdds, &GunBaseStat::SetAddCriBulletOdds, share(origin.CriBulletOdds));
        break;
    case GUN_STAT_TYPE::PIERCING:
        AddTo(stat, &GunBaseStat::AddPiercing, &GunBaseStat::SetAddPiercing, share(origin.piercing));
        break;
    case GUN_STAT_TYPE::MULTIPLIER_CRI:
        AddTo(stat, &GunBaseStat::AddCriMultiplier, &GunBaseStat::SetAddCriMultiplier, share(origin.criMultiplier));
        break;
    case GUN_STAT_TYPE::CRI_ODDS:
        AddTo(stat, &GunBaseStat::AddCriOdds, &GunBaseStat::SetAddCriOdds, share(origin.criOdds));
        break;
    default: break; // The damage kinds are the server's.
    }
}

// Runs when a fire rate share is added and again when it is removed. Restarts the timer only while
// the trigger is in the TRIGGER state and leaves it alone otherwise.
void zqSEAction_ChangeGunStat::_ResetTriggerTimer() const
{
    const auto& trigger = targetGun->gunTriggerController;
    if (trigger && trigger->gunTriggerState == GUN_TRIGGER_STATE::TRIGGER)
        trigger->ResetTimer();
}

/// The reload bonus holds while no more than value4 bullets are loaded.
void zqSEAction_ChangeGunStat::_CheckBulletCount()
{
    if (!targetGun || !targetGun->magazine)
        return;
    GunBaseStat& stat = targetGun->gunData;
    const int32_t limit = engine::ToInt<int32_t>(data.actionValue4);
    const int32_t loaded = targetGun->magazine->GetCurMagazineSize();
    // Changed makes this act only at the crossing, not on every frame. With a limit of 5, dropping
    // from 6 to 5 loaded bullets adds the bonus, 4 adds nothing more, and a reload to 30 takes the
    // stored amount off again.
    if (limit >= loaded && !Changed) {
        AddedGunStat01 = Amount(stat.OriginGunStat->reloadRatio, addGunStat);
        stat.SetAddReloadRatio(stat.AddReloadRatio() + AddedGunStat01);
        Changed = true;
    } else if (limit < loaded && Changed) {
        stat.SetAddReloadRatio(stat.AddReloadRatio() - AddedGunStat01);
        Changed = false;
    }
}

// Bullet stats.

zqSEAction_ChangeBulletStat::zqSEAction_ChangeBulletStat(const Ref<zqStatusEffectBase>& owner,
                                                         const sSEActionInfo& info, const Ref<BulletGun>& gun)
    : zqSEActionBase{owner, info},
      targetGun{gun},
      valueType{DataValueType()},
      bulletStatType{static_cast<BULLET_STAT_TYPE>(kind())},
      addGunStat{info.actionValue3}
{
}

void zqSEAction_ChangeBulletStat::Start()
{
    zqSEActionBase::Start();
    if (!targetGun || bulletStatType != BULLET_STAT_TYPE::DAMAGE_POWERBULLET)
        return;
    GunBaseStat& stat = targetGun->gunData;
    // The share goes to the critical multiplier and is cut to a whole number: 150 at 15 percent is
    // 22.5, so 22 is added. The gun action's MULTIPLIER_CRI keeps the fraction instead.
    AddedGunStat01 = std::trunc(Amount(stat.OriginGunStat->criMultiplier, addGunStat));
    stat.SetAddCriMultiplier(stat.AddCriMultiplier() + AddedGunStat01);
    Changed = true;
}

void zqSEAction_ChangeBulletStat::End()
{
    zqSEActionBase::End();
    if (!targetGun || bulletStatType != BULLET_STAT_TYPE::DAMAGE_POWERBULLET)
        return;
    GunBaseStat& stat = targetGun->gunData;
    stat.SetAddCriMultiplier(stat.AddCriMultiplier() - AddedGunStat01);
    Changed = false;
}

// Car stats.

zqSEAction_ChangeCarStat::zqSEAction_ChangeCarStat(const Ref<zqStatusEffectBase>& owner, const sSEActionInfo& info,
                                                   const Ref<ZantoCar>& car)
    : zqSEActionBase{owner, info},
      targetCar{car},
      valueType{DataValueType()},
      targetGunStat{static_cast<CAR_STAT_TYPE>(kind())},
      AddedCarStat01{info.actionValue3},
      AddedCarStat02{info.actionValue4}
{
}

void zqSEAction_ChangeCarStat::Start()
{
    zqSEActionBase::Start();
    if (!targetCar)
        return;
    switch (targetGunStat) {
    case CAR_STAT_TYPE::MOBILITY_CAR:
        AddedCarStat01 = Amount(targetCar->carStat.OriginCarStat->mobility, data.actionValue3);
        break;
    case CAR_STAT_TYPE::WAITTIME_CAR:
        // The two waits are separate amounts, value3 for the minimum and value4 for the maximum,
        // and neither is scaled by the car's own times: 20 and 30 percent become 0.2 and 0.3.
        AddedCarStat01 = PlainAmount(data.actionValue3);
        AddedCarStat02 = PlainAmount(data.actionValue4);
        break;
    case CAR_STAT_TYPE::REDUCE_MOBILITY_RATIO_DAMAGE01: AddedCarStat01 = PlainAmount(data.actionValue3); break;
    // Leaving before _Add keeps Changed false, so End has nothing to undo for the other kinds.
    default: return;
    }
    _Add(1);
    Changed = true;
}

void zqSEAction_ChangeCarStat::End()
{
    zqSEActionBase::End();
    // The test of Changed matters here, because the constructor fills the shares with the raw
    // action values; without it, End before Start would subtract amounts that were never added.
    if (!targetCar || !Changed)
        return;
    _Add(-1);
    Changed = false;
}

void zqSEAction_ChangeCarStat::_Add(float sign)
{
    CarBaseStat& stat = targetCar->carStat;
    switch (targetGunStat) {
    case CAR_STAT_TYPE::MOBILITY_CAR: stat.SetAddMobility(stat.AddMobility() + sign * AddedCarStat01); break;
    case CAR_STAT_TYPE::WAITTIME_CAR:
        stat.SetAddWaitTimeMin(stat.AddWaitTimeMin() + sign * AddedCarStat01);
        stat.SetAddWaitTimeMax(stat.AddWaitTimeMax() + sign * AddedCarStat02);
        break;
    case CAR_STAT_TYPE::REDUCE_MOBILITY_RATIO_DAMAGE01:
        stat.optionStat.carDamage1MobilityReduleRatio += sign * AddedCarStat01;
        break;
    default: break;
    }
}

// Shooter stats.

zqSEAction_ChangeShooterStat::zqSEAction_ChangeShooterStat(const Ref<zqStatusEffectBase>& owner,
                                                           const sSEActionInfo& info, const Ref<Shooter>& shooter)
    : zqSEActionBase{owner, info},
      targetShooter{shooter},
      valueType{DataValueType()},
      targetShooterStat{static_cast<SHOOTER_STAT_TYPE>(kind())},
      addShooterStat{info.actionValue3},
      AddedShooterStat01{info.actionValue3},
      AddedShooterStat02{info.actionValue4}
{
}

void zqSEAction_ChangeShooterStat::Start()
{
    zqSEActionBase::Start();
    if (!targetShooter || targetShooterStat != SHOOTER_STAT_TYPE::SITSTANDTIME_SHOOTER)
        return;
    const ShooterBaseStat& stat = targetShooter->shooterAddStat;
    // Both shares come from value3, each scaled by its own origin; value4, stored by the
    // constructor, is overwritten. With ratios of 1 and 0.8 and -25 percent they are -0.25 and
    // -0.2.
    AddedShooterStat01 = Amount(stat.OriginStat->SitTimeRatio, data.actionValue3);
    AddedShooterStat02 = Amount(stat.OriginStat->StandTimeRatio, data.actionValue3);
    _Add(1);
    Changed = true;
}

void zqSEAction_ChangeShooterStat::End()
{
    zqSEActionBase::End();
    if (!targetShooter || !Changed)
        return;
    _Add(-1);
    Changed = false;
}

// Needs no switch over the kind, since Start sets Changed, which End requires, for the cover time
// alone.
void zqSEAction_ChangeShooterStat::_Add(float sign)
{
    ShooterBaseStat& stat = targetShooter->shooterAddStat;
    stat.SetAddSitTimeRatio(stat.AddSitTimeRatio() + sign * AddedShooterStat01);
    stat.SetAddStandTimeRatio(stat.AddStandTimeRatio() + sign * AddedShooterStat02);
}
