/*
 * Records of owned cars and skins. A car carries its stats in four parts, its own and three
 * bonuses, and finds its master rows itself through its ids. Its score and level checks build on
 * those rows.
 */
#pragma once

#include "data/master/defs/defs_character.h"
#include "net/web/records/record.h"

namespace MasterData {

struct MasterCarInfo;
struct MasterCarSkinInfo;

struct WAS_CarStat {
    float hp = 0;
    float armor = 0;
    float mobility = 0;

    /// -1 for a value that names no stat.
    float GetCarStat(CarStatType statType) const;

    ENGINE_RECORD(WAS_CarStat, hp, armor, mobility)
};

/// One owned car.
struct WAS_CarInfo {
    uint64_t account_idx = 0;
    uint32_t car_master_id = 0;
    uint32_t car_skin_master_id = 0;
    uint32_t car_level = 0;
    WAS_CarStat car_stats;
    WAS_CarStat member_bonus_stats;
    WAS_CarStat talent_bonus_stats;
    WAS_CarStat family_bonus_stats;

    Shared<MasterCarInfo> MasterCar() const;
    /// The model of the fitted skin, and the bundle that holds it.
    std::string ModelAssetName() const;
    std::string AssetBundleName() const;

    float GetBaseStat(CarStatType statType) const { return car_stats.GetCarStat(statType); }
    float GetAddedStat(CarStatType statType) const;
    // A base of 100 with bonuses of 5, 3 and 2 makes 110.
    float GetTotalStat(CarStatType statType) const { return GetBaseStat(statType) + GetAddedStat(statType); }
    float GetBaseStatForUI(CarStatType statType) const;
    float GetAddedStatForUI(CarStatType statType) const;
    // Starts from the master row's score, not from the stats held here.
    float GetCarScore() const;

    bool IsLeveUpPossible() const;
    /// As `IsLeveUpPossible`, and the player has the gold.
    bool CheckLevelUp() const;

    ENGINE_RECORD(WAS_CarInfo, account_idx, car_master_id, car_skin_master_id, car_level, car_stats, member_bonus_stats,
                  talent_bonus_stats, family_bonus_stats)

private:
    Shared<MasterCarSkinInfo> _Skin() const;

    // Filled by const methods on first use, hence mutable. They are looked up, not received, so
    // ENGINE_RECORD leaves them out.
    mutable Shared<MasterCarInfo> masterCar;
    mutable Shared<MasterCarSkinInfo> skinInfo;
};

// An owned skin. The one a car wears is the car_skin_master_id of its WAS_CarInfo.
struct WASObject_CarSkin {
    uint64_t account_idx = 0;
    uint32_t car_skin_master_id = 0;
    uint32_t car_master_id = 0;

    ENGINE_RECORD(WASObject_CarSkin, account_idx, car_skin_master_id, car_master_id)
};

} // namespace MasterData
