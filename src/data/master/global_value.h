#pragma once

#include "core/prelude.h"
#include "core/singleton.h"

namespace boost::json {
class value;
}

/// The caps, limits and prices that the server sends under the reply key "global", and a few tuning values that it
/// may override.
struct ServerConstants {
    uint32_t master_data_version = 0;
    bool maintenance = false;
    bool inapp_test = false;
    std::string build_type;
    int32_t shop_version = 0;
    uint32_t user_max_level = 0;
    uint32_t character_max_level = 0;
    uint32_t car_max_level = 0;
    uint32_t gun_company_friendship_max_level = 0;
    uint32_t job_max_level = 0;
    uint32_t storyBox_max_level = 0;
    int32_t car_dmg_shooter_hp = 0;
    uint32_t member_max_level = 0;
    uint32_t member_buy_dirty_money = 0;
    int32_t member_buy_count = 0;
    uint32_t member_buy_count_reset_cash = 0;
    int32_t member_buy_cooltime_sec = 0;
    int32_t member_exp_box_size = 0;
    int32_t member_max_count = 0;
    int32_t job_end_gem_per_5min = 0; ///< The price of finishing a job early.
    uint32_t bingo_cooltime = 0;      ///< Seconds that a bingo board lasts.
    uint32_t league_star_box_open_star_count = 0;
    uint32_t league_star_box_open_count_per_day = 0;
    uint32_t league_pvp_box_count = 0; ///< Slots for league boxes.
    uint32_t league_pvp_box_cooltime_gem_per_5min = 0;
    uint32_t league_pvp_mission_count_per_day = 0;
    int32_t league_god_father_rank = 0;
    uint32_t gem_gold_exchange_ratio = 0; ///< Gold per gem.
    uint32_t gem_dm_exchange_ratio = 0;
    uint32_t family_max_member_count = 0;
    uint32_t family_chat_list_count = 0;
    uint32_t family_gun_request_show_time = 0;
    uint32_t family_gun_request_cooltime = 0; ///< Seconds between two requests.
    uint32_t family_gun_donation_common_limit = 0;
    uint32_t family_gun_donation_rare_limit = 0;
    uint32_t family_gun_donation_common_limit_per_day = 0;
    uint32_t family_gun_donation_rare_limit_per_day = 0;
    uint32_t sponsorship_max_point = 50;
    float term_of_status_effect = 0.5f;
    float gameEndSlowTimeScaleDuration = 2;
    float showResultAfterPlayerDead = 2.5f;
    float flckForceMin = 1400; ///< What throws an exploding car.
    float flckForceMax = 1600;
    float flckTorqueMin = 28000;
    float flckTorqueMax = 32000;
    float PVPIntroDelayTime = 3;
    float lowHPScreenEffectStartRatio = 0.3f; ///< A share of full health.
    uint32_t story_box_cooltime_sec = 0;
    uint32_t story_replay_count_per_day = 0;
    uint32_t family_max_level = 0;
    uint32_t family_donatable_gun_grade = 0; ///< The highest that may be given.
    uint32_t family_donatable_gun_addon_grade = 0;
    uint32_t family_point_common_gun = 0;
    uint32_t family_point_rare_gun = 0;
    uint32_t family_point_epic_gun = 0;
    uint32_t family_point_common_gun_addon = 0;
    uint32_t family_point_rare_gun_addon = 0;
    uint32_t family_point_epic_gun_addon = 0;
    uint32_t family_exp_common_gun = 0;
    uint32_t family_exp_rare_gun = 0;
    uint32_t family_exp_epic_gun = 0;
    uint32_t family_exp_common_gun_addon = 0;
    uint32_t family_exp_rare_gun_addon = 0;
    uint32_t family_exp_epic_gun_addon = 0;
    uint32_t sponsor_gun_refresh_gem = 0;
    uint32_t sponsor_reward_count_per_day = 0;
    uint32_t sponsor_reward_reset_gem = 0;
    uint32_t ssn = 0; ///< The game's number at the publisher's services.
    uint32_t unit_forum_midx_qa = 0;
    uint32_t unit_forum_midx_live = 0;

    ENGINE_RECORD(ServerConstants, master_data_version, maintenance, inapp_test, build_type, shop_version,
                  user_max_level, character_max_level, car_max_level, gun_company_friendship_max_level, job_max_level,
                  storyBox_max_level, car_dmg_shooter_hp, member_max_level, member_buy_dirty_money, member_buy_count,
                  member_buy_count_reset_cash, member_buy_cooltime_sec, member_exp_box_size, member_max_count,
                  job_end_gem_per_5min, bingo_cooltime, league_star_box_open_star_count,
                  league_star_box_open_count_per_day, league_pvp_box_count, league_pvp_box_cooltime_gem_per_5min,
                  league_pvp_mission_count_per_day, league_god_father_rank, gem_gold_exchange_ratio,
                  gem_dm_exchange_ratio, family_max_member_count, family_chat_list_count, family_gun_request_show_time,
                  family_gun_request_cooltime, family_gun_donation_common_limit, family_gun_donation_rare_limit,
                  family_gun_donation_common_limit_per_day, family_gun_donation_rare_limit_per_day,
                  sponsorship_max_point, term_of_status_effect, gameEndSlowTimeScaleDuration, showResultAfterPlayerDead,
                  flckForceMin, flckForceMax, flckTorqueMin, flckTorqueMax, PVPIntroDelayTime,
                  lowHPScreenEffectStartRatio, story_box_cooltime_sec, story_replay_count_per_day, family_max_level,
                  family_donatable_gun_grade, family_donatable_gun_addon_grade, family_point_common_gun,
                  family_point_rare_gun, family_point_epic_gun, family_point_common_gun_addon,
                  family_point_rare_gun_addon, family_point_epic_gun_addon, family_exp_common_gun, family_exp_rare_gun,
                  family_exp_epic_gun, family_exp_common_gun_addon, family_exp_rare_gun_addon,
                  family_exp_epic_gun_addon, sponsor_gun_refresh_gem, sponsor_reward_count_per_day,
                  sponsor_reward_reset_gem, ssn, unit_forum_midx_qa, unit_forum_midx_live)
};

/// The server constants of this run.
class GlobalValue : public Singleton<GlobalValue>, public ServerConstants {
public:
    /// Takes the members of the object that name a constant and skips the rest. A member that does not fit its
    /// constant is logged and throws a DataError, which refuses the whole reply; no constant changes then.
    void ParseJson(const boost::json::value& global);

    /// The gems that open a league box now: one price for every five minutes begun.
    uint32_t GetPvPBoxCoolTimeGem(TimeSpan leftTime) const;

    ENGINE_COMPONENT(GlobalValue, Component)
};
