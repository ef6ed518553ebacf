#pragma once

#include "data/battle/gun_info.h"
#include "data/battle/unit_prop_types.h"
#include "data/master/defs/defs_character.h"

// The records that say what each unit of a battle is. They are built when a battle opens.

ENGINE_ENUM(ConsumableItemActionType_new, NONE, USE_TYPE, THROW_TYPE, MAXCOUNT);
ENGINE_ENUM(ConsumableItemType_new, None, POTION, REPAIRKIT, STIMPACK, Grenade = 11, Acid, FlashBang, Molotov);

struct cUnitBaseInfo {
    virtual ~cUnitBaseInfo() = default;

    /// A record of the same kind that shares no part with this one.
    virtual Shared<cUnitBaseInfo> Clone() const;

    int32_t nUnitId = 0; ///< Given by the battle server.
    SkillInfos skills;
};

/// An item that is used up in battle.
struct cBattleItemInfo {
    Shared<cBattleItemInfo> Clone() const { return Make<cBattleItemInfo>(*this); }

    ConsumableItemActionType_new itemActionType = ConsumableItemActionType_new::NONE;
    ConsumableItemType_new itemType = ConsumableItemType_new::None;
    uint32_t itemLevel = 0;
    uint32_t MaxCount = 0;
};

/// One piece of a costume. Without an asset name the body's own look shows.
struct cAvataCostumeInfo {
    Shared<cAvataCostumeInfo> Clone() const { return Make<cAvataCostumeInfo>(*this); }

    DefsCostume::COSTUME_AVATA_TYPE costumeType = DefsCostume::COSTUME_AVATA_TYPE::NONE;
    std::string assetBundleName{};
    std::string assetName{};
};

struct cAvataHPInfo {
    Shared<cAvataHPInfo> Clone() const { return Make<cAvataHPInfo>(*this); }

    float maxHP = 0;
    float recoverHP = 0;
    float recoverRatio = 0;   ///< Health comes back only up to this share.
    float recoverStartHP = 0; ///< Despite its name, the seconds before it starts to.
};

/// The body of a shooter or a driver.
struct cShooterBaseInfo : cUnitBaseInfo {
    using Costumes = OrderedMap<DefsCostume::COSTUME_AVATA_TYPE, Shared<cAvataCostumeInfo>>;

    Shared<cUnitBaseInfo> Clone() const override;
    /// Sets the four time ratios back to 1.
    void Clear() { SitTimeRatio = StandTimeRatio = SwapTimeRatio = ReloadTimeRatio = 1; }

    uint32_t characterID = 0;
    uint32_t characterLevel = 0;
    std::string name;
    std::string characterAssetBundleName;
    std::string characterAssetName;
    float SitTimeRatio = 1;
    float StandTimeRatio = 1;
    float SwapTimeRatio = 1;
    float ReloadTimeRatio = 1;
    Shared<cShooterAIInfo> AIInfo;
    Shared<cAvataHPInfo> hpInfo;
    std::vector<Shared<cGunInfo>> gunInfos; ///< In slot order.
    Costumes costumeInfos;
};

struct cShooterInfo {
    Shared<cShooterInfo> Clone() const;

    Shared<cShooterBaseInfo> shooterBaseInfo;
    std::vector<Shared<cBattleItemInfo>> itemInfos{};
};

struct cDriverInfo {
    Shared<cDriverInfo> Clone() const;

    Shared<cShooterBaseInfo> shooterBaseInfo;
    float driverSkillCoolTime = 0;
    float driverShootDuration = 0;
};

/// How a car weaves about the road.
struct cCarStat {
    Shared<cCarStat> Clone() const { return Make<cCarStat>(*this); }
    void ClearData() { *this = {}; }

    float mobility = 0;
    float WaitTimeMin = 0; ///< Seconds between two weaves.
    float WaitTimeMax = 0;
    float Distance = 0;
};

struct cCarSkinInfo {
    Shared<cCarSkinInfo> Clone() const { return Make<cCarSkinInfo>(*this); }

    uint32_t ID = 0;
    uint32_t CarID_TCar_CarID = 0;
    std::string desc{};
    std::string assetBundleName{};
    std::string assetName{};
};

struct cCarInfo : cUnitBaseInfo {
    Shared<cUnitBaseInfo> Clone() const override;

    uint32_t ID = 0; ///< Of its master row, so one per car and level.
    uint32_t CarID = 0;
    std::string name;
    std::string localName;
    float MalfunctionPoint1 = 0; ///< The share of health at which the car first shows damage.
    float MalfunctionPoint2 = 0;
    uint32_t SoundIdx = 0;
    float maxHP = 0;
    Shared<cCarStat> stat = Make<cCarStat>();
    std::vector<Shared<cCarSkinInfo>> skinInfo; ///< The first is the model that is built.

protected:
    void _UnshareCarParts();
};

/// A thing to shoot at, such as a lock or a box.
struct cPropInfo : cUnitBaseInfo {
    Shared<cUnitBaseInfo> Clone() const override;

    ZANTO::UNIT_PROP_TYPE unitpPartType = ZANTO::UNIT_PROP_TYPE::NONE;
    float maxHP = 0;
};

/// A box that the gold truck carries.
struct cCarBoxInfo : cPropInfo {
    Shared<cUnitBaseInfo> Clone() const override;

    ZANTO::UNIT_BOX_SIZE_TYPE sizeType = ZANTO::UNIT_BOX_SIZE_TYPE::NONE;
};

/// The load of the gold truck.
struct cGoldTruckBox {
    Shared<cGoldTruckBox> Clone() const;

    std::string boxPositionSetName; ///< The template that says where the boxes stand.
    std::vector<Shared<cCarBoxInfo>> boxes;
};

struct cGoldTruck : cCarInfo {
    cGoldTruck() = default;
    /// Clones the car, and takes the lock and the load as they are.
    cGoldTruck(const cCarInfo& car, Shared<cPropInfo> lock, Shared<cGoldTruckBox> load);

    /// Unlike other parts, the lock and the load stay shared.
    Shared<cUnitBaseInfo> Clone() const override;

    Shared<cPropInfo> lockInfo;
    Shared<cGoldTruckBox> boxInfo;
};
