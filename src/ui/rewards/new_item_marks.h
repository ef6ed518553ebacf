#pragma once

#include "data/master/base_reward.h"

/// The "new" marks of items that a reward gave for the first time, kept in a file per kind of item until the
/// player has looked at the item. Reward flows add marks; collection screens read and remove them.
class SLUD {
public:
    using Ids = std::vector<uint32_t>;

    /// Appends the ids to the marks of that kind. Kinds without marks are refused with a log line.
    static void SaveNewRewardData(const Ids& datas, DefsReward::RewardType rewardType);
    /// Marks the items that these rewards gave for the first time, and tells the screens that show them.
    static void SaveNewRewardData(const std::vector<MasterData::BaseReward>& rewards);
    /// The marks of a kind, in the order they were added; nothing when there are none.
    static std::optional<Ids> LoadSavedNewRewardData(DefsReward::RewardType rewardType);
    /// Removes one mark of the id, and says whether there was one.
    static bool CheckSavedNewDataAndRemove(DefsReward::RewardType rewardType, uint32_t rewardID);
    /// With id 0, whether any item of the kind is marked.
    static bool IsSavedNewRewardData(DefsReward::RewardType rewardType, uint32_t rewardID);
    /// Whether a marked skin is owned, on a car that is owned.
    static bool IsSavedNewCarSkin();
    /// Whether a marked costume is owned, for a character that is owned.
    static bool IsSavedNewCostume();
    static void RemoveSavedNewGunData(uint32_t gunID, Callback<> removedCallBack = {});

    /// The file of a kind's marks; empty for kinds that have none.
    static std::string FileNameOf(DefsReward::RewardType rewardType);
};
