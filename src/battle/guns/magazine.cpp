/*
 * Keeps a gun's bullets as a stack whose top, the next to be fired, is the back of the list. The
 * bullet count is held beside the list and must change with it, since peeking and indexing rely on
 * the count alone. A separate peek index walks down from the top without removing anything. Size,
 * critical odds and the infinite setting are read from the owner gun's current stat at each call,
 * so that gun must be set first.
 */
#include "battle/guns/magazine.h"

#include "battle/guns/gun_base.h"
#include "engine/base/random.h"

ENGINE_REGISTER(BattleGunMagazine)

int32_t BattleGunMagazine::GetMaxMagazineSize() const
{
    return OwnerGun->gunData.NowGunStat->magazineSize;
}

float BattleGunMagazine::GetMagazineRatio() const
{
    const int32_t size = GetMaxMagazineSize();
    // An overfilled magazine gives more than 1: 12 bullets in a size of 10 make 1.2.
    return size == 0 ? 0.0f : static_cast<float>(_magazineBulletCount) / static_cast<float>(size);
}

bool BattleGunMagazine::IsContainCri() const
{
    return std::ranges::any_of(magazine, [](const BattleGunBulletInfo& bullet) {
        return bullet.bulletDamageType == BULLET_DAMAGE_TYPE::STATUSEFFECT_CRITICAL;
    });
}

bool BattleGunMagazine::_IsInfinite() const
{
    return OwnerGun->gunData.NowGunStat->infiniteMagazine > 0;
}

const BattleGunBulletInfo* BattleGunMagazine::PeekBullet() const
{
    if (_IsInfinite())
        return &nomalBullet;
    return _magazineBulletCount < 1 ? nullptr : &magazine.back();
}

// Each call steps one bullet further down: with 3 bullets and the index at 2 it returns entries 2,
// 1 and 0, then null. The pointer holds only until the list changes.
const BattleGunBulletInfo* BattleGunMagazine::PeekNextBullet()
{
    if (_IsInfinite())
        return &nomalBullet;
    if (_magazineBulletCount <= 0 || _peekIndex < 0 || _peekIndex >= _magazineBulletCount)
        return nullptr;
    return &magazine[static_cast<size_t>(_peekIndex--)];
}

std::optional<BattleGunBulletInfo> BattleGunMagazine::PopBullet()
{
    if (_magazineBulletCount < 1)
        return std::nullopt;
    BattleGunBulletInfo top = magazine.back();
    magazine.pop_back();
    --_magazineBulletCount;
    // Keeps the index within what is left. Popping the last bullet makes it -1, which
    // PeekNextBullet answers with null.
    _peekIndex = std::min(_peekIndex, _magazineBulletCount - 1);
    return top;
}

BattleGunBulletInfo BattleGunMagazine::_MakeBullet(int32_t number) const
{
    const float odds = OwnerGun->gunData.NowGunStat->CriBulletOdds;
    // Odds of 1 or more are always critical and 0 or less never, both without a random draw.
    const bool critical = odds >= 1 || (odds > 0 && engine::Random::Range(0.0f, 1.0f) < odds);
    return {number, critical ? BULLET_DAMAGE_TYPE::STATUSEFFECT_CRITICAL : BULLET_DAMAGE_TYPE::NORMAL};
}

// Goes on top regardless of the magazine size, and peeking starts again from it.
void BattleGunMagazine::AddBullet()
{
    magazine.push_back(_MakeBullet(_magazineBulletCount));
    _peekIndex = _magazineBulletCount;
    ++_magazineBulletCount;
}

void BattleGunMagazine::ChargeMagazine()
{
    // Negative when overfilled, in which case nothing is added and the surplus stays.
    const int32_t missing = GetMaxMagazineSize() - _magazineBulletCount;
    for (int32_t i = 0; i < missing; ++i) {
        magazine.push_back(_MakeBullet(_magazineBulletCount));
        ++_magazineBulletCount;
    }
    _UpdateMagazinePeekIndex();
}

void BattleGunMagazine::_Refill(int32_t count)
{
    ClearMagazine();
    for (int32_t number = 1; number <= count; ++number) {
        magazine.push_back(_MakeBullet(number));
        ++_magazineBulletCount;
    }
    _UpdateMagazinePeekIndex();
}

void BattleGunMagazine::ChangeMagazine()
{
    _Refill(GetMaxMagazineSize());
}

void BattleGunMagazine::ChangeInfiniteMagazine()
{
    _Refill(kInfiniteBullets);
}

// Other change types leave the magazine as it is.
void BattleGunMagazine::ChangeMagazine(MAGAZINE_CHANGE_BULLET_TYPE changeType)
{
    if (changeType == MAGAZINE_CHANGE_BULLET_TYPE::CRI_ALL)
        ChangeCriMagazine(0);
    else if (changeType == MAGAZINE_CHANGE_BULLET_TYPE::CRI_3MULTIPE)
        ChangeCriMagazine(2);
}

void BattleGunMagazine::ChangeCriMagazine(int32_t gap)
{
    // A gap of 2 makes every third bullet critical: with 10 bullets, entries 7, 4 and 1. A gap of
    // 0 or below marks them all.
    const int32_t every = std::max(gap, 0) + 1;
    // Counted from the top, which is the back of the list.
    for (int32_t fromTop = every; fromTop <= _magazineBulletCount; fromTop += every)
        magazine[static_cast<size_t>(_magazineBulletCount - fromTop)].bulletDamageType =
            BULLET_DAMAGE_TYPE::STATUSEFFECT_CRITICAL;
}

void BattleGunMagazine::EraseOverChargeBullets()
{
    // Removes from the top, so the bullets added last go first.
    while (_magazineBulletCount > GetMaxMagazineSize())
        PopBullet();
    _UpdateMagazinePeekIndex();
}

void BattleGunMagazine::ClearMagazine()
{
    magazine.clear();
    _magazineBulletCount = 0;
    _peekIndex = 0;
}
