/*
 * Prepares a car row for screens: its translated name, special skill, displayed stats and defence
 * score.
 */
#include "data/master/rows/cars.h"

#include "data/master/rows/columns.h"

namespace MasterData {

float MasterCarInfo::GetCarStatMultiplierForUI(CarStatType statType)
{
    constexpr float kPercent = 100;
    // Mobility is scaled up for display, so a column value of 0.25 is shown as 25; the other stats
    // keep their size.
    return statType == CarStatType::Mobility ? kPercent : 1;
}

std::string MasterCarInfo::GetCarName() const
{
    return Localize(LocalName);
}

std::vector<uint32_t> MasterCarInfo::GetSpecialSkillList() const
{
    return IdsThatAreSet({SkillID3});
}

float MasterCarInfo::GetCarStatForUI(CarStatType statType) const
{
    switch (statType) {
    case CarStatType::HP: return static_cast<float>(HP);
    case CarStatType::Armor: return static_cast<float>(Armor);
    case CarStatType::Mobility: return Mobility * GetCarStatMultiplierForUI(statType);
    // A stat without a case here reads as 0.
    default: return 0;
    }
}

float MasterCarInfo::GetCarScore() const
{
    return DefenceScore(Level, "CarMaxLv");
}

} // namespace MasterData
