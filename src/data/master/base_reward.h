#pragma once

#include "core/prelude.h"
#include "data/master/defs/defs_reward.h"

namespace MasterData {

struct WasObject_GachaGunInfo;
struct WasObject_GachaMemberInfo;

/// One reward: so many of such a thing.
struct BaseReward {
    BaseReward() = default;
    BaseReward(uint32_t type_1, uint32_t type_2, uint32_t rewardAmount)
        : type1(type_1), type2(type_2), amount(rewardAmount)
    {
    }
    BaseReward(DefsReward::RewardType rewardType, uint32_t subType, uint32_t rewardAmount)
        : BaseReward(static_cast<uint32_t>(rewardType), subType, rewardAmount)
    {
    }

    DefsReward::RewardType RewardType() const { return static_cast<DefsReward::RewardType>(type1); }
    /// Where it goes in a list of rewards, lowest first. Unknown kinds go last.
    uint32_t Order() const;
    /// Whether it gave the player something new. Ask once the profile holds the reward.
    bool IsFirstEarn() const;

    Shared<WasObject_GachaGunInfo> ToGachaGunInfo() const;
    Shared<WasObject_GachaMemberInfo> ToGachaMemberInfo() const;

    uint32_t type1 = 0; ///< A `DefsReward::RewardType`.
    uint32_t type2 = 0; ///< The id of the gun, member, box and so on; 0 where the type needs none.
    uint32_t amount = 0;

    ENGINE_RECORD(BaseReward, type1, type2, amount)

private:
    mutable std::optional<uint32_t> _order;
};

} // namespace MasterData
