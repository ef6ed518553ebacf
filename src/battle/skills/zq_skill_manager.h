#pragma once

#include "battle/skills/skill_behaviour.h"
#include "battle/skills/zq_skill_base.h"

/// The skills of one player, of all its units and guns, filed by key. The active ones are those whose holder is
/// active; newly active skills are prepared on the frame after the battle has started, or after they became active.
class zqSkillManager : public Component {
public:
    void AddPlayerSkill(const Ref<zqSkillBase>& skill);
    void AddSkill(const Ref<zqSkillBase>& skill);
    void EraseSkill(const Ref<zqSkillBase>& skill);
    void OnInitBattle();
    void SetControllType(SKILL_CONTROLLER_TYPE type) { controllerType = type; }
    void OnStartBattle();
    /// The computer's way to use a skill, from the client that reports for the player.
    void UseSkill_Net(const zqSkillKeyId& key);

    Ref<zqSkillBase> GetActivatedSkill(const zqSkillKeyId& key) const { return nowSkills.ValueOr(key); }
    Ref<zqSkillBase> GetActivatedSkill(int64_t skillId) const;
    /// None when the player has no such skill.
    Ref<zqSkillBase> GetSkill(const zqSkillKeyId& key) const { return allSkills.ValueOr(key); }
    Ref<zqSkillBase> GetSkill(int64_t skillId) const;
    std::vector<Ref<zqSkillBase>> GetSkills(uint32_t skillGroupId) const;
    std::vector<Ref<zqSkillBase>> GetSkillsBySkillType(uint32_t skillType) const;
    /// Starts the behaviour of an active skill at once, past its state graph and cool-down.
    void RunSkill(int64_t skillId) const;
    void RunSkill(const zqSkillKeyId& key) const;
    void RunSkillByIndex(int32_t index) const;
    /// Files every skill anew under its shooter's server-given unit id.
    void RebindSkillId();

    OptionalRef<ZANTO::Player> OwnerPlayer;
    SKILL_CONTROLLER_TYPE controllerType = SKILL_CONTROLLER_TYPE::NONE;
    OrderedMap<zqSkillKeyId, Ref<zqSkillBase>> nowSkills;
    OrderedMap<zqSkillKeyId, Ref<zqSkillBase>> allSkills;

private:
    void OnCreate() override;
    void OnFrame() override;
    void _PrepareSkills();
    void _MakeRoom();

    OrderedMap<zqSkillKeyId, Ref<zqSkillBase>> _registeredSkills;
    /// Those being prepared this frame.
    OrderedMap<zqSkillKeyId, Ref<zqSkillBase>> _preparing;
    bool _battleStarted = false;
    bool dirtySkillEdit = false;

    ENGINE_COMPONENT(zqSkillManager, Component)
};
