/*
 * Builds the skills of one unit or gun and keeps them in step with the player's skill manager.
 * AddSkill makes a skill, stores it in `skills` and files it with the manager, and switching the
 * object on or off hands the whole list to AddSkill or EraseSkill there. UseSkill only finds the
 * key; the manager decides whether the use goes ahead. Without a player or its manager, skills are
 * still made and held here but filed nowhere until the object is next activated with both present.
 */
#include "battle/skills/zq_skill_holder.h"

#include "battle/flow/battle_data_convertor.h"
#include "battle/flow/item_manager.h"
#include "battle/guns/bullet_gun.h"
#include "battle/roster/player.h"
#include "battle/skills/skill_holders.h"
#include "battle/skills/zq_skill_base.h"
#include "battle/skills/zq_skill_manager.h"
#include "battle/units/shooters/shooter_base.h"
#include "tools/developer_skill_test.h"

ENGINE_REGISTER(zqSkillHolder)

namespace {

/// The developer's shooter skill.
constexpr uint32_t kTestShooterSkill = 11;

} // namespace

// The status-effect holder's owner wins; this holder's own field serves when there is no such
// holder or it has no owner.
Ref<BattleObject> zqSkillHolder::OwnerObject() const
{
    if (SEHolder && SEHolder->OwnerBattleObject)
        return SEHolder->OwnerBattleObject;
    return OwnerBattleObject;
}

Ref<zqSkillBase> zqSkillHolder::AddSkill(const Shared<cSkillInfo>& skillInfo)
{
    if (!skillInfo)
        return nullptr;
    const Ref<ShooterBase> shooter = BattleObject::GetShooterBase(OwnerObject());
    // An owner that gives no shooter passes this test, so only a driver is turned away.
    if (shooter && shooter->GetBattleObjectType() == BATTLE_OBJECT_TYPE::DRIVER)
        return nullptr;
    if (GetSkill(static_cast<int32_t>(skillInfo->skillId)))
        return nullptr;
    // The checks above come first so that a refused skill leaves no half-made object behind.
    Ref<zqSkillBase> skill = ItemManager::Instance()->CreateSkillBase();
    if (!skill)
        return nullptr;
    skill->OwnerSEHolder = SEHolder;
    skill->OwnerSkillHolder = this;
    skill->skillData = skillInfo;
    skill->GetObject().SetParent(Ref<SceneObject>{GetObject()}, SceneObject::Keep::LocalPlacement);
    skill->InitSkillBehaviour();
    skill->InitSkillBtn();
    skill->InitData();
    // The key must be set before the manager calls below, because both file the skill under
    // `skillKeyId`.
    skill->SetKeyId();
    skills.push_back(skill);
    if (OwnerPlayer && OwnerPlayer->skillManager) {
        // An inactive holder's skill is only filed for lookup, and becomes active through
        // OnActivate. For an active holder AddSkill has filed it already, and the second filing
        // changes nothing.
        if (GetObject().IsActive())
            OwnerPlayer->skillManager->AddSkill(skill);
        OwnerPlayer->skillManager->AddPlayerSkill(skill);
    }
    return skill;
}

Ref<zqSkillBase> zqSkillHolder::GetSkill(int32_t skillId) const
{
    if (skillId < 0)
        return nullptr;
    for (const Ref<zqSkillBase>& skill : skills) {
        if (skill && skill->skillData && static_cast<int32_t>(skill->skillData->skillId) == skillId)
            return skill;
    }
    return nullptr;
}

void zqSkillHolder::OnActivate()
{
    if (!OwnerPlayer || !OwnerPlayer->skillManager)
        return;
    // The manager passes over skills that are already waiting or active, so activating twice does
    // not queue a skill twice.
    for (const Ref<zqSkillBase>& skill : skills)
        OwnerPlayer->skillManager->AddSkill(skill);
}

void zqSkillHolder::OnDeactivate()
{
    if (!OwnerPlayer || !OwnerPlayer->skillManager)
        return;
    for (const Ref<zqSkillBase>& skill : skills)
        OwnerPlayer->skillManager->EraseSkill(skill);
}

void zqSkillHolder::UseSkill(int32_t skillId) const
{
    const Ref<zqSkillBase> skill = GetSkill(skillId);
    if (skill && OwnerPlayer && OwnerPlayer->skillManager)
        OwnerPlayer->skillManager->UseSkill_Net(skill->skillKeyId);
}

void zqSkillHolder::ClearSkills()
{
    // An inactive holder has nothing to withdraw here, as OnDeactivate has already done it.
    if (GetObject().IsActive() && OwnerPlayer && OwnerPlayer->skillManager) {
        for (const Ref<zqSkillBase>& skill : skills)
            OwnerPlayer->skillManager->EraseSkill(skill);
    }
    skills.clear();
}

void zqSkillHolder::Prepare() const
{
    for (const Ref<zqSkillBase>& skill : skills) {
        if (skill)
            skill->PrepareSkill();
    }
}

void zqSkillHolder::TestCreateGunSkill()
{
    const Ref<BulletGun> gun = OwnerObject().As<BulletGun>();
    if (!gun || !gun->Owner)
        return;
    AddSkill(BattleDataConvertor::TocSkillInfo(DeveloperSkillTest::Instance()->TestShooterSkillId));
}

void zqSkillHolder::TestCreateShooterSkill()
{
    // A refused skill, such as one the holder already has, comes back as null and is left alone.
    if (const Ref<zqSkillBase> skill = AddSkill(BattleDataConvertor::TocSkillInfo(kTestShooterSkill))) {
        skill->InitSkillBehaviour();
        skill->InitSkillBtn();
        skill->InitData();
    }
}
