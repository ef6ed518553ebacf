#pragma once

#include "core/prelude.h"
#include "data/master/defs/defs_reward.h"

namespace engine {
class Texture;
}

namespace MasterData {

/// How one kind of reward is named, drawn and ordered.
struct MasterRewardTable {
    std::string GetRewardName() const;
    std::string GetRewardTypeName() const;
    DefsReward::RewardUIType RewardUI() const;
    Shared<engine::Texture> GetRewardIcon() const;

    uint32_t Type1 = 0;
    uint32_t Type2 = 0; ///< As `BaseReward::type2`.
    uint32_t Order = 0;
    std::string Desc;
    std::string Icon_Rtexture;
    uint32_t RewardGrade = 0; ///< From 1; picks the frame of the card.
    std::string RewardUIType; ///< Names a `DefsReward::RewardUIType`.
    std::string Name_Local;
    std::string Name_Reward_Type; ///< A text key.

    ENGINE_RECORD(MasterRewardTable, Type1, Type2, Order, Desc, Icon_Rtexture, RewardGrade, RewardUIType, Name_Local,
                  Name_Reward_Type)
};

struct MasterLoginRewardSchedule {
    uint32_t ID = 0;
    std::string Name;
    DateTime StartDate;
    DateTime EndDate;
    std::string TitleTextureAssetBundle;
    std::string TitleTexture;

    ENGINE_RECORD(MasterLoginRewardSchedule, ID, Name, StartDate, EndDate, TitleTextureAssetBundle, TitleTexture)
};

/// The gift of one day of a login schedule.
struct MasterLoginReward {
    uint32_t ScheduleID = 0;
    uint32_t Day = 0;
    uint32_t RewardType1 = 0;
    uint32_t RewardType2 = 0;
    uint32_t Amount = 0;

    ENGINE_RECORD(MasterLoginReward, ScheduleID, Day, RewardType1, RewardType2, Amount)
};

struct MasterMailCategory {
    uint32_t ID = 0;
    std::string Icon_Rsprite;

    ENGINE_RECORD(MasterMailCategory, ID, Icon_Rsprite)
};

/// What a draw of the shop may hold.
struct MasterGachaOption {
    uint32_t _TID_Shop_Gacha = 0;
    uint32_t Cards = 0;
    uint32_t CommonMax = 0;
    uint32_t RareMax = 0;
    uint32_t EpicMax = 0;

    ENGINE_RECORD(MasterGachaOption, _TID_Shop_Gacha, Cards, CommonMax, RareMax, EpicMax)
};

/// What a draw limited to one gun company may hold.
struct MasterGachaOptionCompany {
    uint32_t _TID_Shop_Gacha_Company = 0;
    uint32_t Cards = 0;
    uint32_t _TID_Gun_Company = 0;
    uint32_t CommonMax = 0;
    uint32_t RareMax = 0;
    uint32_t EpicMax = 0;

    ENGINE_RECORD(MasterGachaOptionCompany, _TID_Shop_Gacha_Company, Cards, _TID_Gun_Company, CommonMax, RareMax,
                  EpicMax)
};

} // namespace MasterData
