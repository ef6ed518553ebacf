#pragma once

#include "core/prelude.h"
#include "data/assets/prepare_asset.h"
#include "data/master/defs/defs_gun.h"

namespace MasterData {

/// A gun at one level.
struct MasterGunInfo {
    std::string GetLocalName() const;
    std::string GetLocalFireType() const;
    /// `Count` when the column names no value.
    ::GunCategory GunCategory() const;
    /// `Count` when the column names no value.
    ::GunReloadType GunReloadType() const;
    ::GunGrade GunGrade() const;
    float GetMainStat(GunMainStatType type) const;
    /// The attack score before any bonus. It grows geometrically with the level.
    float GetBaseGunScore() const;
    /// What a battle must load for this gun and its skill.
    std::vector<PrepareAsset> GetLoadAssetKeyList(LoadedAssetType assetType) const;

    uint32_t ID = 0;    ///< One per gun and level.
    uint32_t GunID = 0; ///< Shared by all levels of a gun.
    std::string Name;   ///< For designers; players see `LocalName`.
    std::string LocalName;
    std::string Category; ///< Names a `GunCategory`.
    uint32_t DamageType = 0;
    uint32_t Company_TGunCompany_ID = 0;
    uint32_t Rarity_TGunRarity_ID = 0;
    uint32_t UnlockLeague = 0;
    uint32_t Level = 0;
    float Damage = 0;    ///< Of one shot, all its pellets together.
    float Firerate = 0;  ///< Shots a minute.
    float Decrement = 0; ///< How fast the recoil settles.
    float Piercing = 0;
    float Accuracy = 0;
    float Stability = 0;
    float CriBulletOdds = 0;
    float CriOdds = 0;
    float CriMultiplier = 0;
    float HeadMultiplier = 0;
    float EngineMultiplier = 0;
    float CharMultiplier = 0;
    float CarMultiplier = 0;
    float DriverMultiplier = 0;
    float ReloadRatio = 0;
    float MagazineSize = 0;
    float SitTime = 0;
    float StandTime = 0;
    float SwapTime = 0;
    float MaxRecoilRadius = 0;
    float MaxSpreadRadius = 0;
    std::string Prefab_AssetBundleName;
    std::string Prefab;
    std::string Icon_AssetBundleName;
    std::string Icon;
    std::string ReloadType; ///< Names a `GunReloadType`.
    std::string FireActionPrefab_AssetBundleName;
    std::string FireActionPrefab;        ///< The template that carries the firing behaviour.
    std::string ScopePrefab;             ///< Empty: no scope.
    uint32_t ReloadFrame = 0;            ///< Thirtieths of a second.
    uint32_t BurstsCount = 0;            ///< Shots per pull of the trigger; 0 for automatic fire.
    uint32_t BulletAtOnce = 0;           ///< Pellets per shot.
    uint32_t UsageBulletCountAtOnce = 0; ///< Rounds that a shot takes from the magazine.
    uint32_t RecoilSpeed = 0;
    float MinIncrement = 0;
    float MaxIncrement = 0;
    uint32_t RecoilAngle = 0;
    uint32_t DetriggerDecrementBonus = 0;
    float CameraFollowingRatio = 0;
    float RecoilWeight = 0;
    float ZoomRatio = 0;
    float ZoomTime = 0;
    uint32_t DualGun = 0; ///< Not 0: one in each hand.
    uint32_t AnimationID = 0;
    uint32_t SkillID_TSkill_ID = 0;
    uint32_t FireAI_TGunAI_ID = 0;
    std::string SwapBTName_AssetBundleName;
    std::string SwapBTName;     ///< The behaviour tree that an AI takes up with this gun.
    float ChargingDuration = 0; ///< Above 0 for guns that charge before they fire.
    float RotationX = 0;        ///< From here to `DecrementPosition`: how a shot shakes the camera.
    float RotationZ = 0;
    float MovementX = 0;
    float MovementY = 0;
    float MovementZ = 0;
    float AmplitudeX = 0;
    float AmplitudeZ = 0;
    float DecrementRotation = 0;
    float DecrementPosition = 0;
    std::string Gun_Desc; ///< A text key.
    std::string Crosshair_AssetBundleName;
    std::string CrosshairPrefab;
    std::string FireType; ///< A text key, or empty.
    uint32_t GunForumID = 0;

    ENGINE_RECORD(MasterGunInfo, ID, GunID, Name, LocalName, Category, DamageType, Company_TGunCompany_ID,
                  Rarity_TGunRarity_ID, UnlockLeague, Level, Damage, Firerate, Decrement, Piercing, Accuracy, Stability,
                  CriBulletOdds, CriOdds, CriMultiplier, HeadMultiplier, EngineMultiplier, CharMultiplier,
                  CarMultiplier, DriverMultiplier, ReloadRatio, MagazineSize, SitTime, StandTime, SwapTime,
                  MaxRecoilRadius, MaxSpreadRadius, Prefab_AssetBundleName, Prefab, Icon_AssetBundleName, Icon,
                  ReloadType, FireActionPrefab_AssetBundleName, FireActionPrefab, ScopePrefab, ReloadFrame, BurstsCount,
                  BulletAtOnce, UsageBulletCountAtOnce, RecoilSpeed, MinIncrement, MaxIncrement, RecoilAngle,
                  DetriggerDecrementBonus, CameraFollowingRatio, RecoilWeight, ZoomRatio, ZoomTime, DualGun,
                  AnimationID, SkillID_TSkill_ID, FireAI_TGunAI_ID, SwapBTName_AssetBundleName, SwapBTName,
                  ChargingDuration, RotationX, RotationZ, MovementX, MovementY, MovementZ, AmplitudeX, AmplitudeZ,
                  DecrementRotation, DecrementPosition, Gun_Desc, Crosshair_AssetBundleName, CrosshairPrefab, FireType,
                  GunForumID)
};

/// The price of raising a gun from one level to the next. Legendary guns cost what Epic ones do.
struct MasterGunLevelInfo {
    uint32_t GetUpgradeGold(GunGrade gunGrade) const;
    uint32_t GetCardCount(GunGrade gunGrade) const;

    uint32_t GunLevel = 0;
    uint32_t CardsCommon = 0;
    uint32_t GoldCommon = 0;
    uint32_t CardsRare = 0;
    uint32_t GoldRare = 0;
    uint32_t CardsEpic = 0;
    uint32_t GoldEpic = 0;

    ENGINE_RECORD(MasterGunLevelInfo, GunLevel, CardsCommon, GoldCommon, CardsRare, GoldRare, CardsEpic, GoldEpic)
};

struct MasterGunRarity {
    GunGrade Grade() const;

    uint32_t ID = 0;
    std::string Rarity; ///< Names a `GunGrade`.
    uint32_t MaxLevel = 0;
    std::string Desc;

    ENGINE_RECORD(MasterGunRarity, ID, Rarity, MaxLevel, Desc)
};

struct MasterGunCompany {
    uint32_t ID = 0;
    std::string Name;
    std::string LocalName;
    std::string Desc;
    std::string IconName_RSprite;
    std::string IconNameSmall_RSprite;

    ENGINE_RECORD(MasterGunCompany, ID, Name, LocalName, Desc, IconName_RSprite, IconNameSmall_RSprite)
};

/// One level of friendship with a gun company, and the bonus it adds to that company's guns.
struct MasterGunCompanyFriendShip {
    uint32_t GunCompanyID_TGunCompany_ID = 0;
    uint32_t FriendshipLevel = 0;
    uint32_t NeedFriendshipPoint = 0; ///< The points that fill this level.
    std::string StatType;
    float StatBonus = 0;
    std::string Desc; ///< A text key; {0} is the bonus.
    std::string Icon_AssetBundleName;
    std::string Icon_Rsprite;
    std::string LevelSpriteName_RSprite;

    ENGINE_RECORD(MasterGunCompanyFriendShip, GunCompanyID_TGunCompany_ID, FriendshipLevel, NeedFriendshipPoint,
                  StatType, StatBonus, Desc, Icon_AssetBundleName, Icon_Rsprite, LevelSpriteName_RSprite)
};

/// The three tiers of a gun's skill.
struct MasterGunTier {
    uint32_t GunID = 0;
    uint32_t SkillID_Tier1 = 0;
    uint32_t UnlockLevel_Tier1 = 0;
    uint32_t SkillID_Tier2 = 0;
    uint32_t UnlockLevel_Tier2 = 0;
    uint32_t SkillID_Tier3 = 0;
    uint32_t UnlockLevel_Tier3 = 0;

    ENGINE_RECORD(MasterGunTier, GunID, SkillID_Tier1, UnlockLevel_Tier1, SkillID_Tier2, UnlockLevel_Tier2,
                  SkillID_Tier3, UnlockLevel_Tier3)
};

/// The scales of a gun's stat bars.
struct MasterGunStatsUI {
    struct MasterGunStatUIInfo {
        int32_t StatBarLimit = 0;
        float StatBarRatio = 0;
    };

    /// All zero for a stat that has no bar.
    MasterGunStatUIInfo Item(GunStatType type) const;

    uint32_t ID = 0;
    uint32_t GunID = 0;
    int32_t DamageBarLimit = 0;
    int32_t ArmorPierceLimit = 0;
    int32_t FirerateLimit = 0;
    int32_t DecrementLimit = 0;
    int32_t ReloadLimit = 0;
    int32_t MagazineLimit = 0;
    float DamageBarRatio = 0;
    float ArmorPierceRatio = 0;
    float FirerateRatio = 0;
    float DecrementRatio = 0;
    float ReloadRatio = 0;
    float MagazineRatio = 0;

    ENGINE_RECORD(MasterGunStatsUI, ID, GunID, DamageBarLimit, ArmorPierceLimit, FirerateLimit, DecrementLimit,
                  ReloadLimit, MagazineLimit, DamageBarRatio, ArmorPierceRatio, FirerateRatio, DecrementRatio,
                  ReloadRatio, MagazineRatio)
};

/// How an AI paces its fire with a gun.
struct MasterGunAIInfo {
    uint32_t ID = 0;
    std::string Desc;
    float FireTermSecMin = 0;
    float FireTermSecMax = 0;
    float FireSequentialMin = 0;
    float FireSequentialMax = 0;
    float CrouchFreMinRatio = 0;
    float CrouchFreMaxRatio = 0;
    float AggressiveMinRatio = 0;
    float AggressiveMaxRatio = 0;

    ENGINE_RECORD(MasterGunAIInfo, ID, Desc, FireTermSecMin, FireTermSecMax, FireSequentialMin, FireSequentialMax,
                  CrouchFreMinRatio, CrouchFreMaxRatio, AggressiveMinRatio, AggressiveMaxRatio)
};

} // namespace MasterData
