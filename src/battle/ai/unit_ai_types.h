#pragma once

#include "core/prelude.h"

namespace ZANTO {

/// The kinds of unit AI. Every kind but NONE has a template of its own name in the AI bundle.
ENGINE_ENUM(UNIT_AI_TYPE, NONE = 0, EMPTY_AI = 1, SHOOTER_AI_NORMAL = 2, SHOOTER_AI_TUTORIAL = 3, DRIVER_AI_NORMAL = 4,
            DRIVER_USER_AI_NORMAL = 5, CAR_AI_NORMAL = 6, BOSS_AI_AREA01 = 7, MAX_COUNT = 8);

/// What a unit reports to its AI. SKILL is declared but never reported.
ENGINE_ENUM(AI_EVENT_TYPE, DAMEGE = 0, STAND = 1, CROUCH = 2, SHOOT = 3, SKILL = 4);

} // namespace ZANTO
