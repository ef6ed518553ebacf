/*
 * Defines the four states of a skill's graph and gives each commander its own state data, tied to
 * its skill.
 */
#include "battle/skills/skill_state.h"

ENGINE_REGISTER(SkillStateCommander)

const SKILL_STATE SKILL_STATE::COOL{1};
const SKILL_STATE SKILL_STATE::COOLREADY{2};
const SKILL_STATE SKILL_STATE::READY{3};
const SKILL_STATE SKILL_STATE::DOSKILL{4};

const std::vector<const SKILL_STATE*>& SKILL_STATE::states()
{
    static const std::vector<const SKILL_STATE*> all{&COOL, &COOLREADY, &READY, &DOSKILL};
    return all;
}

void SkillStateCommander::Init()
{
    StateCommanderBase::Init();
    skillStateData = Make<SkillStateData>();
    // The base's pointer and the typed one share one object, so what is written through either is
    // seen through both.
    stateData = skillStateData;
}

void SkillStateCommander::InitData(const Ref<zqSkillBase>& OwnerSkill)
{
    Init();
    skillStateData->skill = OwnerSkill;
}
