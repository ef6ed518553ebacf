#pragma once

#include "core/prelude.h"

/// States and kinds that several screens share.
namespace DefsEnum {

ENGINE_ENUM(InfoPopupType, NONE = -1, OK, YES_NO, YES_NO_CANCEL, BUY, BUY_BY_GEM, LevelUp, USE_CURRENCY, MAX_COUNT);
ENGINE_ENUM(JACK_BAR_STATE, Changing = -1, MAIN, JACK, SLOT_MACHINE, BLACK_MARKET, CASH_SHOP = 6);
ENGINE_ENUM(MercenarySlotState, Locked, Empty, Hired);
ENGINE_ENUM(JobState, Ready, Start, Finish);
ENGINE_ENUM(BATTLE_POPUP_STATE, PVP, PVP_Friendly);
ENGINE_ENUM(REWARD_POPUP_TYPE, CombatResult, RobberyResult);
ENGINE_ENUM(OptionPopupType, Agit, Battle);

} // namespace DefsEnum

namespace DefsCompare {

/// A three-way order that puts true first.
constexpr int CompareBool(bool first, bool second)
{
    return static_cast<int>(second) - static_cast<int>(first);
}

} // namespace DefsCompare
