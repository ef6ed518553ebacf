#include "battle/skills/skill_holders.h"

ENGINE_REGISTER(zqSkillHolder)
ENGINE_REGISTER(zqStatusEffectHolder)
