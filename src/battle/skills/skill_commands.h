#pragma once

#include "battle/guns/command/command_manager.h"

class zqSkillBase;

/// A command to one skill: it ends as soon as it is entered and, leaving, sends its own name to the skill's graph,
/// with "_Force" appended when forced.
class SkillCommandBase : public CommandBase {
public:
    /// Both names are written in the builders, and outlive every command.
    SkillCommandBase(const Ref<zqSkillBase>& skill, std::string_view event, std::string_view forcedEvent, bool force);

    void OnEnter() override { _Finish(); }
    void OnLeave() override;

protected:
    Ref<zqSkillBase> _mySkill;

private:
    std::string_view _event, _forcedEvent;
};

/// The only way to steer a skill from outside its graph. Each builder queues one immediate command on the skill's
/// command manager; a missing skill, or one without its commander yet, is ignored.
namespace SkillCommandEx {
void cmd_Skill_Cool(const Ref<zqSkillBase>& skill, bool force);
void cmd_Skill_CoolReady(const Ref<zqSkillBase>& skill, bool force);
void cmd_Skill_Ready(const Ref<zqSkillBase>& skill, bool force);
void cmd_Skill_DoSkill(const Ref<zqSkillBase>& skill, bool force);
void cmd_Skill_End(const Ref<zqSkillBase>& skill, bool force);
/// After a cancel: back to READY for a skill of one charge, else to COOLREADY.
void cmd_Skill_Cancle_Auto(const Ref<zqSkillBase>& skill, bool force);
} // namespace SkillCommandEx
