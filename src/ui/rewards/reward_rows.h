#pragma once

#include "core/prelude.h"
#include "data/master/defs/defs_reward.h"

#include <optional>

namespace engine {
class Texture;
}
namespace MasterData {
struct MasterRewardTable;
}

/// A reward's row in the tables and what it shows: its name and its icon, which a card and every reward screen share.
namespace RewardRows {

Shared<MasterData::MasterRewardTable> GetMasterRewardInfo(uint32_t type1, uint32_t type2);
inline Shared<MasterData::MasterRewardTable> GetMasterRewardInfo(DefsReward::RewardType type1, uint32_t type2)
{
    return GetMasterRewardInfo(static_cast<uint32_t>(type1), type2);
}
/// The default texture, and a logged error, for a reward of no known kind.
Shared<engine::Texture> GetRewardIconTexture(uint32_t type1, uint32_t type2);
/// Empty, and a logged error, for a reward of no known kind.
std::string GetRewardName(uint32_t type1, uint32_t type2);
/// The card that stands for an item of that kind whose own icon is not drawn.
std::optional<DefsReward::RewardSubType_CARD> CardOf(DefsReward::RewardType type);

} // namespace RewardRows
