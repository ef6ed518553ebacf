/*
 * Declares the calls that start and end a tutorial, and those for its battle's match server and
 * box. The start and end bodies get their id from the caller, while the match server body has an
 * Init for naming it.
 */
#pragma once

// Tutorial progress and the battles that belong to it.

#include "net/web/was_request.h"

struct REQ_START_TUTORIAL : REQ_Base {
    int32_t tutorial_master_id = 0;
    ENGINE_RECORD(REQ_START_TUTORIAL, tutorial_master_id)
};
using WAS_START_TUTORIAL = WASRequest<WASAPI::START_TUTORIAL, REQ_START_TUTORIAL, Attempts::Three>;

struct REQ_END_TUTORIAL : REQ_Base {
    int32_t tutorial_master_id = 0;
    ENGINE_RECORD(REQ_END_TUTORIAL, tutorial_master_id)
};
using WAS_END_TUTORIAL = WASRequest<WASAPI::END_TUTORIAL, REQ_END_TUTORIAL, Attempts::Three>;

struct REQ_GET_TUTORIAL_BATTLE_MATCH_SERVER_INFO : REQ_Base {
    // Unsigned here but int32_t in the start and end bodies, so a negative id would wrap: -1
    // becomes 4294967295.
    uint32_t tutorial_master_id = 0;

    /// Names the tutorial that is playing.
    void Init(WASPacketBase& packet);

    ENGINE_RECORD(REQ_GET_TUTORIAL_BATTLE_MATCH_SERVER_INFO, tutorial_master_id)
};
using WAS_GET_TUTORIAL_BATTLE_MATCH_SERVER_INFO =
    WASRequest<WASAPI::GET_TUTORIAL_BATTLE_MATCH_SERVER_INFO, REQ_GET_TUTORIAL_BATTLE_MATCH_SERVER_INFO,
               Attempts::Three>;

/// Replies with "rewards".
using REQ_GET_TUTORIAL_BATTLE_PVP_BOX = REQ_Base;
using WAS_GET_TUTORIAL_BATTLE_PVP_BOX =
    WASRequest<WASAPI::GET_TUTORIAL_BATTLE_PVP_BOX, REQ_GET_TUTORIAL_BATTLE_PVP_BOX, Attempts::Three>;
