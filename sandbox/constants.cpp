/*
 * Builds the table of named constants as one JSON object. The level caps come from the loaded game
 * tables and so follow the data, while the remaining limits, prices and waiting times are fixed
 * here. The family code asks the world for family_max_level and family_max_member_count by these
 * same names, so a renamed key has to be changed there too.
 */
#include "sandbox/sandbox.h"

namespace sandbox {

// A cap is the highest value in its column: if the Level column of family_buff ended at 12,
// family_max_level would be 12. The story box cap is taken from the ID column instead, so there
// the row numbers themselves set the limit.
JsonObject DefaultConstants(const Tables& tables)
{
    // Waiting times are counted in seconds, whether or not the key says so: 4 * kHour is 14400, 8
    // * kHour is 28800 and 24 * kHour is 86400.
    constexpr int kHour = 3600;
    return {
        {"master_data_version", tables.Version()},
        {"ssn", 100},

        {"user_max_level", tables["user_level_exp"].Max("Level")},
        {"character_max_level", tables["character_client"].Max("Level")},
        {"car_max_level", tables["car_client"].Max("Level")},
        {"member_max_level", tables["member_level"].Max("Level")},
        {"gun_company_friendship_max_level", tables["gun_company_friendship"].Max("FriendshipLevel")},
        {"gem_gold_exchange_ratio", 50},
        {"gem_dm_exchange_ratio", 10},

        {"job_max_level", 10},
        {"job_end_gem_per_5min", 1},
        {"bingo_cooltime", 24 * kHour},

        {"storyBox_max_level", tables["story_box"].Max("ID")},
        {"story_box_cooltime_sec", 4 * kHour},
        {"story_replay_count_per_day", 5},
        {"sponsor_gun_refresh_gem", 10},
        {"sponsor_reward_count_per_day", 3},
        {"sponsor_reward_reset_gem", 50},

        {"league_star_box_open_star_count", 10},
        {"league_star_box_open_count_per_day", 2},
        {"league_pvp_box_count", 4},
        {"league_pvp_box_cooltime_gem_per_5min", 1},
        {"league_pvp_mission_count_per_day", 3},

        {"family_max_level", tables["family_buff"].Max("Level")},
        {"family_max_member_count", 50},
        {"family_chat_list_count", 50},
        {"family_gun_request_show_time", 8 * kHour},
        {"family_gun_request_cooltime", 8 * kHour},
        {"family_gun_donation_common_limit", 4},
        {"family_gun_donation_rare_limit", 1},
        {"family_gun_donation_common_limit_per_day", 40},
        {"family_gun_donation_rare_limit_per_day", 10},
        {"family_donatable_gun_grade", 3},
        {"family_donatable_gun_addon_grade", 3},
        {"family_point_common_gun", 1},
        {"family_point_rare_gun", 10},
        {"family_point_epic_gun", 50},
        {"family_point_common_gun_addon", 2},
        {"family_point_rare_gun_addon", 15},
        {"family_point_epic_gun_addon", 60},
        {"family_exp_common_gun", 1},
        {"family_exp_rare_gun", 10},
        {"family_exp_epic_gun", 50},
        {"family_exp_common_gun_addon", 2},
        {"family_exp_rare_gun_addon", 15},
        {"family_exp_epic_gun_addon", 60},
    };
}

} // namespace sandbox
