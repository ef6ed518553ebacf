/*
 * Declares the calls that start a job, end it at once and collect its reward, and those that read
 * the bingo board and claim its rewards. job_slot_master_id ties the three job calls together, so
 * ending and collecting need the slot and not the members. Ending at once and the reward calls run
 * AfterSuccess::CurrencyUpdated.
 */
#pragma once

// Jobs and the bingo board.

#include "net/web/was_request.h"

using REQ_LEVEL_UP_JOB_LEVEL = REQ_Base;
using WAS_LEVEL_UP_JOB_LEVEL = WASRequest<WASAPI::LEVEL_UP_JOB_LEVEL, REQ_LEVEL_UP_JOB_LEVEL, Attempts::One>;

struct REQ_START_JOB : REQ_Base {
    uint32_t job_slot_master_id = 0;
    // Three fixed fields and not a list; a place that the sender leaves empty holds 0.
    uint32_t member_master_id1 = 0;
    uint32_t member_master_id2 = 0;
    uint32_t member_master_id3 = 0;
    ENGINE_RECORD(REQ_START_JOB, job_slot_master_id, member_master_id1, member_master_id2, member_master_id3)
};
using WAS_START_JOB = WASRequest<WASAPI::START_JOB, REQ_START_JOB, Attempts::One>;

struct REQ_END_JOB_NOW : REQ_Base {
    uint32_t job_slot_master_id = 0;
    // Overwritten by Init, so the sender need not set it.
    uint32_t is_tutorial = 0;

    /// Fills `is_tutorial`.
    void Init(WASPacketBase& packet);

    ENGINE_RECORD(REQ_END_JOB_NOW, job_slot_master_id, is_tutorial)
};
using WAS_END_JOB_NOW = WASRequest<WASAPI::END_JOB_NOW, REQ_END_JOB_NOW, Attempts::One, AfterSuccess::CurrencyUpdated>;

/// Replies with "job_reward_gold", "job_reward_exp" and "job_reward_bingo_card_master_ids".
struct REQ_GET_END_JOB_REWARD : REQ_Base {
    uint32_t job_slot_master_id = 0;
    ENGINE_RECORD(REQ_GET_END_JOB_REWARD, job_slot_master_id)
};
using WAS_GET_END_JOB_REWARD =
    WASRequest<WASAPI::GET_END_JOB_REWARD, REQ_GET_END_JOB_REWARD, Attempts::One, AfterSuccess::CurrencyUpdated>;

using REQ_GET_BINGO = REQ_Base;
using WAS_GET_BINGO = WASRequest<WASAPI::GET_BINGO, REQ_GET_BINGO, Attempts::One>;

struct REQ_GET_BINGO_ROW_REWARD : REQ_Base {
    // Selects a single row; the reward for the full board is a separate call without fields.
    uint32_t bingo_row_number = 0;
    ENGINE_RECORD(REQ_GET_BINGO_ROW_REWARD, bingo_row_number)
};
using WAS_GET_BINGO_ROW_REWARD =
    WASRequest<WASAPI::GET_BINGO_ROW_REWARD, REQ_GET_BINGO_ROW_REWARD, Attempts::Three, AfterSuccess::CurrencyUpdated>;

using REQ_GET_BINGO_ALL_COMPLETE_REWARD = REQ_Base;
using WAS_GET_BINGO_ALL_COMPLETE_REWARD =
    WASRequest<WASAPI::GET_BINGO_ALL_COMPLETE_REWARD, REQ_GET_BINGO_ALL_COMPLETE_REWARD, Attempts::Three,
               AfterSuccess::CurrencyUpdated>;
