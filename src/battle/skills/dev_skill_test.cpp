/*
 * Registers both developer option components with the engine under their class names.
 */
#include "battle/skills/dev_skill_test.h"

ENGINE_REGISTER(DevSkillTest)
ENGINE_REGISTER(SkillTestOptions)
