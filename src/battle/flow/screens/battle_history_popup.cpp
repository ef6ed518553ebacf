/*
 * Registers the battle-detail dialog with the engine; it adds no behaviour.
 */
#include "battle/flow/screens/battle_history_popup.h"

ENGINE_REGISTER(BattleHistoryPopup)
