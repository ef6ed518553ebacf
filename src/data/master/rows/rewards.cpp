/*
 * Turns the text keys and the UI type name of a reward row into display text and an enum value.
 */
#include "data/master/rows/rewards.h"

#include "data/master/rows/columns.h"

namespace MasterData {

std::string MasterRewardTable::GetRewardName() const
{
    const std::string name = Localize(Name_Local);
    // Replaces empty text, so the result is never empty.
    return name.empty() ? "No Name" : name;
}

std::string MasterRewardTable::GetRewardTypeName() const
{
    return Localize(Name_Reward_Type);
}

DefsReward::RewardUIType MasterRewardTable::RewardUI() const
{
    return EnumColumn<DefsReward::RewardUIType>(RewardUIType);
}

} // namespace MasterData
