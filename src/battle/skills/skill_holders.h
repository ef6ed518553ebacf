#pragma once

#include "battle/skills/zq_skill_holder.h"
#include "battle/status_effects/status_effect_holder.h"
#include "data/battle/skill_info.h"
