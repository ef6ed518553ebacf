/*
 * Classifies reward types and converts between reward types and box types.
 */
#include "data/master/defs/defs_reward.h"

namespace DefsReward {

using DefsBox::BoxType;
using enum RewardType;

bool IsCurrency(RewardType type)
{
    // The type named `CURRENCY` is not in this list, so it gives false.
    switch (type) {
    case DM:
    case GOLD:
    case GEM:
    case TALENT:
    case EXP:
    case STORY_BOX_STAR:
    case FAMILY_POINT:
    case FAMILY_EXP:
    case JOB_EXP: return true;
    default: return false;
    }
}

bool IsNormalTypeReward(RewardType type)
{
    // Excludes just these two, so `NONE` and `MEMEBER_GACHA_TICKET` count as normal.
    return type != GUN_GACHA_TICKET && type != REWARD_BOX;
}

bool IsCardTypeReward(RewardType type)
{
    return type == GUN || type == MEMBER || type == ACCESSORY || type == GUN_ADDON;
}

BoxType ChangeRewardTypeToBoxType(RewardType type)
{
    switch (type) {
    case PVP_BOX: return BoxType::PvpBox;
    case STORY_BOX: return BoxType::StoryBox;
    case SPONSOR_BOX: return BoxType::SponsorBox;
    default: return BoxType::None;
    }
}

RewardType ChangeBoxTypeToRewardType(BoxType type)
{
    // Undoes `ChangeRewardTypeToBoxType` for its three boxes. Star, gun and member boxes have no
    // case and give `NONE`.
    switch (type) {
    case BoxType::PvpBox: return PVP_BOX;
    case BoxType::StoryBox: return STORY_BOX;
    case BoxType::SponsorBox: return SPONSOR_BOX;
    default: return NONE;
    }
}

} // namespace DefsReward
