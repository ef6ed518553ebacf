/*
 * Registers the component; its switches and defaults are in the header.
 */
#include "tools/developer_skill_test.h"

ENGINE_REGISTER(DeveloperSkillTest)
