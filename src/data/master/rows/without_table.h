#pragma once

#include "core/prelude.h"

// Row types that the data format knows but no table of the archive holds.
namespace MasterData {

struct MasterGunPromote {
    uint32_t GunID_TGun_ID = 0;
    uint32_t Level = 0;
    uint32_t PromoteMaterialGrade = 0;
    uint32_t PromoteMaterialCount = 0;
    uint32_t Gold = 0;

    ENGINE_RECORD(MasterGunPromote, GunID_TGun_ID, Level, PromoteMaterialGrade, PromoteMaterialCount, Gold)
};

struct MasterGunPromoteMaterial {
    uint32_t ID = 0;
    std::string Grade;

    ENGINE_RECORD(MasterGunPromoteMaterial, ID, Grade)
};

struct MasterJobDescInfo {
    int32_t JobDescriptionID = 0;
    int32_t JobNameID = 0;
    std::string Summary;
    std::string Detail;

    ENGINE_RECORD(MasterJobDescInfo, JobDescriptionID, JobNameID, Summary, Detail)
};

struct MasterTutorialInfo {
    int32_t ID = 0;
    std::string Name;
    std::string File;
    int32_t Group = 0;
    int32_t NextOpenGroup = 0;
    int32_t RewardID = 0;

    ENGINE_RECORD(MasterTutorialInfo, ID, Name, File, Group, NextOpenGroup, RewardID)
};

struct MasterShopProduct {
    uint32_t ID = 0;
    std::string ProductID_iOS;
    std::string AppleID;
    std::string ProductID_Android;

    ENGINE_RECORD(MasterShopProduct, ID, ProductID_iOS, AppleID, ProductID_Android)
};

} // namespace MasterData
