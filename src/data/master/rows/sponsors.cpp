/*
 * Converts raw sponsor columns into typed values: the weekday text into an enum and the reward
 * counts into `BaseReward` entries.
 */
#include "data/master/rows/sponsors.h"

#include "data/master/rows/columns.h"

namespace MasterData {

DefsSponsor::SponsorDayOfWeek MasterSponsorEvent::Day() const
{
    return EnumColumn(DayOfWeek, DefsSponsor::SponsorDayOfWeek::_Count);
}

std::vector<BaseReward> MasterSponsorReward::GetRewardEnumerator() const
{
    using DefsReward::RewardType;
    using enum DefsReward::RewardSubType_CARD;
    std::vector<BaseReward> rewards = {
        {RewardType::CARD, static_cast<uint32_t>(CARD_Gun_Addon), RewardGunAddonCount},
        {RewardType::CARD, static_cast<uint32_t>(CARD_Gun_Common), RewardGunCount},
        {RewardType::GOLD, 0, RewardGold},
    };
    // A row with 0 add-ons, 2 guns and 500 gold keeps only the last two entries.
    std::erase_if(rewards, [](const BaseReward& reward) { return reward.amount == 0; });
    return rewards;
}

} // namespace MasterData
