#pragma once

#include "core/prelude.h"

class GunBase;

ENGINE_ENUM(BULLET_DAMAGE_TYPE, NONE, NORMAL, STATUSEFFECT_CRITICAL, MAX_COUNT);
ENGINE_ENUM(MAGAZINE_CHANGE_BULLET_TYPE, NONE, CRI_3MULTIPE, CRI_ALL, MAX_COUNT);

/// One bullet; whether it is critical is decided when it is loaded.
struct BattleGunBulletInfo {
    BattleGunBulletInfo(int32_t bulletIndex, BULLET_DAMAGE_TYPE damageType)
        : index{bulletIndex}, bulletDamageType{damageType}
    {
    }

    int32_t index = 0; ///< Only for the log.
    BULLET_DAMAGE_TYPE bulletDamageType = BULLET_DAMAGE_TYPE::NONE;
};

/// The bullets a gun can fire before it must reload; the last is the top, fired next. It reads the gun's live size,
/// infinite flag and critical odds each time, so status effects take hold at the next call.
class BattleGunMagazine : public Component {
public:
    int32_t GetCurMagazineSize() const { return _magazineBulletCount; }
    int32_t GetMaxMagazineSize() const;
    /// One holding more than its size is not full.
    bool IsFull() const { return GetMaxMagazineSize() == _magazineBulletCount; }
    /// 0 for a gun whose size is 0.
    float GetMagazineRatio() const;
    bool IsContainCri() const;

    /// While infinite, the shared placeholder bullet; else the top, or none.
    const BattleGunBulletInfo* PeekBullet() const;
    /// Walks down from the top without taking anything out.
    const BattleGunBulletInfo* PeekNextBullet();
    void ResetPeekIndex() { _UpdateMagazinePeekIndex(); }

    /// Takes the top bullet out; empty when there is none.
    std::optional<BattleGunBulletInfo> PopBullet();
    void AddBullet();
    /// Tops up to the size.
    void ChargeMagazine();
    /// A fresh magazine of the size, every bullet drawn anew.
    void ChangeMagazine();
    void ChangeInfiniteMagazine();
    /// Turns bullets critical without adding any.
    void ChangeMagazine(MAGAZINE_CHANGE_BULLET_TYPE changeType);
    /// Every (gap + 1)-th bullet from the top; all of them for a gap of 0 or less.
    void ChangeCriMagazine(int32_t gap);
    void EraseOverChargeBullets();
    void ClearMagazine();

    const std::vector<BattleGunBulletInfo>& Bullets() const { return magazine; }
    int32_t PeekIndex() const { return _peekIndex; }

    Ref<GunBase> OwnerGun;

private:
    static constexpr int32_t kInfiniteBullets = 999;

    bool _IsInfinite() const;
    BattleGunBulletInfo _MakeBullet(int32_t number) const;
    void _Refill(int32_t count);
    void _UpdateMagazinePeekIndex() { _peekIndex = _magazineBulletCount - 1; }

    std::vector<BattleGunBulletInfo> magazine;
    BattleGunBulletInfo nomalBullet{0, BULLET_DAMAGE_TYPE::NONE};
    int32_t _peekIndex = 0;
    int32_t _magazineBulletCount = 0;

    ENGINE_COMPONENT(BattleGunMagazine, Component)
};
