#pragma once

#include "core/prelude.h"
#include "net/protocol/battle_enums.h"

namespace ZANTO {

ENGINE_ENUM(BATTLE_TEAM, NONE, FRIENDLY, ENEMY, MAX_COUNT);
ENGINE_ENUM(BATTLE_USER_TYPE, NONE, USER, AI, MAX_COUNT);
ENGINE_ENUM(MAP_START_DIRECTION, NONE, FRONT, BACK, MAX_COUNT);
/// What must be destroyed for a spawned player to count as beaten.
ENGINE_ENUM(SPAWN_DEATH_CONDITION, NONE, PASSINGER1, CAR, MAX_COUNT);
ENGINE_ENUM(SPAWN_WAVE_TYPE, NONE, IMMEDIATE, DELAY, CHAIN, MAX_COUNT);

/// A stretch of road, counted from the centre: B behind it and F in front.
ENGINE_ENUM(TRACK_POSITION_ZONE, NONE = -10, B_09 = -9, B_08, B_07, B_06, B_05, B_04, B_03, B_02, B_01, CENTER = 0,
            F_01, F_02, F_03, F_04, F_05, F_06, F_07, F_08, F_09, MAX_COUNT = 10, B_MAX = -9, F_MAX = 9);

} // namespace ZANTO

using ZANTO::BATTLE_TEAM;
using ZANTO::BATTLE_USER_TYPE;

/// The three families of battle.
namespace DefsBattle {

bool IsPvPBattle(BattleType battleType);
bool IsStoryBattle(BattleType battleType);
bool IsSponsorBattle(BattleType battleType);

} // namespace DefsBattle
