/*
 * Registers the zqSkillHolder component type with the engine.
 */
#include "battle/skills/skill_holders.h"

ENGINE_REGISTER(zqSkillHolder)
