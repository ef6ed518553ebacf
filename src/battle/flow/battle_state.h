#pragma once

#include "engine/base/enum.h"

namespace ZANTO {

/// Where the open battle stands, from its creation to its end.
ENGINE_ENUM(BattleState, None, Wating, EndIntro, Ready, Duel, End);

/// How the end cut-scene presents the end.
ENGINE_ENUM(BATTLE_END_TYPE, NONE, WIN, LOSE, DRAW, RUNAWAY, DISCONNECT_DELAY, MAX_COUNT);

} // namespace ZANTO

using ZANTO::BattleState;
