/*
 * Declares the league requests. Mission calls carry no index and alias REQ_Base, whereas box calls
 * name their box and profile lookups name an account. Rankings, schedule and season results are
 * plain reads, told apart by their WASAPI value and by the keys of their replies.
 * REQ_GET_USER_INFO goes out with Attempts::One and the rest with Attempts::Three; claiming the
 * mission reward is the one call that runs AfterSuccess::CurrencyUpdated.
 */
#pragma once

// League missions, boxes and rankings, and the profiles of other players.

#include "net/web/was_request.h"

using REQ_GET_LEAGUE_PVP_MISSION = REQ_Base;
using WAS_GET_LEAGUE_PVP_MISSION =
    WASRequest<WASAPI::GET_LEAGUE_PVP_MISSION, REQ_GET_LEAGUE_PVP_MISSION, Attempts::Three>;

using REQ_GIVE_UP_LEAGUE_PVP_MISSION = REQ_Base;
using WAS_GIVE_UP_LEAGUE_PVP_MISSION =
    WASRequest<WASAPI::GIVE_UP_LEAGUE_PVP_MISSION, REQ_GIVE_UP_LEAGUE_PVP_MISSION, Attempts::Three>;

/// Replies with "league_pvp_mission_rewards".
using REQ_GET_LEAGUE_PVP_MISSION_REWARD = REQ_Base;
using WAS_GET_LEAGUE_PVP_MISSION_REWARD =
    WASRequest<WASAPI::GET_LEAGUE_PVP_MISSION_REWARD, REQ_GET_LEAGUE_PVP_MISSION_REWARD, Attempts::Three,
               AfterSuccess::CurrencyUpdated>;

struct REQ_START_LEAGUE_PVP_BOX : REQ_Base {
    // Starting a box, resetting its cooltime and opening it all take this index, so the sender
    // keeps it from one call to the next.
    uint32_t league_pvp_box_idx = 0;
    ENGINE_RECORD(REQ_START_LEAGUE_PVP_BOX, league_pvp_box_idx)
};
using WAS_START_LEAGUE_PVP_BOX = WASRequest<WASAPI::START_LEAGUE_PVP_BOX, REQ_START_LEAGUE_PVP_BOX, Attempts::Three>;

/// Replies with "league_pvp_box_rewards".
struct REQ_OPEN_LEAGUE_PVP_BOX : REQ_Base {
    // The index of the box to open. What was in it comes only with the reply, under
    // "league_pvp_box_rewards".
    uint32_t league_pvp_box_idx = 0;
    ENGINE_RECORD(REQ_OPEN_LEAGUE_PVP_BOX, league_pvp_box_idx)
};
using WAS_OPEN_LEAGUE_PVP_BOX = WASRequest<WASAPI::OPEN_LEAGUE_PVP_BOX, REQ_OPEN_LEAGUE_PVP_BOX, Attempts::Three>;

struct REQ_RESET_COOLTIME_LEAGUE_PVP_BOX : REQ_Base {
    uint32_t league_pvp_box_idx = 0;
    // Init sets this to 1 during either of two tutorials, where the other records that fill the
    // flag test for one.
    uint32_t is_tutorial = 0;

    /// Fills `is_tutorial`.
    void Init(WASPacketBase& packet);

    ENGINE_RECORD(REQ_RESET_COOLTIME_LEAGUE_PVP_BOX, league_pvp_box_idx, is_tutorial)
};
using WAS_RESET_COOLTIME_LEAGUE_PVP_BOX =
    WASRequest<WASAPI::RESET_COOLTIME_LEAGUE_PVP_BOX, REQ_RESET_COOLTIME_LEAGUE_PVP_BOX, Attempts::Three>;

/// Replies with "league_top_ranking".
using REQ_GET_LEAGUE_TOP_RANK = REQ_Base;
using WAS_GET_LEAGUE_TOP_RANK = WASRequest<WASAPI::GET_LEAGUE_TOP_RANK, REQ_GET_LEAGUE_TOP_RANK, Attempts::Three>;

/// Replies with "target_user", "target_account", "target_gun1", "target_gun2", "target_driver_gun",
/// "target_character", "target_car", "target_league", "target_donation_count", "target_family" and
/// "target_family_member".
struct REQ_GET_USER_INFO : REQ_Base {
    // The account to look up, in 64 bits. The reply spreads the profile over many "target_" keys,
    // so a reader has to pick up each part that it needs.
    uint64_t target_account_idx = 0;
    ENGINE_RECORD(REQ_GET_USER_INFO, target_account_idx)
};
using WAS_GET_USER_INFO = WASRequest<WASAPI::GET_USER_INFO, REQ_GET_USER_INFO, Attempts::One>;

/// Replies with "league_group_ranking".
using REQ_GET_LEAGUE_MY_GROUP_RANK = REQ_Base;
using WAS_GET_LEAGUE_MY_GROUP_RANK =
    WASRequest<WASAPI::GET_LEAGUE_MY_GROUP_RANK, REQ_GET_LEAGUE_MY_GROUP_RANK, Attempts::Three>;

/// Replies with "league_schedule".
using REQ_GET_LEAGUE_SCHEDULE = REQ_Base;
using WAS_GET_LEAGUE_SCHEDULE = WASRequest<WASAPI::GET_LEAGUE_SCHEDULE, REQ_GET_LEAGUE_SCHEDULE, Attempts::Three>;

/// Replies with "league_star_box_rewards".
struct REQ_OPEN_LEAGUE_STAR_BOX : REQ_Base {
    // Star boxes have an index of their own. It is a uint32_t like league_pvp_box_idx, so the
    // compiler does not notice if one is passed for the other.
    uint32_t league_star_box_idx = 0;
    ENGINE_RECORD(REQ_OPEN_LEAGUE_STAR_BOX, league_star_box_idx)
};
using WAS_OPEN_LEAGUE_STAR_BOX = WASRequest<WASAPI::OPEN_LEAGUE_STAR_BOX, REQ_OPEN_LEAGUE_STAR_BOX, Attempts::Three>;

/// Replies with "league_hall_of_fame".
using REQ_GET_LEAGUE_HALL_OF_FAME = REQ_Base;
using WAS_GET_LEAGUE_HALL_OF_FAME =
    WASRequest<WASAPI::GET_LEAGUE_HALL_OF_FAME, REQ_GET_LEAGUE_HALL_OF_FAME, Attempts::Three>;

/// Replies with "last_season" and "last_season_reward".
using REQ_GET_LEAGUE_LAST_SEASON = REQ_Base;
using WAS_GET_LEAGUE_LAST_SEASON =
    WASRequest<WASAPI::GET_LEAGUE_LAST_SEASON, REQ_GET_LEAGUE_LAST_SEASON, Attempts::Three>;

using REQ_GET_USER_LEAGUE = REQ_Base;
using WAS_GET_USER_LEAGUE = WASRequest<WASAPI::GET_USER_LEAGUE, REQ_GET_USER_LEAGUE, Attempts::Three>;
