#pragma once

#include "core/prelude.h"

namespace engine {
class Label;
class Sprite;
} // namespace engine
class GunBase;

/// What a magazine cell shows.
ENGINE_ENUM(BULLET_TYPE, INIT = 0, USED = 1, NORMAL = 2, POWER_BULLET = 3, STATUS_EFFECT = 4, MAX_COUNT = 5);

/// One cell of the magazine gauge: a normal bullet, a critical one, or a spent one.
class ZantoBulletGauge : public Component {
public:
    /// Changes nothing when it shows that kind already.
    void UpdateGauge(BULLET_TYPE type);
    /// Dims the cell while the gun reloads.
    void Reload(bool enable);

    Ref<engine::Sprite> normalBullet;
    Ref<engine::Sprite> usedBullet;
    Ref<engine::Sprite> criticalBullet;
    /// Pixels between cells.
    int32_t spacing = 2;
    BULLET_TYPE bulletType = BULLET_TYPE::INIT;

private:
    OptionalRef<engine::Sprite> _curBullet;

    ENGINE_COMPONENT(ZantoBulletGauge, Component, normalBullet, usedBullet, criticalBullet, spacing)
};

/// A count of bullets on its own: left, and "/" the magazine's size.
class ZantoBulletCount : public Component {
public:
    void UpdateBullet(const Ref<GunBase>& currentGun);

    Ref<engine::Label> curBulletCnt;
    Ref<engine::Label> maxBulletCnt;
    int32_t maxCount = 0;

private:
    int32_t currentCount = 0;
    int32_t usedCount = 0;

    ENGINE_COMPONENT(ZantoBulletCount, Component, curBulletCnt, maxBulletCnt)
};

// The magazine as the gauges read it.
namespace BulletGaugeReading {
int32_t BulletsLeft(const GunBase& gun);
int32_t MagazineSize(const GunBase& gun);
/// Whether the bullet at a cell's index was loaded critical.
bool IsCriticalBullet(const GunBase& gun, int32_t index);
} // namespace BulletGaugeReading
