/*
 * Derives a gun's reload time, resets its stats in two degrees, and deep-copies a gun so that
 * changes to the clone's stats, skills or AI never reach the source.
 */
#include "data/battle/gun_info.h"

#include "data/battle/clone.h"

float cGunStat::ReloadTimeSecond() const
{
    constexpr float kFramesPerSecond = 30;
    // 45 frames at a ratio of 0.8 give 45 * 0.8 / 30 = 1.2 seconds.
    return static_cast<float>(reloadFrame) * reloadRatio / kFramesPerSecond;
}

void cGunStat::InitGunStat()
{
    *this = cGunStat{.chargingDuration = chargingDuration};
    // The assignment above also put enums and asset names back to their defaults; these numbers
    // have defaults other than 0.
    damage = damageOneBullet = fireRate = accuracy = maxSpreadRadius = 0;
    bulletCountAtOnce = usageBulletCountAtOnce = magazineSize = 0;
    minIncrement = maxIncrement = maxRecoilRadius = recoilAngle = recoilSpeed = recoilWeight = 0;
    decrement = detriggerDecrementBonus = cameraFollowingRatio = 0;
    sitTime = standTime = 0;
}

void cGunStat::ClearGunStat()
{
    // Has to run first, as it sets both ratios back to 1.
    InitGunStat();
    reloadRatio = zoomRatio = zoomTime = 0;
    amplitudeX = amplitudeZ = rotationX = movementZ = decrementRotation = decrementPosition = 0;
}

Shared<cGunInfo> cGunInfo::Clone() const
{
    auto copy = Make<cGunInfo>(*this);
    copy->Icon.clear();
    copy->Level = copy->UnlockLeague = copy->Company_TGunCompany_ID = copy->Rarity_TGunRarity_ID = 0;
    Unshare(copy->stat);
    Unshare(copy->skills);
    Unshare(copy->gunAI);
    return copy;
}
