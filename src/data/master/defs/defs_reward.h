#pragma once

#include "core/prelude.h"
#include "data/master/defs/defs_box.h"

/// The kinds of thing the game hands out.
namespace DefsReward {

/// DM is dirty money, GOLD the everyday currency and GEM the premium one.
ENGINE_ENUM(RewardType, NONE = 0, DM = 1, GOLD = 2, GEM = 3, CURRENCY = 4, WILD_CARD = 5, GUN_GACHA_TICKET = 6,
            MEMEBER_GACHA_TICKET = 7, TALENT = 8, REWARD_BOX = 9, GUN = 10, MEMBER = 11, CAR = 12, CAR_SKIN = 13,
            COSTUME = 14, CHARACTER = 15, EXP = 16, BINGO_CARD = 17, ACCESSORY = 19, GUN_ADDON = 20, PVP_BOX = 21,
            STORY_BOX_STAR = 22, FAMILY_POINT = 23, FAMILY_EXP = 24, JOB_EXP = 25, CARD = 26, STORY_BOX = 27,
            SPONSOR_BOX = 28, MEMBER_COLLECTION = 1000);

/// The kind of card a reward is shown on.
ENGINE_ENUM(RewardUIType, None, Common, WildCard, StoryBox, PvpBox, SponsorBox, StarBox, GunBox, MemberBox);

ENGINE_ENUM(RewardSubType_CURRENCY, USD = 1, KRW, CNY, JPY);
ENGINE_ENUM(RewardSubType_CARD, CARD_Gun_Common = 1, CARD_Gun_Rare, CARD_Gun_Epic, CARD_Member, CARD_Gun_Addon,
            CARD_Characrer_Accessory);

/// Whether the reward only adds to a counter of the profile.
bool IsCurrency(RewardType type);
bool IsNormalTypeReward(RewardType type);
/// Whether copies of the reward are collected to level it up.
bool IsCardTypeReward(RewardType type);

DefsBox::BoxType ChangeRewardTypeToBoxType(RewardType type);
RewardType ChangeBoxTypeToRewardType(DefsBox::BoxType type);

} // namespace DefsReward
