#pragma once

#include "battle/skills/skill_info.h"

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

/// The status effects laid on one unit or gun.
// TODO(unbuilt): the live status effects, their conditions, actions and icons.
class zqStatusEffectHolder : public Component {
public:
    OptionalRef<ZANTO::Player> OwnerPlayer;
    OptionalRef<BattleObject> OwnerBattleObject;

    ENGINE_COMPONENT(zqStatusEffectHolder, Component)
};
