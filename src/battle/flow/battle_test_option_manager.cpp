#include "battle/flow/battle_test_option_manager.h"

ENGINE_REGISTER(BattleTestOptionManager);
