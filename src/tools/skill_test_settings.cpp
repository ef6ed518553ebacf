/*
 * Registers the test scene's developer switches with the engine's component system.
 */
#include "tools/skill_test_settings.h"

ENGINE_REGISTER(SkillTestSettings)
