#pragma once

#include "core/prelude.h"
#include "data/master/defs/defs_gun.h"

namespace MasterData {

struct MasterGunAddOnRarity;

/// A part that fits a slot of a gun, at one level. It improves up to three stats.
struct MasterGunAddOn {
    /// Tells add-ons apart by id alone.
    struct MasterGunAddOnClassifiedKey {
        uint32_t ID = 0;
        GunCategory Category = GunCategory::Pistol;

        bool operator==(const MasterGunAddOnClassifiedKey& other) const { return ID == other.ID; }
    };

    static std::string GetAddOnStatName(const std::string& statName);
    /// The sign is part of the stat's text, so only the size of the value is put in.
    static std::string GetAddOnStatValueString(const std::string& statName, float statValue);

    std::string GetAddOnName() const;
    uint32_t LevelUpGold() const;
    Shared<MasterGunAddOnRarity> MasterRarity() const;

    bool IsEmptyStat(GunAddOnStatNumber statNumber) const;
    std::string GetStatName(GunAddOnStatNumber statNumber) const;
    float GetStatValue(GunAddOnStatNumber statNumber) const;
    std::string GetStatValueString(GunAddOnStatNumber statNumber) const;
    uint32_t GetStatUnLockLevel(GunAddOnStatNumber statNumber) const;

    /// Negative when this one is listed first: rarest first, then lowest id.
    int CompareAddOn(const MasterGunAddOn& other) const;

    uint32_t ID = 0; ///< Shared by all levels of an add-on.
    std::string LocalName;
    uint32_t Level = 0;
    uint32_t Rarity_TGunAddonRarity_ID = 0;
    std::string Stat1; ///< Empty: no stat.
    float Value1 = 0;
    std::string Stat2;
    float Value2 = 0;
    std::string Stat3;
    float Value3 = 0;

    ENGINE_RECORD(MasterGunAddOn, ID, LocalName, Level, Rarity_TGunAddonRarity_ID, Stat1, Value1, Stat2, Value2, Stat3,
                  Value3)
};

/// The price of raising an add-on from one level to the next.
struct MasterGunAddOnLevel {
    uint32_t GetLevelUpPrice(uint32_t rarity) const;
    uint32_t GetAddonCount(uint32_t rarity) const;

    uint32_t Level = 0;
    uint32_t AddonsCommon = 0;
    uint32_t GoldCommon = 0;
    uint32_t AddonsRare = 0;
    uint32_t GoldRare = 0;
    uint32_t AddonsEpic = 0;
    uint32_t GoldEpic = 0;

    ENGINE_RECORD(MasterGunAddOnLevel, Level, AddonsCommon, GoldCommon, AddonsRare, GoldRare, AddonsEpic, GoldEpic)
};

struct MasterGunAddOnRarity {
    uint32_t GetStatUnlockLevel(GunAddOnStatNumber statNumber) const;
    std::string GetRarityName() const;

    uint32_t ID = 0;
    std::string Rarity;
    uint32_t MaxLevel = 0;
    uint32_t StatUnLockLevel1 = 0;
    uint32_t StatUnLockLevel2 = 0;
    uint32_t StatUnLockLevel3 = 0;

    ENGINE_RECORD(MasterGunAddOnRarity, ID, Rarity, MaxLevel, StatUnLockLevel1, StatUnLockLevel2, StatUnLockLevel3)
};

/// The gun levels at which a gun's add-on slots open.
struct MasterGunAddOnSlot {
    uint32_t GetUnlockLevel(GunAddOnSlotNumber slotNumber) const;

    uint32_t GunID_TGun_ID = 0;
    uint32_t Unlock_Slot1 = 0;
    uint32_t Unlock_Slot2 = 0;
    uint32_t Unlock_Slot3 = 0;

    ENGINE_RECORD(MasterGunAddOnSlot, GunID_TGun_ID, Unlock_Slot1, Unlock_Slot2, Unlock_Slot3)
};

} // namespace MasterData
