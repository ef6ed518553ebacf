#include "battle/skills/skill_commands.h"

#include "battle/skills/skill_state.h"
#include "battle/skills/zq_skill_base.h"
#include "engine/graph/state_graph.h"

namespace {

constexpr char kForced[] = "_Force";

Ref<CommandManager> ManagerOf(const Ref<zqSkillBase>& skill)
{
    return skill && skill->commander ? skill->commander->commandManager : nullptr;
}

void Issue(const Ref<zqSkillBase>& skill, const char* event, bool force)
{
    if (const Ref<CommandManager> manager = ManagerOf(skill))
        manager->AddCommand(Make<SkillCommandBase>(skill, event, force));
}

} // namespace

SkillCommandBase::SkillCommandBase(const Ref<zqSkillBase>& skill, std::string event, bool force)
    : CommandBase{ManagerOf(skill), force, true}, _mySkill{skill}, _event{std::move(event)}
{
}

void SkillCommandBase::OnLeave()
{
    if (_fsm)
        _fsm->SendEvent(isForceCommand ? _event + kForced : _event);
}

namespace SkillCommandEx {

void cmd_Skill_Cool(const Ref<zqSkillBase>& skill, bool force)
{
    Issue(skill, "cmd_Skill_Cool", force);
}

void cmd_Skill_CoolReady(const Ref<zqSkillBase>& skill, bool force)
{
    Issue(skill, "cmd_Skill_CoolReady", force);
}

void cmd_Skill_Ready(const Ref<zqSkillBase>& skill, bool force)
{
    Issue(skill, "cmd_Skill_Ready", force);
}

void cmd_Skill_DoSkill(const Ref<zqSkillBase>& skill, bool force)
{
    Issue(skill, "cmd_Skill_DoSkill", force);
}

void cmd_Skill_End(const Ref<zqSkillBase>& skill, bool force)
{
    Issue(skill, "cmd_Skill_End", force);
}

void cmd_Skill_Cancle_Auto(const Ref<zqSkillBase>& skill, bool force)
{
    if (!skill)
        return;
    if (!skill->skillData || skill->skillData->maxChargeCount < 2)
        cmd_Skill_Ready(skill, force);
    else
        cmd_Skill_CoolReady(skill, force);
}

} // namespace SkillCommandEx
