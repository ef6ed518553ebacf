#pragma once

#include "data/battle/skill_info.h"

class BattleObject;
class zqSkillBase;
class zqStatusEffectHolder;
namespace ZANTO {
class Player;
}

/// The live skills of one unit or gun, on a child object of it. While the object is active its skills are the
/// player's active ones; the player's skill manager files them all.
class zqSkillHolder : public Component {
public:
    /// None for a driver's skill, for a skill id the holder has already, or when the skill cannot be made.
    Ref<zqSkillBase> AddSkill(const Shared<cSkillInfo>& skillInfo);
    /// None for a negative id.
    Ref<zqSkillBase> GetSkill(int32_t skillId) const;
    void SetActive(bool value) const { Component::SetActive(value); }
    void UseSkill(int32_t skillId) const;
    void ClearSkills();
    void Prepare() const;
    void Use() {}
    /// The developer's test skill on a hit-scan gun, instead of the gun's own.
    void TestCreateGunSkill();
    void TestCreateShooterSkill();

    /// Whose skills these are: the owner of the status-effect holder.
    Ref<BattleObject> OwnerObject() const;

    OptionalRef<ZANTO::Player> OwnerPlayer;
    OptionalRef<zqStatusEffectHolder> SEHolder;
    OptionalRef<BattleObject> OwnerBattleObject;
    std::vector<Ref<zqSkillBase>> skills;

private:
    void OnActivate() override;
    void OnDeactivate() override;

    ENGINE_COMPONENT(zqSkillHolder, Component, SEHolder)
};
