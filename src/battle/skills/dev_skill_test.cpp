#include "battle/skills/dev_skill_test.h"

ENGINE_REGISTER(DevSkillTest)
