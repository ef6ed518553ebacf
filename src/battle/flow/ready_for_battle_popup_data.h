#pragma once

#include "engine/base/enum.h"

ENGINE_ENUM(BATTLE_POPUP_STATE, PVP, PVP_Friendly);

// TODO(unbuilt): ReadyForBattlePopup, and whatever else it takes.
struct ReadyForBattlePopupData {
    BATTLE_POPUP_STATE state = BATTLE_POPUP_STATE::PVP;
};
