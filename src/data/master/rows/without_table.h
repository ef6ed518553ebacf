/*
 * Defines plain data records with no logic of their own. Numbers start at 0 and texts start empty,
 * so a record with columns left unset still holds defined values. Each struct names its fields a
 * second time in `ENGINE_RECORD`, in the order of declaration, so a field that is added, renamed
 * or removed has to change in both places.
 */
#pragma once

#include "core/prelude.h"

// Row types that the data format knows but no table of the archive holds.
namespace MasterData {

// Has no `ID` column of its own, unlike `MasterGunPromoteMaterial`; the gun's id and the level
// stand first instead.
struct MasterGunPromote {
    uint32_t GunID_TGun_ID = 0;
    uint32_t Level = 0;
    // A number, while `MasterGunPromoteMaterial::Grade` is text, so comparing the two needs a
    // conversion.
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
    // Signed, unlike the ids of the gun and shop records here; comparing it with one of those
    // mixes signedness.
    int32_t JobDescriptionID = 0;
    int32_t JobNameID = 0;
    std::string Summary;
    std::string Detail;

    ENGINE_RECORD(MasterJobDescInfo, JobDescriptionID, JobNameID, Summary, Detail)
};

// Carries group numbers where `MasterTutorialData` has a `NextID`, so the two types are not
// interchangeable.
struct MasterTutorialInfo {
    int32_t ID = 0;
    std::string Name;
    std::string File;
    int32_t Group = 0;
    int32_t NextOpenGroup = 0;
    int32_t RewardID = 0;

    ENGINE_RECORD(MasterTutorialInfo, ID, Name, File, Group, NextOpenGroup, RewardID)
};

// A single `ID` covers the product on both platforms, with the identifiers of each platform kept
// as text.
struct MasterShopProduct {
    uint32_t ID = 0;
    std::string ProductID_iOS;
    std::string AppleID;
    std::string ProductID_Android;

    ENGINE_RECORD(MasterShopProduct, ID, ProductID_iOS, AppleID, ProductID_Android)
};

/// The settings of one match against the computer's crew, as the tests of a battle write them.
struct MatchData {
    int32_t Match_ID = 0;
    int32_t Collection_Group = 0;
    std::string Game_Mode;
    int32_t Car_ID = 0;
    // Held as a double, as are the other fractional settings here and in `AIData`; handing one to
    // code that works in `float` narrows it.
    double CarHP = 0;
    double Armor = 0;
    int32_t Mobility = 0;
    int32_t Throw_Count = 0;
    int32_t Potion_Count = 0;
    double Grenade_Attack_Ratio = 0;
    int32_t Back_Runner = 0;
    int32_t Shooter_Exist = 0;
    int32_t Driver_AI_ID = 0;
    int32_t Shooter_AI_ID = 0;
    std::string PathName;
    int32_t Script_ID = 0;

    ENGINE_RECORD(MatchData, Match_ID, Collection_Group, Game_Mode, Car_ID, CarHP, Armor, Mobility, Throw_Count,
                  Potion_Count, Grenade_Attack_Ratio, Back_Runner, Shooter_Exist, Driver_AI_ID, Shooter_AI_ID, PathName,
                  Script_ID)
};

/// The character of one of the computer's crew members in such a match.
struct AIData {
    int32_t AI_ID = 0;
    int32_t Gun_ID = 0;
    int32_t Character_ID = 0;
    double Health = 0;
    double Health_Regen = 0;
    double RegenMax_Ratio = 0;
    double Gun_Attack_Ratio = 0;
    double Accuracy = 0;
    double Aggressive = 0;
    double Aim_Speed = 0;
    double Coolness = 0;
    double Neutrality = 0;

    ENGINE_RECORD(AIData, AI_ID, Gun_ID, Character_ID, Health, Health_Regen, RegenMax_Ratio, Gun_Attack_Ratio, Accuracy,
                  Aggressive, Aim_Speed, Coolness, Neutrality)
};

} // namespace MasterData
