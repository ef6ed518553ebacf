#pragma once

#include "core/prelude.h"
#include "data/master/defs/defs_league.h"

namespace MasterData {

/// One rung of the ladder. Ids are consecutive, from the lowest league up.
struct MasterLeagueInfo {
    std::string LocalLeagueName() const;
    std::string LocalLeagueNameNoColor() const;
    std::string LocalLeagueGradeName() const;
    DefsLeague::LeagueGrade Grade() const;

    uint32_t ID = 0;
    std::string League;            ///< Names a `DefsLeague::LeagueGrade`.
    std::string LeagueName;        ///< A text key.
    std::string LeagueNameNoColor; ///< A text key.
    std::string Icon;
    std::string DynamicIcon_AssetBundleName;
    std::string DynamicIcon; ///< The template of the animated mark.
    std::string LeagueMark;
    std::string LeagueBox;
    uint32_t RelegateFame = 0; ///< Below this the player drops a league.
    uint32_t StartFame = 0;
    uint32_t PromoteFame = 0;
    uint32_t RewardUserExp = 0;
    uint32_t RewardDM = 0;
    uint32_t SeasonRewardGem = 0;
    std::string TrophyIcon_Rsprite;
    std::string LeagueColor; ///< As "#RRGGBB".
    uint32_t LeagueRewardType1 = 0;
    uint32_t LeagueRewardType2 = 0;
    uint32_t LeagueRewardAmount = 0;

    ENGINE_RECORD(MasterLeagueInfo, ID, League, LeagueName, LeagueNameNoColor, Icon, DynamicIcon_AssetBundleName,
                  DynamicIcon, LeagueMark, LeagueBox, RelegateFame, StartFame, PromoteFame, RewardUserExp, RewardDM,
                  SeasonRewardGem, TrophyIcon_Rsprite, LeagueColor, LeagueRewardType1, LeagueRewardType2,
                  LeagueRewardAmount)
};

/// Words for the names of ranking groups, each of which takes its three words from three rows.
struct MasterLeagueGroupName {
    uint32_t ID = 0;
    std::string Prefix;  ///< A text key.
    std::string Color;   ///< A text key.
    std::string Postfix; ///< A text key.

    ENGINE_RECORD(MasterLeagueGroupName, ID, Prefix, Color, Postfix)
};

/// A box won in a league battle, which opens after a wait.
struct MasterLeaguePvPBox {
    std::string GetBoxName() const;
    /// Which of the box models shows it, from 0.
    uint32_t PvPBoxIndex() const;

    uint32_t ID = 0;
    uint32_t LeagueID = 0;
    uint32_t Grade = 0;
    int32_t Cooltime = 0; ///< Seconds.
    uint32_t RewardGem = 0;
    uint32_t RewardExp = 0;
    uint32_t RewardGunCount = 0;
    uint32_t GachaPoolID = 0;
    uint32_t GachaRarityControlID = 0;
    uint32_t CommonMax = 0;
    uint32_t RareMax = 0;
    uint32_t EpicMax = 0;
    uint32_t GuaranteeRareGunCount = 0;
    uint32_t GuaranteeEpicGunCount = 0;
    uint32_t RewardGunAddonCount = 0;
    uint32_t PriceType = 0;
    uint32_t Price = 0;

    ENGINE_RECORD(MasterLeaguePvPBox, ID, LeagueID, Grade, Cooltime, RewardGem, RewardExp, RewardGunCount, GachaPoolID,
                  GachaRarityControlID, CommonMax, RareMax, EpicMax, GuaranteeRareGunCount, GuaranteeEpicGunCount,
                  RewardGunAddonCount, PriceType, Price)
};

struct MasterLeaguePvPMission {
    uint32_t ID = 0;
    uint32_t LeagueID = 0;
    uint32_t ConditionID = 0;
    uint32_t Value = 0;
    uint32_t RewardType1 = 0;
    uint32_t RewardType2 = 0;
    uint32_t RewardAmount = 0;

    ENGINE_RECORD(MasterLeaguePvPMission, ID, LeagueID, ConditionID, Value, RewardType1, RewardType2, RewardAmount)
};

struct MasterLeaguePvPMissionCondition {
    /// The company, kind of gun, gun or skill that the mission asks for.
    std::string LocalConditionName() const;
    std::string LocalMissionName() const;

    uint32_t ID = 0;
    std::string Note;
    std::string LocalName;
    std::string LocalDesc;
    uint32_t Mission = 0;
    uint32_t Condition1 = 0; ///< A `DefsBattleMission::BattleMissionCondition1`.
    std::string Condition2;  ///< A company, category, gun or skill; 0 for any.

    ENGINE_RECORD(MasterLeaguePvPMissionCondition, ID, Note, LocalName, LocalDesc, Mission, Condition1, Condition2)
};

/// The reward for ending a season within a band of ranks.
struct MasterLeagueSeasonReward {
    /// `None` when the league does not exist.
    DefsLeague::LeagueGrade LeagueGrade() const;

    uint32_t LeagueID = 0;
    uint32_t RankFrom = 0;
    uint32_t RankTo = 0;
    uint32_t RewardType1 = 0;
    uint32_t RewardType2 = 0;
    uint32_t RewardAmount = 0;

    ENGINE_RECORD(MasterLeagueSeasonReward, LeagueID, RankFrom, RankTo, RewardType1, RewardType2, RewardAmount)
};

struct MasterLeagueStarBoxReward {
    uint32_t LeagueID = 0;
    uint32_t RewardGem = 0;
    uint32_t RewardGunCount = 0;
    uint32_t GachaPoolID = 0;
    uint32_t GachaRarityControlID = 0;
    uint32_t CommonMax = 0;
    uint32_t RareMax = 0;
    uint32_t EpicMax = 0;
    uint32_t GuaranteeRareGunCount = 0;
    uint32_t GuaranteeEpicGunCount = 0;

    ENGINE_RECORD(MasterLeagueStarBoxReward, LeagueID, RewardGem, RewardGunCount, GachaPoolID, GachaRarityControlID,
                  CommonMax, RareMax, EpicMax, GuaranteeRareGunCount, GuaranteeEpicGunCount)
};

/// The AI that stands in for an opponent, by the player's league and streak.
struct MasterLeagueDummy {
    /// Whether the row is for a winning streak.
    bool WinType() const;

    uint32_t ID = 0;
    uint32_t LeagueID = 0;
    std::string Type; ///< "Win" in any case, or else a losing streak.
    uint32_t StreakMin = 0;
    uint32_t StreakMax = 0;
    float FameAdjuster = 0;
    uint32_t PoolID = 0;

    ENGINE_RECORD(MasterLeagueDummy, ID, LeagueID, Type, StreakMin, StreakMax, FameAdjuster, PoolID)
};

/// A leaderboard of the platform's game service.
struct MasterLeaderboard {
    const std::string& LeaderBoardID() const { return Android; }

    uint32_t ID = 0;
    std::string Leaderboard;
    std::string iOS;
    std::string Android;

    ENGINE_RECORD(MasterLeaderboard, ID, Leaderboard, iOS, Android)
};

} // namespace MasterData
