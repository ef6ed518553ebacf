/*
 * Turns requests to steer a skill into commands on that skill's command manager. A builder hands
 * Issue its event name in plain and forced form; Issue finds the manager through the skill's
 * commander and drops the request when there is none. The command finishes as soon as it is
 * entered and, on leaving, sends one of the two names to the state graph, which is where the state
 * change happens.
 */
#include "battle/skills/skill_commands.h"

#include "battle/skills/skill_state.h"
#include "battle/skills/zq_skill_base.h"
#include "engine/graph/state_graph.h"

namespace {

Ref<CommandManager> ManagerOf(const Ref<zqSkillBase>& skill)
{
    return skill && skill->commander ? skill->commander->commandManager : nullptr;
}

/// The forced name is the plain one with "_Force" appended, spelled out so that no command builds it.
void Issue(const Ref<zqSkillBase>& skill, std::string_view event, std::string_view forcedEvent, bool force)
{
    if (const Ref<CommandManager> manager = ManagerOf(skill))
        manager->AddCommand(Make<SkillCommandBase>(skill, event, forcedEvent, force));
}

} // namespace

SkillCommandBase::SkillCommandBase(const Ref<zqSkillBase>& skill, std::string_view event, std::string_view forcedEvent,
                                   bool force)
    : CommandBase{ManagerOf(skill), force, true}, _mySkill{skill}, _event{event}, _forcedEvent{forcedEvent}
{
}

void SkillCommandBase::OnLeave()
{
    if (_fsm)
        _fsm->SendEvent(isForceCommand ? _forcedEvent : _event);
}

namespace SkillCommandEx {

void cmd_Skill_Cool(const Ref<zqSkillBase>& skill, bool force)
{
    Issue(skill, "cmd_Skill_Cool", "cmd_Skill_Cool_Force", force);
}

void cmd_Skill_CoolReady(const Ref<zqSkillBase>& skill, bool force)
{
    Issue(skill, "cmd_Skill_CoolReady", "cmd_Skill_CoolReady_Force", force);
}

void cmd_Skill_Ready(const Ref<zqSkillBase>& skill, bool force)
{
    Issue(skill, "cmd_Skill_Ready", "cmd_Skill_Ready_Force", force);
}

void cmd_Skill_DoSkill(const Ref<zqSkillBase>& skill, bool force)
{
    Issue(skill, "cmd_Skill_DoSkill", "cmd_Skill_DoSkill_Force", force);
}

void cmd_Skill_End(const Ref<zqSkillBase>& skill, bool force)
{
    Issue(skill, "cmd_Skill_End", "cmd_Skill_End_Force", force);
}

void cmd_Skill_Cancle_Auto(const Ref<zqSkillBase>& skill, bool force)
{
    // Checked here because skillData is read next; the other builders leave a null skill to
    // ManagerOf.
    if (!skill)
        return;
    // Missing skill data is treated like a single charge. A maximum of 1 asks for READY; a maximum
    // of 3 asks for COOLREADY, whose own action moves on to READY once every charge is present.
    if (!skill->skillData || skill->skillData->maxChargeCount < 2)
        cmd_Skill_Ready(skill, force);
    else
        cmd_Skill_CoolReady(skill, force);
}

} // namespace SkillCommandEx
