/*
 * Declares the records of guns, add-ons, gun companies and gacha guns, with the questions asked of
 * them. A gun holds five stat blocks of one type: the base block and four kinds of bonus, which
 * the stat getters read by GunStatType and add up. Add-ons sit on a gun as ids in three numbered
 * slots and are owned as records of their own. Simple checks are answered inline from the fields;
 * those that need master tables or the profile are defined in the source file.
 */
#pragma once

#include "data/master/defs/defs_gun.h"
#include "net/web/records/record.h"

// Declared outside MasterData on purpose: inside the namespace this would name a different class.
class UserInfo;

namespace MasterData {

// Declarations are enough here because these types appear only inside Shared; code that reads
// their members needs the full definitions.
struct BaseReward;
struct MasterGunAddOn;
struct MasterGunCompany;
struct MasterGunInfo;

// One block of gun stats. A new stat needs a field, a place in the ENGINE_RECORD list and a case
// in GetGunStat.
struct WAS_GunStat {
    float damage = 0;
    float driver_multiplier = 0;
    float firerate = 0;
    float decrement = 0;
    float piercing = 0;
    float accuracy = 0;
    float cri_odds = 0;
    float cri_multiplier = 0;
    float head_multiplier = 0;
    float engine_multiplier = 0;
    float char_multiplier = 0;
    float car_multiplier = 0;
    float reload_ratio = 0;
    float magazine_size = 0;
    float sit_time = 0;
    float stand_time = 0;
    float swap_time = 0;
    float reduce_cri_multiplier = 0;
    float reduce_head_multiplier = 0;
    float cri_bullet_odds = 0;
    float max_recoil_radius = 0;
    float max_spread_radius = 0;
    float zoom_time = 0;

    /// -1 for a value that names no stat.
    float GetGunStat(GunStatType statType) const;

    ENGINE_RECORD(WAS_GunStat, damage, driver_multiplier, firerate, decrement, piercing, accuracy, cri_odds,
                  cri_multiplier, head_multiplier, engine_multiplier, char_multiplier, car_multiplier, reload_ratio,
                  magazine_size, sit_time, stand_time, swap_time, reduce_cri_multiplier, reduce_head_multiplier,
                  cri_bullet_odds, max_recoil_radius, max_spread_radius, zoom_time)
};

/// One owned gun.
struct WAS_GunInfo {
    // GetEquippedSlot compares this with the profile, so a gun whose owner is not filled in is not
    // matched to the owner's slots.
    uint64_t account_idx = 0;
    uint32_t gun_master_id = 0;
    uint32_t gun_level = 0;
    uint32_t gun_count = 0;     ///< cards held
    uint32_t gun_max_count = 0; ///< cards needed for the next level
    uint32_t gun_tier = 0;      ///< counts from 1
    std::string gun_name;
    // The category as text, which GunCategory() converts to the enum.
    std::string gun_category;
    uint32_t gun_company_master_id = 0;
    // Picks the rarity row that sets the maximum level; the grade comes from the gun's master row
    // instead.
    uint32_t gun_rarity_master_id = 0;
    // The number at the end is the slot number that the add-on methods take and return.
    uint32_t gun_addon_master_id1 = 0;
    uint32_t gun_addon_master_id2 = 0;
    uint32_t gun_addon_master_id3 = 0;
    // The base block, read by GetBaseStat; the four blocks below are the bonuses summed by
    // GetAddedStat.
    WAS_GunStat gun_stats;
    WAS_GunStat gun_bonus_stats;
    WAS_GunStat talent_bonus_stats;
    WAS_GunStat gun_addon_stats;
    WAS_GunStat family_bonus_stats;

    // May be null when the tables have no row for this id and level; the getters below test for
    // that themselves.
    Shared<MasterGunInfo> MasterGun() const;
    ::GunCategory GunCategory() const;
    ::GunGrade GunGrade() const;
    DefsGun::GunSkillTier GunTier() const;
    // 0 when the gun has no master row.
    uint32_t SkillID() const;
    std::string GetGunName() const;
    std::vector<PrepareAsset> GetLoadAssetKeyList(LoadedAssetType assetType) const;

    /// NONE when the profile is not the owner's.
    GunSlot GetEquippedSlot(const UserInfo& userInfo) const;
    bool IsEquipedGun(const UserInfo& userInfo) const { return GetEquippedSlot(userInfo) != GunSlot::NONE; }

    float GetBaseStat(GunStatType statType) const { return gun_stats.GetGunStat(statType); }
    float GetAddedStat(GunStatType statType) const;
    // A base of 100 with bonuses adding up to 6 gives 106.
    float GetTotalStat(GunStatType statType) const { return GetBaseStat(statType) + GetAddedStat(statType); }
    float GetGunScore() const;

    uint32_t GetEquippedAddOnID(GunAddOnSlotNumber slot) const;
    // Slot numbers start at 1, which leaves 0 free to mean that the add-on is on no slot.
    bool CheckAddOnEquipped(uint32_t addOnID) const { return GetEquippedAddOnSlotNumber(addOnID) != 0; }
    /// 1 to 3, or 0 when no slot holds the add-on.
    uint32_t GetEquippedAddOnSlotNumber(uint32_t addOnID) const;
    /// The largest number there is for a slot that never opens.
    uint32_t GetAddOnSlotUnLockLevel(GunAddOnSlotNumber slot) const;
    bool IsUnLockedSlot(GunAddOnSlotNumber slot) const;

    bool IsMaxLevel() const;
    // Also requires a level below the maximum, so surplus cards on a fully levelled gun give
    // false.
    bool EnoughCards() const;
    bool EnoughCardsAndMoney() const;

    ENGINE_RECORD(WAS_GunInfo, account_idx, gun_master_id, gun_level, gun_count, gun_max_count, gun_tier, gun_name,
                  gun_category, gun_company_master_id, gun_rarity_master_id, gun_addon_master_id1, gun_addon_master_id2,
                  gun_addon_master_id3, gun_stats, gun_bonus_stats, talent_bonus_stats, gun_addon_stats,
                  family_bonus_stats)

private:
    // Filled by the const method MasterGun, hence mutable, and left out of the ENGINE_RECORD list.
    // Copying a gun copies the cached row with it.
    mutable Shared<MasterGunInfo> masterData;
};

/// One owned add-on.
struct WAS_GunAddOn {
    uint64_t account_idx = 0;
    uint32_t gun_addon_master_id = 0;
    uint32_t gun_addon_level = 0;
    uint32_t gun_addon_max_level = 0;
    uint32_t gun_addon_count = 0;     ///< cards held
    uint32_t gun_addon_max_count = 0; ///< cards needed for the next level
    uint32_t gun_addon_status = 0;

    Shared<MasterGunAddOn> MasterData() const;
    std::string GetAddOnName() const;
    // A status of 1 means equipped; the gun that carries the add-on is not recorded here.
    bool IsEquipped() const { return gun_addon_status == 1; }

    // The limit comes with the record, so no master row is needed, unlike for a gun.
    bool IsMaxLevel() const { return gun_addon_level == gun_addon_max_level; }
    // With 10 of 10 cards the answer is true below the maximum level and false at it. Gold is not
    // considered.
    bool IsUpgradeable() const { return gun_addon_count >= gun_addon_max_count && !IsMaxLevel(); }
    bool EnoughCardsAndMoney() const;

    /// Negative when this one is listed first: by rarity, then upgradeable ones, then by level, then by id.
    int CompareAddOn(const WAS_GunAddOn& other) const;

    ENGINE_RECORD(WAS_GunAddOn, account_idx, gun_addon_master_id, gun_addon_level, gun_addon_max_level, gun_addon_count,
                  gun_addon_max_count, gun_addon_status)
};

// The number of tickets one account holds for one gun company.
struct GunCompanyTicketInfo {
    uint64_t account_idx = 0;
    uint32_t gun_company_master_id = 0;
    uint32_t gun_company_ticket_count = 0;

    ENGINE_RECORD(GunCompanyTicketInfo, account_idx, gun_company_master_id, gun_company_ticket_count)
};

// One account's friendship with one gun company: its level and the points beside their maximum.
struct GunCompanyFriendshipInfo {
    uint64_t account_idx = 0;
    uint32_t gun_company_master_id = 0;
    uint32_t gun_company_friendship = 0;
    uint32_t gun_company_friendship_level = 0;
    uint32_t gun_company_friendship_point = 0;
    uint32_t gun_company_friendship_max_point = 0;

    Shared<MasterGunCompany> Master() const;

    ENGINE_RECORD(GunCompanyFriendshipInfo, account_idx, gun_company_master_id, gun_company_friendship,
                  gun_company_friendship_level, gun_company_friendship_point, gun_company_friendship_max_point)
};

/// Cards of one gun won from a gacha.
struct WasObject_GachaGunInfo {
    uint32_t gun_master_id = 0;
    uint32_t count = 0;

    Shared<MasterGunInfo> Master() const;
    // Makes a reward of type GUN with this id and count, for code that handles rewards in general.
    Shared<BaseReward> ToBaseRewardInfo() const;

    ENGINE_RECORD(WasObject_GachaGunInfo, gun_master_id, count)
};

} // namespace MasterData
