#pragma once

#include "core/prelude.h"
#include "data/master/base_reward.h"
#include "data/master/defs/defs_scenario.h"

namespace MasterData {

/// How a gun company presents itself as the sponsor of the day.
struct MasterSponsorCompany {
    uint32_t ID = 0;
    std::string Name; ///< A text key.
    std::string SponsorBattle_OpenPrefab;
    std::string SponsorInfoImage_RTexture;
    std::string SponsorInfoIcon_Rsprite;
    std::string SponsorInfoBackGround_Rsprite;
    std::string SponsorInfo_Name; ///< A text key.
    std::string SponsorInfo_Desc; ///< A text key.
    std::string SponsorInfo_Tip;  ///< A text key.
    std::string SponsorPage_Tip;  ///< A text key.

    ENGINE_RECORD(MasterSponsorCompany, ID, Name, SponsorBattle_OpenPrefab, SponsorInfoImage_RTexture,
                  SponsorInfoIcon_Rsprite, SponsorInfoBackGround_Rsprite, SponsorInfo_Name, SponsorInfo_Desc,
                  SponsorInfo_Tip, SponsorPage_Tip)
};

/// One challenge level on one day of the week.
struct MasterSponsorEvent {
    DefsSponsor::SponsorDayOfWeek Day() const;

    std::string DayOfWeek; ///< Names a `DefsSponsor::SponsorDayOfWeek`.
    uint32_t ChallengeID = 0;
    uint32_t GunCompanyID = 0;
    uint32_t UnlockUserLevel = 0;
    uint32_t AttScore = 0;
    uint32_t DefScore = 0;
    uint32_t BattleCount = 0;
    std::string Difficulty;
    uint32_t RewardID = 0;
    std::string BoxIcon;

    ENGINE_RECORD(MasterSponsorEvent, DayOfWeek, ChallengeID, GunCompanyID, UnlockUserLevel, AttScore, DefScore,
                  BattleCount, Difficulty, RewardID, BoxIcon)
};

struct MasterSponsorReward {
    /// Add-on cards, gun cards and gold, in that order, leaving out what the row does not grant.
    std::vector<BaseReward> GetRewardEnumerator() const;

    uint32_t ID = 0;
    uint32_t RewardGunCount = 0;
    uint32_t GunCommonMax = 0;
    uint32_t GunRareMax = 0;
    uint32_t GunEpicMax = 0;
    uint32_t RewardGunAddonCount = 0;
    uint32_t RewardGold = 0;

    ENGINE_RECORD(MasterSponsorReward, ID, RewardGunCount, GunCommonMax, GunRareMax, GunEpicMax, RewardGunAddonCount,
                  RewardGold)
};

} // namespace MasterData
