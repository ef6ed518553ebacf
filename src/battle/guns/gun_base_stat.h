/*
 * Keeps three records of a gun's stats: the live one, a clone from before any change, and the sum
 * of what was added. InitData must run before anything else here, since the accessors go through
 * these records without a null check. Calling it again starts over with nothing added.
 */
#pragma once

#include "battle/units/added_stat.h"
#include "data/battle/gun_info.h"

/// Lets status effects and skills change a gun's stats and change them back.
struct GunBaseStat {
    /// From now on `originData` itself is the live record, which the gun, its magazine and its recoil all read.
    void InitData(const Shared<cGunStat>& originData)
    {
        // Shared, not cloned: a change made through this struct also shows in the info that the
        // record came from. It must not be null.
        NowGunStat = originData;
        // Cloned before anything is added, so it holds the values as they were handed in.
        OriginGunStat = originData->Clone();
        AddGunStat = Make<cGunStat>();
        // Cleared explicitly, so the sums do not depend on the defaults of a new record.
        AddGunStat->ClearGunStat();
    }

    /// The hand type is replaced, not added to.
    GunHandFireType AddGunHandType() const { return AddGunStat->gunHandType; }
    // The last value set wins, so undoing a change means setting the earlier type again.
    void SetAddGunHandType(GunHandFireType value) { NowGunStat->gunHandType = AddGunStat->gunHandType = value; }

    // Each line ties an accessor to a stat field. The names do not always match: AddGunSwapTime
    // goes with swapTime, AddSecondsToHide with sitTime and AddSecondsToStand with standTime.
    ADDED_STAT(Gun, AddPiercing, piercing)
    ADDED_STAT(Gun, AddCriMultiplier, criMultiplier)
    ADDED_STAT(Gun, AddCriOdds, criOdds)
    ADDED_STAT(Gun, AddEngineMultiplier, engineMultiplier)
    ADDED_STAT(Gun, AddHeadMultiplier, headMultiplier)
    ADDED_STAT(Gun, AddInfiniteMagazine, infiniteMagazine)
    ADDED_STAT(Gun, AddAccuracy, accuracy)
    ADDED_STAT(Gun, AddCriBulletOdds, CriBulletOdds)
    ADDED_STAT(Gun, AddCameraFollowingRatio, cameraFollowingRatio)
    ADDED_STAT(Gun, AddDamage, damage)
    ADDED_STAT(Gun, AddDamageOneBullet, damageOneBullet)
    ADDED_STAT(Gun, AddDecrement, decrement)
    ADDED_STAT(Gun, AddDetriggerDecrementBonus, detriggerDecrementBonus)
    ADDED_STAT(Gun, AddFireRate, fireRate)
    ADDED_STAT(Gun, AddGunSwapTime, swapTime)
    ADDED_STAT(Gun, AddMaxIncrement, maxIncrement)
    ADDED_STAT(Gun, AddMaxRecoilRadius, maxRecoilRadius)
    ADDED_STAT(Gun, AddMaxSpreadRadius, maxSpreadRadius)
    ADDED_STAT(Gun, AddMinIncrement, minIncrement)
    ADDED_STAT(Gun, AddRecoilAngle, recoilAngle)
    ADDED_STAT(Gun, AddRecoilSpeed, recoilSpeed)
    ADDED_STAT(Gun, AddRecoilWeight, recoilWeight)
    ADDED_STAT(Gun, AddReloadRatio, reloadRatio)
    ADDED_STAT(Gun, AddSecondsToHide, sitTime)
    ADDED_STAT(Gun, AddSecondsToStand, standTime)
    ADDED_STAT(Gun, AddBulletCountAtOnce, bulletCountAtOnce)
    ADDED_STAT(Gun, AddUsageBulletCountAtOnce, usageBulletCountAtOnce)
    ADDED_STAT(Gun, AddMagazineSize, magazineSize)
    ADDED_STAT(Gun, AddRotationX, rotationX)
    ADDED_STAT(Gun, AddRotationZ, rotationZ)
    ADDED_STAT(Gun, AddMovementX, movementX)
    ADDED_STAT(Gun, AddMovementY, movementY)
    ADDED_STAT(Gun, AddMovementZ, movementZ)
    ADDED_STAT(Gun, AddAmplitudeX, amplitudeX)
    ADDED_STAT(Gun, AddAmplitudeZ, amplitudeZ)
    ADDED_STAT(Gun, AddDecrementRotation, decrementRotation)
    ADDED_STAT(Gun, AddDecrementPosition, decrementPosition)

    Shared<cGunStat> NowGunStat;
    Shared<cGunStat> OriginGunStat;
    // Holds differences, not usable stats, except for gunHandType, which is a whole value.
    Shared<cGunStat> AddGunStat;
};
