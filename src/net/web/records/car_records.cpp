/*
 * Joins an owned car to its master rows to give its model, its stats and whether it can be
 * levelled up. Each row is fetched on first use and then kept in the record.
 */
#include "net/web/records/car_records.h"

#include "data/master/global_value.h"
#include "data/master/master_table.h"
#include "data/master/rows/cars.h"
#include "net/web/local_user_data.h"

namespace MasterData {

float WAS_CarStat::GetCarStat(CarStatType statType) const
{
    switch (statType) {
    case CarStatType::HP: return hp;
    case CarStatType::Armor: return armor;
    case CarStatType::Mobility: return mobility;
    }
    return -1;
}

Shared<MasterCarInfo> WAS_CarInfo::MasterCar() const
{
    // The row depends on the level as well as the id and is kept once found, so both must be set
    // before the first call. None is not kept, and the next call looks again.
    if (!masterCar)
        masterCar = MasterTable::Instance()->GetMasterCarInfo(car_master_id, car_level);
    return masterCar;
}

Shared<MasterCarSkinInfo> WAS_CarInfo::_Skin() const
{
    if (!skinInfo)
        skinInfo = MasterTable::Instance()->GetMasterCarSkinInfo(car_skin_master_id);
    return skinInfo;
}

std::string WAS_CarInfo::ModelAssetName() const
{
    return _Skin() ? _Skin()->Prefab : "";
}

std::string WAS_CarInfo::AssetBundleName() const
{
    return _Skin() ? _Skin()->Prefab_AsserBundleName : "";
}

float WAS_CarInfo::GetAddedStat(CarStatType statType) const
{
    return member_bonus_stats.GetCarStat(statType) + talent_bonus_stats.GetCarStat(statType) +
           family_bonus_stats.GetCarStat(statType);
}

float WAS_CarInfo::GetBaseStatForUI(CarStatType statType) const
{
    return GetBaseStat(statType) * MasterCarInfo::GetCarStatMultiplierForUI(statType);
}

float WAS_CarInfo::GetAddedStatForUI(CarStatType statType) const
{
    return GetAddedStat(statType) * MasterCarInfo::GetCarStatMultiplierForUI(statType);
}

bool WAS_CarInfo::IsLeveUpPossible() const
{
    // The row is tested first, since the next test reads it. With a maximum of 10, a car at 9
    // passes and one at 10 does not.
    return MasterCar() && LocalUserData::Instance()->user_level >= MasterCar()->UnlockUserLevel &&
           car_level < GlobalValue::Instance()->car_max_level;
}

bool WAS_CarInfo::CheckLevelUp() const
{
    // MasterCar() can be read here only because IsLeveUpPossible has found it.
    return IsLeveUpPossible() && LocalUserData::Instance()->IsEnoughGold(MasterCar()->LevelUpGold);
}

} // namespace MasterData
