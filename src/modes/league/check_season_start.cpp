#include "modes/league/check_season_start.h"

ENGINE_REGISTER(CheckSeasonStart)
