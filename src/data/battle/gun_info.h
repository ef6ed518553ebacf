#pragma once

#include "data/battle/ai_info.h"
#include "data/battle/skill_info.h"
#include "data/master/defs/defs_gun.h"

ENGINE_ENUM(GunHandFireType, NONE, SingleFire, DualFire, MAX_COUNT);
ENGINE_ENUM(GunElementalType, None = -1, Normal, Acid, Fire, Water, MAX_COUNT);
ENGINE_ENUM(GunDamageType, None = -1, Normal, Strong, MAX_COUNT);
ENGINE_ENUM(GunPowerBulletType, None = -1, Normal, PowerBullet, MAX_COUNT);

/// Every number that tunes a gun, and the assets that make up its behaviour.
struct cGunStat {
    Shared<cGunStat> Clone() const { return Make<cGunStat>(*this); }

    float ReloadTimeSecond() const;
    /// Zeroes the numbers, but for neutral reload and zoom factors, the camera's shake and the charging time.
    void InitGunStat();
    /// Zeroes every number but the charging time: the starting point for added values.
    void ClearGunStat();

    // Damage.
    float damage = 0.4f;          ///< Of one shot.
    float damageOneBullet = 0.4f; ///< Of one pellet.
    float piercing = 0;
    float CriBulletOdds = 0; ///< The chance that a round is loaded as a critical one.
    float criOdds = 0;
    float criMultiplier = 0;
    float headMultiplier = 0;
    float engineMultiplier = 0;
    float charMultiplier = 0;
    float carMultiplier = 0;

    // Firing.
    float fireRate = 0.2f;      ///< Shots a minute.
    int32_t burstsCount = 0;    ///< Shots per pull of the trigger; 0 for automatic fire.
    float chargingDuration = 1; ///< Above 0 for guns that charge before they fire.
    int32_t bulletCountAtOnce = 1;
    int32_t usageBulletCountAtOnce = 1;
    float accuracy = 100;
    float maxSpreadRadius = 4;

    // Magazine.
    int32_t magazineSize = 30;
    int32_t infiniteMagazine = 0; ///< Above 0 it never runs dry.
    GunReloadType reloadType = GunReloadType::Change_Magazine;
    int32_t reloadFrame = 0; ///< Thirtieths of a second.
    float reloadRatio = 1;

    // Recoil, in pixels, seconds and degrees.
    float minIncrement = 20; ///< The kick of one shot.
    float maxIncrement = 40;
    float maxRecoilRadius = 4;
    float recoilAngle = 30;
    float recoilSpeed = 300;
    float recoilWeight = 10; ///< How much a kick grows with the offset already built up.
    float decrement = 20;    ///< How fast the aim returns.
    float detriggerDecrementBonus = 1.5f;
    float cameraFollowingRatio = 1;

    // How a shot shakes the camera.
    float amplitudeX = 10;
    float amplitudeZ = 10;
    float rotationX = 0.2f;
    float rotationZ = 0;
    float movementX = 0;
    float movementY = 0;
    float movementZ = -0.1f;
    float decrementRotation = 20;
    float decrementPosition = 0.5f;

    // Handling.
    float sitTime = 0.2f;
    float standTime = 0.2f;
    float swapTime = 0;
    float zoomRatio = 1; ///< Above 1 the gun can zoom.
    float zoomTime = 0.15f;
    int32_t AnimationID = 0;

    GunHandFireType gunHandType = GunHandFireType::SingleFire;
    GunCategory gunCategory = GunCategory::Pistol;
    GunElementalType gunElemental = GunElementalType::Normal;
    GunDamageType gunDamageType = GunDamageType::Normal;
    GunPowerBulletType gunPowerbullet = GunPowerBulletType::Normal;

    std::string gunActionTemplate_assetBundleName = "battle_gun";
    std::string gunActionTemplate = "BulletGun";
    std::string scopeTemplate = "DefaultScope"; ///< In the same bundle; empty for none.
    std::string crosshair_AssetBundleName = "battle_gun";
    std::string crosshairTemplate = "CrossHairs_Pistol";
};

/// One gun of a shooter, as a battle uses it.
struct cGunInfo {
    /// A clone leaves behind what only the lobby shows: icon, level, league, company and rarity.
    Shared<cGunInfo> Clone() const;

    std::string gunTemplate_assetBundleName;
    std::string gunTemplate;
    uint32_t ID = 0; ///< Of its master row, so one per gun and level.
    std::string category;
    std::string Icon;
    uint32_t Level = 0;
    uint32_t UnlockLeague = 0;
    uint32_t Company_TGunCompany_ID = 0;
    uint32_t Rarity_TGunRarity_ID = 0;
    GunSlot slot = GunSlot::Slot1;
    Shared<cGunStat> stat; ///< The live stats, once the gun is set up.
    SkillInfos skills;
    Shared<cGunAIInfo> gunAI = Make<cGunAIInfo>();
    std::string SwapBTName_AssetBundleName;
    std::string SwapBTName; ///< The behaviour tree that an AI takes up with this gun.
};
