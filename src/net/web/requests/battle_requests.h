/*
 * Declares the requests that surround a battle, from asking for a match server to reporting the
 * end. PvP, story and sponsor battles each have a start call and an end call, and the records
 * share no state: the sender gives the end call whatever identifies the battle. Both PvP end
 * records also register a leaderboard post through Init, which the story and sponsor ones don't.
 * Calls without parameters alias REQ_Base and differ by their WASAPI value.
 */
#pragma once

// The calls that frame a battle: where to match, whom against, its start and its result.

#include "net/web/was_request.h"

using REQ_GET_TABLE_BATTLE_MATCH_SERVER_INFO = REQ_Base;
using WAS_GET_TABLE_BATTLE_MATCH_SERVER_INFO =
    WASRequest<WASAPI::GET_TABLE_BATTLE_MATCH_SERVER_INFO, REQ_GET_TABLE_BATTLE_MATCH_SERVER_INFO, Attempts::Three>;

using REQ_GET_MATCH_SERVER_INFO = REQ_Base;
using WAS_GET_MATCH_SERVER_INFO = WASRequest<WASAPI::GET_MATCH_SERVER_INFO, REQ_GET_MATCH_SERVER_INFO, Attempts::Three>;

struct REQ_GET_BATTLE_USER_INFO : REQ_Base {
    // Account indexes take 64 bits; passing one through a uint32_t would cut off anything above
    // 4294967295.
    uint64_t battle_account_idx = 0;
    ENGINE_RECORD(REQ_GET_BATTLE_USER_INFO, battle_account_idx)
};
using WAS_GET_BATTLE_USER_INFO = WASRequest<WASAPI::GET_BATTLE_USER_INFO, REQ_GET_BATTLE_USER_INFO, Attempts::Three>;

using REQ_GET_AI_BOT_INFO = REQ_Base;
using WAS_GET_AI_BOT_INFO = WASRequest<WASAPI::GET_AI_BOT_INFO, REQ_GET_AI_BOT_INFO, Attempts::Three>;

struct REQ_START_PVP : REQ_Base {
    // The default 0 is neither of the two values, so the sender has to set this for each battle.
    int32_t ai_battle = 0; ///< 2 against the AI, otherwise 1
    ENGINE_RECORD(REQ_START_PVP, ai_battle)
};
using WAS_START_PVP = WASRequest<WASAPI::START_PVP, REQ_START_PVP, Attempts::One>;

/// Replies with "battle_result".
struct REQ_END_PVP : REQ_Base {
    OptionalText room_id{};

    /// Makes the request post the win count to the leaderboard.
    void Init(WASPacketBase& packet);

    ENGINE_RECORD(REQ_END_PVP, room_id)
};
using WAS_END_PVP = WASRequest<WASAPI::END_PVP, REQ_END_PVP, Attempts::Three>;

/// Replies with "battle_result".
struct REQ_END_PVP_AI : REQ_Base {
    // The end call is split into two records with differently named rooms, where REQ_START_PVP
    // uses one record and tells the cases apart by ai_battle.
    OptionalText ai_room_id{};

    /// Makes the request post the win count to the leaderboard.
    void Init(WASPacketBase& packet);

    ENGINE_RECORD(REQ_END_PVP_AI, ai_room_id)
};
using WAS_END_PVP_AI = WASRequest<WASAPI::END_PVP_AI, REQ_END_PVP_AI, Attempts::Three>;

using REQ_GET_TUTORIAL_BOT_INFO = REQ_Base;
using WAS_GET_TUTORIAL_BOT_INFO = WASRequest<WASAPI::GET_TUTORIAL_BOT_INFO, REQ_GET_TUTORIAL_BOT_INFO, Attempts::One>;

// The four numbers go out as a set; one that the sender leaves alone stays 0.
struct REQ_START_STORY_BATTLE : REQ_Base {
    uint32_t story_difficulty = 0;
    uint32_t story_chapter = 0;
    uint32_t story_spot = 0;
    uint32_t story_step = 0;
    ENGINE_RECORD(REQ_START_STORY_BATTLE, story_difficulty, story_chapter, story_spot, story_step)
};
using WAS_START_STORY_BATTLE = WASRequest<WASAPI::START_STORY_BATTLE, REQ_START_STORY_BATTLE, Attempts::Three>;

/// Replies with "battle_result".
struct REQ_END_STORY_BATTLE : REQ_Base {
    // Nothing is carried over from REQ_START_STORY_BATTLE, so the sender passes the same four
    // numbers again.
    uint32_t story_difficulty = 0;
    uint32_t story_chapter = 0;
    uint32_t story_spot = 0;
    uint32_t story_step = 0;
    ENGINE_RECORD(REQ_END_STORY_BATTLE, story_difficulty, story_chapter, story_spot, story_step)
};
using WAS_END_STORY_BATTLE = WASRequest<WASAPI::END_STORY_BATTLE, REQ_END_STORY_BATTLE, Attempts::Three>;

struct REQ_START_SPONSOR : REQ_Base {
    uint32_t sponsor_idx = 0;
    ENGINE_RECORD(REQ_START_SPONSOR, sponsor_idx)
};
using WAS_START_SPONSOR = WASRequest<WASAPI::START_SPONSOR, REQ_START_SPONSOR, Attempts::Three>;

/// Replies with "battle_result".
struct REQ_END_SPONSOR : REQ_Base {
    // The same index as in REQ_START_SPONSOR; the outcome is not sent but comes back in the reply.
    uint32_t sponsor_idx = 0;
    ENGINE_RECORD(REQ_END_SPONSOR, sponsor_idx)
};
using WAS_END_SPONSOR = WASRequest<WASAPI::END_SPONSOR, REQ_END_SPONSOR, Attempts::Three>;
