#pragma once

#include "data/master/base_reward.h"
#include "data/master/defs/defs_box.h"

/// One list of rewards for the gacha popup: out of a box of that kind and model, or as plain cards with box type None.
struct GachaPopupData {
    std::vector<MasterData::BaseReward> gachaRewards;
    DefsBox::BoxType gachaBoxType = DefsBox::BoxType::None;
    uint32_t gachaBoxIndex = 0;
};
