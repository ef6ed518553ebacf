/*
 * Names the kinds, stats and slots that describe characters, cars and costumes.
 */
#pragma once

#include "core/prelude.h"

ENGINE_ENUM(CharacterType, Shooter, Driver);
ENGINE_ENUM(CharacterStatType, HP, HP_REGEN, HP_REGEN_MAX_RATIO, HP_REGEN_START_TIME, ARMOR, REDUCE_CRITICAL_MULTIPLIER,
            REDUCE_HEAD_MULTIPLIER);
// Numbered apart from `CharacterStatType`: armor is 1 here but 4 there, so never cast between
// them.
ENGINE_ENUM(CarStatType, HP, Armor, Mobility);

ENGINE_ENUM(CharacterAccessorySkillNumber, Skill1 = 1, Skill2, Skill3);
ENGINE_ENUM(CharacterAccessorySlotNumber, None, Slot1, Slot2, Slot3);

namespace DefsCostume {

ENGINE_ENUM(COSTUME_AVATA_TYPE, NONE, Head, Body, MAX_COUNT);
ENGINE_ENUM(COSTUME_STATE, LockedByLeague, UnLocked, Equipped, Purchased);

} // namespace DefsCostume
