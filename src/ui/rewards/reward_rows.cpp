#include "ui/rewards/reward_rows.h"

#include "core/debug.h"
#include "data/assets/resource_manager.h"
#include "data/master/master_table.h"
#include "data/master/rows/rewards.h"
#include "engine/assets/asset.h"

using DefsReward::RewardType;

namespace RewardRows {

namespace {

constexpr std::string_view kInvalidReward = "Invalid reward type {0} {1}";

} // namespace

Shared<MasterData::MasterRewardTable> GetMasterRewardInfo(uint32_t type1, uint32_t type2)
{
    return MasterTable::Instance()->GetMasterRewardInfo(type1, type2);
}

Shared<engine::Texture> GetRewardIconTexture(uint32_t type1, uint32_t type2)
{
    const auto row = GetMasterRewardInfo(type1, type2);
    if (!row) {
        Debug::LogErrorFormat(kInvalidReward, type1, type2);
        return ResourceManager::Instance()->GetDefaultTexture();
    }
    // An item whose own icon is not drawn yet shows the card of its kind.
    const std::optional<DefsReward::RewardSubType_CARD> card = CardOf(static_cast<RewardType>(type1));
    // Only kinds that CardOf knows are checked; the others go straight to their own icon.
    if (card && !engine::Assets::FindEntry("Sprite", row->Icon_Rtexture)) {
        Debug::LogWarning(Format("No icon {0} for the reward {1} {2}", row->Icon_Rtexture, type1, type2));
        // The card's own icon is not checked in turn, so the fallback goes one step deep. Without
        // a card row, the item's own icon is still asked for below.
        if (const auto cardRow = GetMasterRewardInfo(RewardType::CARD, static_cast<uint32_t>(*card)))
            return cardRow->GetRewardIcon();
    }
    return row->GetRewardIcon();
}

std::optional<DefsReward::RewardSubType_CARD> CardOf(RewardType type)
{
    using DefsReward::RewardSubType_CARD;
    switch (type) {
    // Guns all share this one card, whatever their grade.
    case RewardType::GUN: return RewardSubType_CARD::CARD_Gun_Common;
    case RewardType::MEMBER: return RewardSubType_CARD::CARD_Member;
    case RewardType::ACCESSORY: return RewardSubType_CARD::CARD_Characrer_Accessory;
    case RewardType::GUN_ADDON: return RewardSubType_CARD::CARD_Gun_Addon;
    default: return std::nullopt;
    }
}

std::string GetRewardName(uint32_t type1, uint32_t type2)
{
    if (const auto row = GetMasterRewardInfo(type1, type2))
        return row->GetRewardName();
    Debug::LogErrorFormat(kInvalidReward, type1, type2);
    return {};
}

} // namespace RewardRows
