#pragma once

#include "core/prelude.h"
#include "data/assets/prepare_asset.h"
#include "data/master/defs/defs_character.h"

namespace MasterData {

struct WAS_CarInfo;

/// A car at one level.
struct MasterCarInfo {
    static float GetCarStatMultiplierForUI(CarStatType statType);

    std::string GetCarName() const;
    std::vector<uint32_t> GetSpecialSkillList() const;
    float GetCarStatForUI(CarStatType statType) const;
    /// The defence score before any bonus.
    float GetCarScore() const;
    /// An owned-car record that stands in for this car.
    Shared<WAS_CarInfo> GetDummy() const;
    /// What a battle must load for this car: the model of its default skin.
    std::vector<PrepareAsset> GetLoadAssetKeyList(LoadedAssetType assetType) const;

    uint32_t ID = 0;    ///< One per car and level.
    uint32_t CarID = 0; ///< Shared by all levels of a car.
    std::string Name;   ///< For designers; players see `LocalName`.
    std::string LocalName;
    uint32_t DefaultSkin_TCarSkin_ID = 0;
    uint32_t Level = 0;
    uint32_t UnlockUserLevel = 0; ///< The player level needed to raise it further.
    uint32_t LevelUpGold = 0;
    uint32_t HP = 0;
    uint32_t Armor = 0;
    float Mobility = 0;
    float WaitTimeMin = 0; ///< Seconds between two weaves.
    float WaitTimeMax = 0;
    float Distance = 0;          ///< How far a weave goes.
    float MalfunctionPoint1 = 0; ///< The share of health at which the car first shows damage.
    float MalfunctionPoint2 = 0;
    uint32_t SoundIdx = 0;
    uint32_t SkillID1 = 0;
    uint32_t SkillID2 = 0;
    uint32_t SkillID3 = 0; ///< The special skill.

    ENGINE_RECORD(MasterCarInfo, ID, CarID, Name, LocalName, DefaultSkin_TCarSkin_ID, Level, UnlockUserLevel,
                  LevelUpGold, HP, Armor, Mobility, WaitTimeMin, WaitTimeMax, Distance, MalfunctionPoint1,
                  MalfunctionPoint2, SoundIdx, SkillID1, SkillID2, SkillID3)
};

/// One paint job of a car. Each is a model of its own.
struct MasterCarSkinInfo {
    uint32_t ID = 0;
    std::string Name;
    uint32_t CarID_TCar_CarID = 0;
    std::string Desc;
    std::string Prefab_AsserBundleName;
    std::string Prefab;
    std::string Icon_AssetBundleName;
    std::string Icon_Rtexture;
    std::string DisableIcon_Rtexture;

    ENGINE_RECORD(MasterCarSkinInfo, ID, Name, CarID_TCar_CarID, Desc, Prefab_AsserBundleName, Prefab,
                  Icon_AssetBundleName, Icon_Rtexture, DisableIcon_Rtexture)
};

} // namespace MasterData
