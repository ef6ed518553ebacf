/*
 * Declares the calls for story progress and sponsors, all with Attempts::Three, so a failed post
 * may be repeated. Calls that send nothing of their own alias REQ_Base, while the others add
 * fields and list them in ENGINE_RECORD. Refreshing a gun, setting one and collecting a challenge
 * reward each pick their sponsor by sponsor_idx.
 */
#pragma once

// Story steps and boxes, and the daily sponsor challenges.

#include "net/web/was_request.h"

/// Replies with "story_spot_rewards".
struct REQ_COMPLETE_STORY_STEP : REQ_Base {
    uint32_t story_difficulty = 0;
    ENGINE_RECORD(REQ_COMPLETE_STORY_STEP, story_difficulty)
};
using WAS_COMPLETE_STORY_STEP = WASRequest<WASAPI::COMPLETE_STORY_STEP, REQ_COMPLETE_STORY_STEP, Attempts::Three>;

/// Replies with "story_box_rewards".
using REQ_OPEN_STORY_BOX = REQ_Base;
using WAS_OPEN_STORY_BOX = WASRequest<WASAPI::OPEN_STORY_BOX, REQ_OPEN_STORY_BOX, Attempts::Three>;

using REQ_GET_SPONSOR = REQ_Base;
using WAS_GET_SPONSOR = WASRequest<WASAPI::GET_SPONSOR, REQ_GET_SPONSOR, Attempts::Three>;

struct REQ_REFRESH_SPONSOR_GUN : REQ_Base {
    uint32_t sponsor_idx = 0;
    ENGINE_RECORD(REQ_REFRESH_SPONSOR_GUN, sponsor_idx)
};
using WAS_REFRESH_SPONSOR_GUN = WASRequest<WASAPI::REFRESH_SPONSOR_GUN, REQ_REFRESH_SPONSOR_GUN, Attempts::Three>;

// Names the sponsor, the slot and the gun together, whereas REQ_REFRESH_SPONSOR_GUN names the
// sponsor alone. All three start at 0, so the caller has to set each one.
struct REQ_SET_SPONSOR_GUN : REQ_Base {
    uint32_t sponsor_idx = 0;
    uint32_t gun_slot_number = 0;
    uint32_t gun_master_id = 0;
    ENGINE_RECORD(REQ_SET_SPONSOR_GUN, sponsor_idx, gun_slot_number, gun_master_id)
};
using WAS_SET_SPONSOR_GUN = WASRequest<WASAPI::SET_SPONSOR_GUN, REQ_SET_SPONSOR_GUN, Attempts::Three>;

/// Replies with "sponsor_challenge_rewards".
struct REQ_GET_CHALLENGE_REWARD : REQ_Base {
    uint32_t sponsor_idx = 0;
    ENGINE_RECORD(REQ_GET_CHALLENGE_REWARD, sponsor_idx)
};
using WAS_GET_CHALLENGE_REWARD = WASRequest<WASAPI::GET_CHALLENGE_REWARD, REQ_GET_CHALLENGE_REWARD, Attempts::Three>;

using REQ_RESET_SPONSOR_REWARD_COUNT = REQ_Base;
using WAS_RESET_SPONSOR_REWARD_COUNT =
    WASRequest<WASAPI::RESET_SPONSOR_REWARD_COUNT, REQ_RESET_SPONSOR_REWARD_COUNT, Attempts::Three>;
