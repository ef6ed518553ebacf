#include "battle/flow/game_manager.h"

ENGINE_REGISTER(GameManager)
