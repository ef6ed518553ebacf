#pragma once

#include "core/prelude.h"
#include "data/assets/prepare_asset.h"
#include "data/master/defs/defs_character.h"

namespace MasterData {

/// A shooter or driver at one level.
struct MasterCharacterInfo {
    std::string Local_Name() const;
    std::string Local_Desc() const;
    ::CharacterType CharacterType() const;
    std::vector<uint32_t> GetSpecialSkillList() const;
    float GetCharacterStat(CharacterStatType statType) const;
    /// The defence score before any bonus.
    float GetCharacterScore() const;
    /// What a battle must load for this character: model, guns, skills and AI.
    std::vector<PrepareAsset> GetLoadAssetKeyList(LoadedAssetType assetType) const;

    uint32_t ID = 0;          ///< One per character and level.
    uint32_t CharacterID = 0; ///< Shared by all levels of a character.
    std::string Name;         ///< A text key.
    std::string Description;  ///< A text key.
    std::string AssetBundle;
    std::string Prefab;
    std::string Type;  ///< Names a `CharacterType`.
    uint32_t AIID = 0; ///< A row of the AI pool.
    uint32_t Level = 0;
    uint32_t UnlockUserLevel = 0; ///< The player level needed to raise it further.
    uint32_t LevelUpGold = 0;
    uint32_t HP = 0;
    uint32_t HPRegen = 0;
    uint32_t Armor = 0;
    float HPRegenMaxRatio = 0; ///< Health comes back only up to this share.
    float HPRegenStartTime = 0;
    float SitTimeRatio = 0;
    float StandTimeRatio = 0;
    float SwapTimeRatio = 0;
    float ReloadTimeRatio = 0;
    uint32_t HeadCostumeID = 0;
    uint32_t BodyCostumeID = 0;
    uint32_t HPBar = 0;
    uint32_t HPRegenBar = 0;
    uint32_t GunID1 = 0; ///< Row ids, for characters that bring their own guns.
    uint32_t GunID2 = 0;
    uint32_t SkillID1 = 0;
    uint32_t SkillID2 = 0;
    uint32_t SkillID3 = 0; ///< The special skill.
    uint32_t SkillID4 = 0;
    uint32_t SkillID5 = 0;
    float DriverCooltime = 0;
    float DriverShootDuration = 0;

    ENGINE_RECORD(MasterCharacterInfo, ID, CharacterID, Name, Description, AssetBundle, Prefab, Type, AIID, Level,
                  UnlockUserLevel, LevelUpGold, HP, HPRegen, Armor, HPRegenMaxRatio, HPRegenStartTime, SitTimeRatio,
                  StandTimeRatio, SwapTimeRatio, ReloadTimeRatio, HeadCostumeID, BodyCostumeID, HPBar, HPRegenBar,
                  GunID1, GunID2, SkillID1, SkillID2, SkillID3, SkillID4, SkillID5, DriverCooltime, DriverShootDuration)
};

/// Something a character wears on the head or the body.
struct MasterCharacterCostumeInfo {
    DefsCostume::COSTUME_AVATA_TYPE CostumeType() const;

    uint32_t ID = 0;
    uint32_t CharacterID_TCharacter_CharacterID = 0;
    std::string Category; ///< Names a `DefsCostume::COSTUME_AVATA_TYPE`.
    std::string Color;
    std::string AssetBundle;
    std::string Prefab;
    std::string Icon_AssetBundleName;
    std::string Icon;
    std::string Name;        ///< A text key.
    std::string Description; ///< A text key.

    ENGINE_RECORD(MasterCharacterCostumeInfo, ID, CharacterID_TCharacter_CharacterID, Category, Color, AssetBundle,
                  Prefab, Icon_AssetBundleName, Icon, Name, Description)
};

/// A character's picture on the page shown while a battle loads.
struct MasterCharacterPortrait {
    uint32_t ID = 0;
    std::string AssetBundleName;
    std::string TextureName;

    ENGINE_RECORD(MasterCharacterPortrait, ID, AssetBundleName, TextureName)
};

struct MasterDriver {
    uint32_t ID = 0;
    std::string Name;
    std::string Description;
    std::string Prefab;
    uint32_t DriverCooltime = 0;
    uint32_t DriverShootDuration = 0;
    uint32_t HPBar = 0;
    uint32_t HPRegenBar = 0;

    ENGINE_RECORD(MasterDriver, ID, Name, Description, Prefab, DriverCooltime, DriverShootDuration, HPBar, HPRegenBar)
};

/// An emote that a character can show in battle.
struct MasterEmoji {
    uint32_t ID = 0;
    uint32_t CharacterID = 0;
    std::string Icon_AssetBundleName;
    std::string Icon_Rtexture;
    std::string Prefab_AssetBundleName;
    std::string Prefab;

    ENGINE_RECORD(MasterEmoji, ID, CharacterID, Icon_AssetBundleName, Icon_Rtexture, Prefab_AssetBundleName, Prefab)
};

} // namespace MasterData
