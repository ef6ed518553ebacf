#pragma once

#include "battle/skills/skill_button_manager.h"

/// The skills of one player: of all its units and guns.
// TODO(unbuilt): making the skills from the player's record, their buttons and the server's replies.
class zqSkillManager : public Component {
public:
    /// Starts an active skill through its shooter's input controller, when this client reports for the player.
    // TODO(unbuilt): find the skill's shooter and start it.
    void UseSkill_Net(int32_t /*unitId*/, uint32_t /*gunId*/, int32_t /*skillId*/) {}

    /// None when the player has no such skill.
    Ref<zqSkillBase> GetSkill(const zqSkillKeyId& key) const { return allSkills.ValueOr(key); }

    OrderedMap<zqSkillKeyId, Ref<zqSkillBase>> allSkills;

    ENGINE_COMPONENT(zqSkillManager, Component)
};
