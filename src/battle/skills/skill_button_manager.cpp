/*
 * Registers the skill button, skill and behaviour component types with the engine.
 */
#include "battle/skills/skill_button_manager.h"

#include "battle/skills/skill_state.h"

ENGINE_REGISTER(SkillButtonManager)
ENGINE_REGISTER(FriendFireBtn)
ENGINE_REGISTER(zqSkillBase)
ENGINE_REGISTER(SkillBehaviour)
