#pragma once

#include "engine/base/enum.h"

/// The two kinds of search: the league's, which the player starts, and a friendly battle's, which starts at once.
ENGINE_ENUM(BATTLE_POPUP_STATE, PVP, PVP_Friendly);

struct ReadyForBattlePopupData {
    BATTLE_POPUP_STATE battleType = BATTLE_POPUP_STATE::PVP;
};
