#pragma once

#include "core/prelude.h"
#include "data/master/defs/defs_character.h"

namespace MasterData {

struct MasterAccRarity;

/// A character's accessory at one level. Of its six effect columns the first three are status effects and the
/// rest stat effects; screens number the effects in the order in which they unlock.
struct MasterAcc {
    struct AccessoryStatIndex {
        uint32_t index = 0; ///< The effect's column, 1 to 6.
        uint32_t unlockLevel = 0;
    };

    /// Tells accessories apart by id alone; the character rides along for screens to filter by.
    struct MasterAccClassifiedKey {
        uint32_t ID = 0;
        uint32_t CharacterCategory = 0;

        bool operator==(const MasterAccClassifiedKey& other) const { return ID == other.ID; }
    };

    std::string GetAccessoryName() const;
    /// Says whose accessory this is.
    std::string GetPrivateCharacterName() const;
    uint32_t LevelUpGold() const;
    Shared<MasterAccRarity> MasterRarity() const;

    /// The n-th effect to unlock. Effects that unlock together keep their column order.
    std::optional<AccessoryStatIndex> GetSkillIndex(CharacterAccessorySkillNumber skillNumber) const;
    std::string GetEffectName(CharacterAccessorySkillNumber skillNumber) const;
    std::string GetEffectDesc(CharacterAccessorySkillNumber skillNumber) const;
    /// Whether there is no such effect, or this level has not unlocked it yet.
    bool IsEmptyStat(CharacterAccessorySkillNumber skillNumber) const;

    /// Negative when this one is listed first: rarest first, then lowest id.
    int CompareAccessory(const MasterAcc& other) const;

    uint32_t ID = 0; ///< Shared by all levels of an accessory.
    std::string LocalName;
    std::string LocalDesc;
    uint32_t Level = 0;
    uint32_t CharacterID_TCharacter_CharacterID = 0;
    uint32_t Rarity_TAccRarity_ID = 0;
    std::string Icon;
    uint32_t UnlockLevel_1 = 0; ///< 0: no effect in this column.
    uint32_t StatusEffectID_1 = 0;
    uint32_t UnlockLevel_2 = 0;
    uint32_t StatusEffectID_2 = 0;
    uint32_t UnlockLevel_3 = 0;
    uint32_t StatusEffectID_3 = 0;
    uint32_t UnlockLevel_4 = 0;
    uint32_t StatEffectID_1 = 0;
    uint32_t UnlockLevel_5 = 0;
    uint32_t StatEffectID_2 = 0;
    uint32_t UnlockLevel_6 = 0;
    uint32_t StatEffectID_3 = 0;

    ENGINE_RECORD(MasterAcc, ID, LocalName, LocalDesc, Level, CharacterID_TCharacter_CharacterID, Rarity_TAccRarity_ID,
                  Icon, UnlockLevel_1, StatusEffectID_1, UnlockLevel_2, StatusEffectID_2, UnlockLevel_3,
                  StatusEffectID_3, UnlockLevel_4, StatEffectID_1, UnlockLevel_5, StatEffectID_2, UnlockLevel_6,
                  StatEffectID_3)

private:
    uint32_t _GetEffectID(const AccessoryStatIndex& effect) const;
    std::string _GetStatName(const AccessoryStatIndex& effect) const;
    std::string _GetStatDesc(const AccessoryStatIndex& effect) const;
};

/// A flat change to a stat, granted by an accessory.
struct MasterAccEffect {
    std::string GetAccEffectName() const;
    std::string GetAccEffectDesc() const;

    uint32_t ID = 0;
    std::string Name; ///< A text key.
    std::string Desc; ///< With "_" and `StatEnum` added, a text key.
    uint32_t StatEnum = 0;
    float Value = 0;
    std::string Target;

    ENGINE_RECORD(MasterAccEffect, ID, Name, Desc, StatEnum, Value, Target)

private:
    std::string _GetTargetName() const;
};

/// The price of raising an accessory from one level to the next.
struct MasterAccLevel {
    uint32_t GetLevelUpPrice(uint32_t rare) const;
    uint32_t GetAccCount(uint32_t rare) const;

    uint32_t Level = 0;
    uint32_t AccCommon = 0;
    uint32_t GoldCommon = 0;
    uint32_t AccRare = 0;
    uint32_t GoldRare = 0;
    uint32_t AccEpic = 0;
    uint32_t GoldEpic = 0;

    ENGINE_RECORD(MasterAccLevel, Level, AccCommon, GoldCommon, AccRare, GoldRare, AccEpic, GoldEpic)
};

struct MasterAccRarity {
    uint32_t GetSkillUnlockLevel(CharacterAccessorySkillNumber skillNumber) const;
    std::string GetRarityName() const;

    uint32_t ID = 0;
    std::string Rarity;
    uint32_t MaxLevel = 0;
    uint32_t SkillUnLockLevel1 = 0;
    uint32_t SkillUnLockLevel2 = 0;
    uint32_t SkillUnLockLevel3 = 0;

    ENGINE_RECORD(MasterAccRarity, ID, Rarity, MaxLevel, SkillUnLockLevel1, SkillUnLockLevel2, SkillUnLockLevel3)
};

/// The character levels at which a character's accessory slots open.
struct MasterAccSlot {
    uint32_t GetUnlockLevel(CharacterAccessorySlotNumber slotNumber) const;

    uint32_t CharacterID_TCharacter_CharacterID = 0;
    uint32_t Unlock_Slot1 = 0;
    uint32_t Unlock_Slot2 = 0;
    uint32_t Unlock_Slot3 = 0;

    ENGINE_RECORD(MasterAccSlot, CharacterID_TCharacter_CharacterID, Unlock_Slot1, Unlock_Slot2, Unlock_Slot3)
};

} // namespace MasterData

template <>
struct std::hash<MasterData::MasterAcc::MasterAccClassifiedKey> {
    size_t operator()(const MasterData::MasterAcc::MasterAccClassifiedKey& key) const noexcept { return key.ID; }
};
