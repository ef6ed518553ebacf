#pragma once

#include "engine/base/enum.h"

/// How far the search for a battle has come, as the preparation screen shows it.
ENGINE_ENUM(BattleStep, MatchServer_Connecting, MatchServer_Connected_Enter, MatchServer_MatchRequest,
            MatchServer_Disconnect, BattleServer_Connecting, Was_GetUserInfo, BattleServer_Join);
