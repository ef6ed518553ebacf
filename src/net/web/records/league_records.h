/*
 * Describes the league data that replies bring: standings and rankings, past seasons, the
 * schedule, PvP boxes, the star box and battle missions. Rankings nest, a group or a season
 * holding a list of shared records for its players. Most types are plain data; a few add small
 * helpers that look up master data or work out progress from the stored counts. LocalUserData
 * keeps the records that arrive under "league", "league_star_box" and "league_pvp_mission", and
 * EnemyUserData keeps the opponent's under "battle_league".
 */
#pragma once

#include "net/web/records/record.h"

namespace MasterData {

// Declarations are enough here because the records only hold or return Shared pointers to these
// types; code that reads their members needs the full definitions.
struct MasterLeagueInfo;
struct MasterLeaguePvPBox;

/// A player's standing this season; also one row of a ranking.
struct WASObjectLeague {
    uint32_t season = 0;
    uint64_t account_idx = 0;
    uint32_t user_fame = 0;
    uint32_t league_group_idx = 0;
    uint32_t play_count = 0;
    uint32_t user_level = 0;
    std::string user_nickname;
    uint32_t league_master_id = 0;
    // The three ids make up one group name together and are passed to the master table in this
    // order by LeagueGroupName().
    uint32_t league_group_name_master_id1 = 0;
    uint32_t league_group_name_master_id2 = 0;
    uint32_t league_group_name_master_id3 = 0;
    uint32_t league_group_rank = 0;

    Shared<MasterLeagueInfo> MasterLeague() const;
    std::string LeagueGroupName() const;

    ENGINE_RECORD(WASObjectLeague, season, account_idx, user_fame, league_group_idx, play_count, user_level,
                  user_nickname, league_master_id, league_group_name_master_id1, league_group_name_master_id2,
                  league_group_name_master_id3, league_group_rank)

private:
    // Filled by MasterLeague() on first use, and mutable because that method is const. It is left
    // out of ENGINE_RECORD, since it is a local cache and not a field of the reply. Copying the
    // record copies the cached pointer too.
    mutable Shared<MasterLeagueInfo> loadedMasterInfo;
};

// The ranking of one league group; its rows are full standings, so each can resolve its own league
// and group name.
struct WASObjectLeagueGroupRanking {
    uint32_t league_group_idx = 0;
    RecordList<WASObjectLeague> ranking;

    ENGINE_RECORD(WASObjectLeagueGroupRanking, league_group_idx, ranking)
};

// A shorter row than WASObjectLeague: it has no league or group ids, so there is no master data to
// look up from it.
struct WASObjectSeasonTopRanking {
    uint64_t account_idx = 0;
    uint32_t user_fame = 0;
    uint32_t user_level = 0;
    std::string user_nickname;
    uint32_t user_rank = 0;

    ENGINE_RECORD(WASObjectSeasonTopRanking, account_idx, user_fame, user_level, user_nickname, user_rank)
};

// One season with its top players. The season number stands here once because the rows do not
// carry it.
struct WASObjectLeagueHallOfFame {
    uint32_t season = 0;
    RecordList<WASObjectSeasonTopRanking> season_top_ranking;

    ENGINE_RECORD(WASObjectLeagueHallOfFame, season, season_top_ranking)
};

/// How the player finished the last season.
struct WASObject_LeagueHistory {
    uint32_t season = 0;
    uint64_t account_idx = 0;
    uint32_t user_fame = 0;
    std::string user_nickname;
    uint32_t league_master_id = 0;
    uint32_t play_count = 0;
    uint32_t get_reward = 0;
    uint32_t rank = 0;

    ENGINE_RECORD(WASObject_LeagueHistory, season, account_idx, user_fame, user_nickname, league_master_id, play_count,
                  get_reward, rank)
};

struct WASObject_LeagueSchedule {
    DateTime start_datetime;
    DateTime end_datetime;
    uint32_t season = 0;

    ENGINE_RECORD(WASObject_LeagueSchedule, start_datetime, end_datetime, season)
};

/// A box won in a PvP battle, waiting in its slot.
struct WasObject_LeaguePvPBox {
    uint32_t league_pvp_box_idx = 0;
    uint64_t account_idx = 0;
    uint32_t league_pvp_box_slot = 0; ///< counts from 1
    uint32_t league_pvp_box_order = 0;
    uint32_t league_pvp_box_grade = 0;
    uint32_t league_pvp_box_master_id = 0;
    uint32_t league_pvp_box_status = 0; ///< 1 once its timer has been started
    DateTime league_pvp_box_openable_datetime;

    // Looks the box up by league_pvp_box_master_id on every call and keeps nothing, unlike
    // WASObjectLeague::MasterLeague().
    Shared<MasterLeaguePvPBox> MasterData() const;

    ENGINE_RECORD(WasObject_LeaguePvPBox, league_pvp_box_idx, account_idx, league_pvp_box_slot, league_pvp_box_order,
                  league_pvp_box_grade, league_pvp_box_master_id, league_pvp_box_status,
                  league_pvp_box_openable_datetime)
};

struct WasObject_LeagueStarBox {
    uint32_t league_star_box_idx = 0;
    uint64_t account_idx = 0;
    DateTime league_star_box_datetime;
    uint32_t league_star_box_star_count = 0;
    uint32_t league_star_box_open_count = 0;
    uint32_t last_get_star = 0;

    /// The count before the stars of the last battle.
    uint32_t LastStarCount() const
    {
        // The subtraction is unsigned, so the part taken off is capped at the count itself. A
        // count of 10 with 3 new stars gives 7; a count of 2 with 5 new stars gives 0, where a
        // plain subtraction would wrap round to a huge number.
        return league_star_box_star_count - std::min(last_get_star, league_star_box_star_count);
    }

    ENGINE_RECORD(WasObject_LeagueStarBox, league_star_box_idx, account_idx, league_star_box_datetime,
                  league_star_box_star_count, league_star_box_open_count, last_get_star)
};

// A battle mission and its progress. The idx and the master id together identify it when
// IsUpdated() compares two records, and complete_count is the only progress that comparison looks
// at.
struct WasObject_LeagueBattleMission {
    uint32_t league_pvp_mission_idx = 0;
    uint64_t account_idx = 0;
    uint32_t league_pvp_mission_master_id = 0;
    uint32_t complete_count = 0;
    uint32_t need_count = 0;
    DateTime league_pvp_mission_datetime;
    uint32_t reward_count = 0;
    uint32_t league_pvp_mission_condition_master_id = 0;
    uint32_t mission = 0;
    uint32_t condition1 = 0;
    uint32_t condition2 = 0;

    /// Whether this is the same mission as the earlier record, with different progress.
    bool IsUpdated(const Shared<WasObject_LeagueBattleMission>& lastMisstion) const;

    ENGINE_RECORD(WasObject_LeagueBattleMission, league_pvp_mission_idx, account_idx, league_pvp_mission_master_id,
                  complete_count, need_count, league_pvp_mission_datetime, reward_count,
                  league_pvp_mission_condition_master_id, mission, condition1, condition2)
};

} // namespace MasterData
