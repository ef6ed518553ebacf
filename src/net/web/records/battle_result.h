/*
 * A single record of plain data; its one piece of logic compares the result with the code for a
 * win.
 */
#pragma once

#include "data/master/base_reward.h"
#include "net/web/records/record.h"

namespace MasterData {

/// What a battle earned, and the player's standing before and after it.
struct BattleResult {
    static constexpr uint32_t kWin = 2;

    uint32_t result = 0;
    uint32_t star_count = 0;
    RecordList<BaseReward> rewards;
    RecordList<BaseReward> rewards_highest_league;
    RecordList<BaseReward> rewards_highest_fame;
    std::vector<uint32_t> performance_ids;
    // Signed, unlike the other numbers here, so it can hold a loss of fame.
    int32_t reward_fame = 0;
    // Compare the levels before subtracting exp: from 80 of 100 to 30 in the next level, new_exp -
    // old_exp would wrap to 4294967246.
    uint32_t old_league_master_id = 0;
    uint32_t old_fame = 0;
    uint32_t old_level = 0;
    uint32_t old_exp = 0;
    uint32_t old_max_exp = 0;
    uint32_t new_league_master_id = 0;
    uint32_t new_fame = 0;
    uint32_t new_level = 0;
    uint32_t new_exp = 0;
    uint32_t new_max_exp = 0;

    bool IsWin() const { return result == kWin; }

    ENGINE_RECORD(BattleResult, result, star_count, rewards, rewards_highest_league, rewards_highest_fame,
                  performance_ids, reward_fame, old_league_master_id, old_fame, old_level, old_exp, old_max_exp,
                  new_league_master_id, new_fame, new_level, new_exp, new_max_exp)
};

} // namespace MasterData
