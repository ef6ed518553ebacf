#pragma once

#include "data/master/defs/defs_character.h"
#include "net/web/records/record.h"

namespace MasterData {

struct MasterAcc;
struct MasterCharacterCostumeInfo;
struct MasterCharacterInfo;

struct WAS_CharacterStat {
    float hp = 0;
    float hp_regen = 0;
    float hp_regen_max_ratio = 0;
    float hp_regen_start_time = 0;
    float armor = 0;
    float reduce_cri_multiplier = 0;
    float reduce_head_multiplier = 0;

    /// -1 for a value that names no stat.
    float GetCharacterStat(CharacterStatType statType) const;

    ENGINE_RECORD(WAS_CharacterStat, hp, hp_regen, hp_regen_max_ratio, hp_regen_start_time, armor,
                  reduce_cri_multiplier, reduce_head_multiplier)
};

/// One owned character, shooter or driver.
struct WASObject_CharacterInfo {
    uint64_t account_idx = 0;
    uint32_t character_master_id = 0;
    uint32_t head_costume_master_id = 0;
    uint32_t body_costume_master_id = 0;
    uint32_t character_level = 0;
    uint32_t acc_master_id1 = 0;
    uint32_t acc_master_id2 = 0;
    uint32_t acc_master_id3 = 0;
    std::string character_type;
    WAS_CharacterStat character_stats;
    WAS_CharacterStat member_bonus_stats;
    WAS_CharacterStat talent_bonus_stats;
    WAS_CharacterStat family_bonus_stats;
    uint32_t character_skillId1 = 0;
    uint32_t character_skillId2 = 0;
    uint32_t character_skillId3 = 0;
    uint32_t character_skillId4 = 0;
    uint32_t character_skillId5 = 0;

    Shared<MasterCharacterInfo> Master() const;
    std::vector<PrepareAsset> GetLoadAssetKeyList(LoadedAssetType assetType) const;

    float GetBaseStat(CharacterStatType statType) const { return character_stats.GetCharacterStat(statType); }
    float GetAddedStat(CharacterStatType statType) const;
    float GetTotalStat(CharacterStatType statType) const { return GetBaseStat(statType) + GetAddedStat(statType); }
    float GetCharacterScore() const;

    bool IsLockedSlot(CharacterAccessorySlotNumber slotNum) const;
    uint32_t GetEquippedAccessory(CharacterAccessorySlotNumber slotNum) const;
    bool CheckAccessoryEquipped(uint32_t accID) const;
    CharacterAccessorySlotNumber GetEquippedSlot(uint32_t accID) const;

    bool IsLevelUpPossible() const;
    /// As `IsLevelUpPossible`, and the player has the gold.
    bool CheckLevelUp() const;

    ENGINE_RECORD(WASObject_CharacterInfo, account_idx, character_master_id, head_costume_master_id,
                  body_costume_master_id, character_level, acc_master_id1, acc_master_id2, acc_master_id3,
                  character_type, character_stats, member_bonus_stats, talent_bonus_stats, family_bonus_stats,
                  character_skillId1, character_skillId2, character_skillId3, character_skillId4, character_skillId5)

private:
    mutable Shared<MasterCharacterInfo> masterData;
};

/// A character at the wheel: its looks and stats, without accessories or skills. Its level stays 0, which
/// the master tables read as the highest.
struct DriverInfo : WASObject_CharacterInfo {
    explicit DriverInfo(const WASObject_CharacterInfo& character);
};

/// One owned accessory.
struct WAS_CharacterAcc {
    uint64_t account_idx = 0;
    uint32_t acc_master_id = 0;
    uint32_t acc_level = 0;
    uint32_t acc_max_level = 0;
    uint32_t acc_count = 0;     ///< cards held
    uint32_t acc_max_count = 0; ///< cards needed for the next level
    uint32_t acc_character_master_id = 0;
    uint32_t acc_rarity_master_id = 0;
    uint32_t acc_status = 0;

    Shared<MasterAcc> MasterData() const;
    bool IsEquipped() const { return acc_status == 1; }

    bool IsMaxLevel() const { return acc_level == acc_max_level; }
    bool IsUpgradeable() const { return acc_count >= acc_max_count && !IsMaxLevel(); }
    bool EnoughCardsAndMoney() const;

    /// Negative when this one is listed first: by rarity, then upgradeable ones, then by level, then by id.
    int CompareAccessory(const WAS_CharacterAcc& other) const;

    /// Asks the server to take it off its wearer, if it has one. `fc` runs on success.
    void UnEquipAccessory(Callback<> fc) const;
    /// Asks the server for the next level, if there is one. `fc` runs on success.
    void LevelUpAccessory(Callback<> fc) const;

    ENGINE_RECORD(WAS_CharacterAcc, account_idx, acc_master_id, acc_level, acc_max_level, acc_count, acc_max_count,
                  acc_character_master_id, acc_rarity_master_id, acc_status)
};

/// One owned costume.
struct CostumeInfo {
    uint64_t account_idx = 0;
    uint32_t costume_master_id = 0;
    uint32_t character_master_id = 0;
    uint32_t costume_category = 0;

    Shared<MasterCharacterCostumeInfo> Master() const;
    /// Whether the player's character is wearing it.
    bool IsEquipedGun() const;

    ENGINE_RECORD(CostumeInfo, account_idx, costume_master_id, character_master_id, costume_category)

private:
    mutable Shared<MasterCharacterCostumeInfo> masterData;
};

} // namespace MasterData
