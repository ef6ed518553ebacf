/*
 * Draws one magazine cell and the bullet counter, and reads the magazine for both. A gun without a
 * magazine reads as empty, with size 0. A cell has one look active at a time, and dimming applies
 * to that look.
 */
#include "battle/hud/gauges/zanto_bullet_gauge.h"

#include "battle/guns/gun_base.h"
#include "battle/guns/magazine.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"

ENGINE_REGISTER(ZantoBulletGauge)
ENGINE_REGISTER(ZantoBulletCount)

namespace {

constexpr float kReloadingAlpha = 0.4f;

} // namespace

namespace BulletGaugeReading {

int32_t BulletsLeft(const GunBase& gun)
{
    return gun.magazine ? gun.magazine->GetCurMagazineSize() : 0;
}

int32_t MagazineSize(const GunBase& gun)
{
    return gun.magazine ? gun.magazine->GetMaxMagazineSize() : 0;
}

bool IsCriticalBullet(const GunBase& gun, int32_t index)
{
    if (!gun.magazine || index < 0)
        return false;
    // Cells count from the bottom of the magazine, as its list does: the last cell left is the bullet fired next.
    const std::vector<BattleGunBulletInfo>& bullets = gun.magazine->Bullets();
    // With five bullets listed, index 4 is the next shot and index 5 lies past the end, so it is
    // not critical.
    return static_cast<size_t>(index) < bullets.size() &&
           bullets[static_cast<size_t>(index)].bulletDamageType == BULLET_DAMAGE_TYPE::STATUSEFFECT_CRITICAL;
}

} // namespace BulletGaugeReading

void ZantoBulletGauge::UpdateGauge(BULLET_TYPE type)
{
    if (type == bulletType)
        return;
    normalBullet->SetActive(false);
    usedBullet->SetActive(false);
    criticalBullet->SetActive(false);
    // A kind without a look, such as STATUS_EFFECT, leaves all three hidden and _curBullet on the
    // look shown last.
    const Ref<engine::Sprite> shown = type == BULLET_TYPE::POWER_BULLET ? criticalBullet
                                      : type == BULLET_TYPE::NORMAL     ? normalBullet
                                      : type == BULLET_TYPE::USED       ? usedBullet
                                                                        : nullptr;
    if (shown) {
        shown->SetActive(true);
        _curBullet = shown;
    }
    bulletType = type;
}

void ZantoBulletGauge::Reload(bool enable)
{
    // The alpha goes to the current look alone, so callers change the kind first and dim
    // afterwards; in the other order the new look would keep its old alpha.
    if (_curBullet)
        _curBullet->SetAlpha(enable ? kReloadingAlpha : 1);
}

void ZantoBulletCount::UpdateBullet(const Ref<GunBase>& currentGun)
{
    // The gun must not be null. With 12 left of 30, the labels read "12" and "/30" and usedCount
    // is 18.
    currentCount = BulletGaugeReading::BulletsLeft(*currentGun);
    maxCount = BulletGaugeReading::MagazineSize(*currentGun);
    curBulletCnt->SetText(std::to_string(currentCount));
    maxBulletCnt->SetText("/" + std::to_string(maxCount));
    usedCount = maxCount - currentCount;
}
