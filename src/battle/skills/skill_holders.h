#pragma once

#include "battle/skills/skill_info.h"
#include "battle/skills/status_effect_holder.h"

class BattleObject;
namespace ZANTO {
class Player;
}

/// The skills of one unit or gun.
// TODO(unbuilt): the battle skills themselves, their coolers, buttons and state machines.
class zqSkillHolder : public Component {
public:
    void AddSkill(const Shared<cSkillInfo>& skill) { skills.push_back(skill); }

    OptionalRef<ZANTO::Player> OwnerPlayer;
    OptionalRef<BattleObject> OwnerBattleObject;
    std::vector<Shared<cSkillInfo>> skills;

    ENGINE_COMPONENT(zqSkillHolder, Component)
};
