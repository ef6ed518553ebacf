/*
 * Holds two kinds of reply record, a job slot and a row of a bingo card, as plain data with no
 * behaviour. Lists of job records arrive under the reply key "job" and go to LocalUserData through
 * SetJob, while "bingo" is stored there directly. Members start at zero or empty, so a fresh
 * record reads as one with nothing set.
 */
#pragma once

#include "net/web/records/record.h"

namespace ZANTO::Job {
ENGINE_ENUM(WASJobStatus, JOB_STATUS_NONE, JOB_STATUS_READY, JOB_STATUS_START, JOB_STATUS_END, JOB_STATUS_LOCK);
}

namespace MasterData {

/// One job slot.
struct WASObject_JobInfo {
    uint64_t account_idx = 0;
    uint32_t job_slot_master_id = 0;
    uint32_t job_background_master_id = 0;
    uint32_t job_reward_gold = 0;
    uint32_t job_status = 0; ///< a ZANTO::Job::WASJobStatus
    // Kept as text, unlike the DateTime members of other records, so it has to be parsed before it
    // can be compared with a time.
    std::string job_end_datetime;
    uint32_t job_member_master_id1 = 0;
    uint32_t job_member_master_id2 = 0;
    uint32_t job_member_master_id3 = 0;
    uint32_t job_reward_member_master_id = 0;
    uint32_t job_time_min = 0;
    uint32_t job_reward_gold_max = 0;
    uint32_t job_unlock_chapter = 0;
    uint32_t job_unlock_episode = 0;
    uint32_t job_unlock_spot = 0;

    // The names in this list tie the members to the fields of the JSON object, so renaming a
    // member here also changes which field it stands for.
    ENGINE_RECORD(WASObject_JobInfo, account_idx, job_slot_master_id, job_background_master_id, job_reward_gold,
                  job_status, job_end_datetime, job_member_master_id1, job_member_master_id2, job_member_master_id3,
                  job_reward_member_master_id, job_time_min, job_reward_gold_max, job_unlock_chapter,
                  job_unlock_episode, job_unlock_spot)
};

// One row of five cards, flattened into numbered members because the record mirrors the JSON
// object.
struct WASObject_BingoRow {
    uint32_t bingo_idx = 0;
    uint64_t account_idx = 0;
    uint32_t bingo_row_number = 0;
    uint32_t bingo_card_master_id1 = 0;
    uint32_t bingo_card_master_id2 = 0;
    uint32_t bingo_card_master_id3 = 0;
    uint32_t bingo_card_master_id4 = 0;
    uint32_t bingo_card_master_id5 = 0;
    // Paired with the ids above by number: bingo_card_master_id3_done belongs to
    // bingo_card_master_id3, so the two groups must keep the same numbering.
    uint32_t bingo_card_master_id1_done = 0;
    uint32_t bingo_card_master_id2_done = 0;
    uint32_t bingo_card_master_id3_done = 0;
    uint32_t bingo_card_master_id4_done = 0;
    uint32_t bingo_card_master_id5_done = 0;
    uint32_t bingo_get_reward = 0; ///< 1 once the row's reward has been taken
    uint32_t bingo_reward_type1 = 0;
    uint32_t bingo_reward_type2 = 0;
    uint32_t bingo_reward_amount = 0;
    uint32_t bingo_get_all_reward = 0;

    ENGINE_RECORD(WASObject_BingoRow, bingo_idx, account_idx, bingo_row_number, bingo_card_master_id1,
                  bingo_card_master_id2, bingo_card_master_id3, bingo_card_master_id4, bingo_card_master_id5,
                  bingo_card_master_id1_done, bingo_card_master_id2_done, bingo_card_master_id3_done,
                  bingo_card_master_id4_done, bingo_card_master_id5_done, bingo_get_reward, bingo_reward_type1,
                  bingo_reward_type2, bingo_reward_amount, bingo_get_all_reward)
};

} // namespace MasterData
