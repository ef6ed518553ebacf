#pragma once

#include "core/prelude.h"

#include <array>

ENGINE_ENUM(GunCategory, Pistol, Machine, Shotgun, Rifle, Count);
ENGINE_ENUM(GunReloadType, Change_Magazine, Add_Bullet, Count);
ENGINE_ENUM(GunGrade, Common = 1, Rare, Epic, Legendary, Count = -1);
ENGINE_ENUM(GunSlot, NONE, Slot1, Slot2, SlotDriver, Count);

/// The stats that the armory lists for a gun.
ENGINE_ENUM(GunMainStatType, DAMAGE, STABILITY, MAGAZINE_SIZE, FIRERATE, PIERCING, HEAD_SHOT_MULTIPLIER,
            CRITICAL_MULTIPLIER, CRITICAL_ODDS, COUNT);

/// The stats that the server computes for an owned gun.
ENGINE_ENUM(GunStatType, DAMAGE = 1, FIRERATE, DECREMENT, PIERCING, ACCURACY, CRITICAL_ODDS, CRITICAL_MULTIPLIER,
            HEAD_SHOT_MULTIPLIER, ENGINE_MULTIPLIER, CHARACTER_MULTIPLIER, CAR_MULTIPLIER, RELOAD_RATIO, MAGAZINE_SIZE,
            SIT_TIME, STAND_TIME, SWAP_TIME, DRIVER_MULTIPLIER, REDUCE_CRITICAL_MULTIPLIER, REDUCE_HEAD_MULTIPLIER,
            CRITICAL_BULLET_ODDS, MAX_RECOIL_RADIUS, MAX_SPREAD_RADIUS, ZOOM_TIME, Count);

ENGINE_ENUM(GunAddOnStatNumber, Stat1 = 1, Stat2, Stat3);
ENGINE_ENUM(GunAddOnSlotNumber, Slot1 = 1, Slot2, Slot3);

namespace DefsGun {

ENGINE_ENUM(GunSkillTier, Tier1, Tier2, Tier3);

/// The company id that stands for "guns of any company".
inline constexpr uint32_t TempCompanyAllGun = 99;

inline constexpr int AllGunPageCount = 6;
inline constexpr int CompanyGunPageCount = 4;
inline constexpr float bulletMagicNumber = 0.0027f;

/// How a round-by-round reload divides its time.
inline constexpr float clipBasedReloadReadyRate = 0.7f;
inline constexpr float clipBasedReloadAddingBulletRate = 0.3f;

inline constexpr uint32_t GunPartsCraftMax = 10;
inline constexpr std::array<const char*, 4> GunPartsGradeSpriteList = {"Tear_0_Parts_Star", "Tear_1_Star_Big",
                                                                       "Tear_2_Star_Big", "Tear_3_Star_Big"};
inline constexpr char GunPartsMaterialName1[] = "Blueprint_01";
inline constexpr char GunPartsMaterialName2[] = "Blueprint_02";
inline constexpr char GunPartsMaterialName3[] = "Blueprint_03";
inline constexpr char GunPartsMaterialName4[] = "Blueprint_04";

/// Empty for `Count`.
std::string GetGunPartsMaterialSpriteName(GunCategory category);
/// `Count` when the text names no category.
GunCategory GetGunCategory(std::string_view text);

} // namespace DefsGun
