#pragma once

#include "battle/skills/skill_info.h"
#include "battle/skills/status_effect_holder.h"
#include "battle/skills/zq_skill_holder.h"
