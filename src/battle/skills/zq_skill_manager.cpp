#include "battle/skills/zq_skill_manager.h"

ENGINE_REGISTER(zqSkillManager)
