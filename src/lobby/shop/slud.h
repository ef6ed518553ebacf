#pragma once

#include "core/prelude.h"
#include "data/master/defs/defs_reward.h"

#include <optional>

namespace MasterData {
struct BaseReward;
}

/// The "new" marks: for each kind of item, the ids the player has won and not looked at yet, kept in the game data.
/// An id may be marked more than once, and each removal takes one mark away.
class SLUD {
public:
    using RewardType = DefsReward::RewardType;
    using Ids = std::vector<uint32_t>;

    static void SaveNewRewardData(const Ids& datas, RewardType rewardType);
    /// Marks what the rewards gave for the first time, and tells the screens of each kind that has new marks.
    static void SaveNewRewardData(const std::vector<Shared<MasterData::BaseReward>>& rewards);

    /// None for a kind without marks, or when nothing was ever marked.
    static std::optional<Ids> LoadSavedNewRewardData(RewardType rewardType);
    /// Removes one mark of the id; false when it had none.
    static bool CheckSavedNewDataAndRemove(RewardType rewardType, uint32_t rewardID);
    /// With id 0, whether anything of that kind is marked.
    static bool IsSavedNewRewardData(RewardType rewardType, uint32_t rewardID);
    /// `removed` runs only when a mark was there to remove.
    static void RemoveSavedNewGunData(uint32_t gunID, Callback<> removed = {});
};
