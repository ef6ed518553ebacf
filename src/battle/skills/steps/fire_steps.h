#pragma once

#include "battle/skills/skill_behaviour.h"
#include "data/battle/skill_info.h"

class GunBase;
class ShooterBase;

/// The fire entries of a skill's slots: the damage with the first status effect, then each further effect.
std::vector<SkillFireData> SkillFireEntries(const cSkillInfo& skill, SKILL_DAMAGE_SLOT_NUM damageSlot,
                                            std::initializer_list<SKILL_SE_SLOT_NUM> seSlots);

/// Reports the skill's fire on the use's targets to the battle server, from the client that decides the skill only,
/// with the strength of the throw as the share of the damage when the use has one.
class SkillAction_SkillFire : public SkillStateBase {
public:
    void OnStartState() override;

    SKILL_SPAWN_SLOT_NUM SpawnSlotNum = SKILL_SPAWN_SLOT_NUM::NONE;
    SKILL_DAMAGE_SLOT_NUM DmgSlotNum = SKILL_DAMAGE_SLOT_NUM::NONE;
    SKILL_SE_SLOT_NUM SESlotNum01 = SKILL_SE_SLOT_NUM::NONE;
    SKILL_SE_SLOT_NUM SESlotNum02 = SKILL_SE_SLOT_NUM::NONE;
    SKILL_SE_SLOT_NUM SESlotNum03 = SKILL_SE_SLOT_NUM::NONE;
    SKILL_TARGET_TYPE targetType = SKILL_TARGET_TYPE::SELECTED_TARGET;

protected:
    void _SetIds();
    virtual void _SendPacket();
    /// Only the client that decides the skill reports it.
    bool _Decides() const;

    int32_t _SpawnId = 0;
    std::vector<SkillFireData> _SEIds;
    int32_t _DamageId = 0;

    ENGINE_COMPONENT(SkillAction_SkillFire, SkillStateBase, SpawnSlotNum, DmgSlotNum, SESlotNum01, SESlotNum02,
                     SESlotNum03, targetType)
};

/// The same report, naming the skill's own unit (or, for a gun's skill, the gun's holder) as the firer, at full
/// strength.
class SkillAction_SkillFireMe : public SkillAction_SkillFire {
protected:
    void _SendPacket() override;

    ENGINE_COMPONENT(SkillAction_SkillFireMe, SkillAction_SkillFire)
};

/// The owner stands and fires its gun in a fixed rhythm for a while.
class SkillAction_ForceFire : public SkillStateBase {
public:
    void OnStartState() override;

    float fireTime = 0;
    /// Seconds between pulling and releasing the trigger.
    float fireCheckTerm = 0.5f;
    Ref<ShooterBase> _target;

private:
    Routine _CheckStand();
    Routine _ForceFire();
    void _End();

    ENGINE_COMPONENT(SkillAction_ForceFire, SkillStateBase, fireTime, fireCheckTerm)
};

/// Refills the owner's magazine with raised critical odds, for this refill only.
class SkillAction_CriticalBullet : public SkillControllerBase {
public:
    float addCriRatio = 1;
    Ref<GunBase> myGun;

protected:
    void _RunManual() override { ReloadMagazine(); }
    void _RunAuto() override { ReloadMagazine(); }
    void _RunReceiver() override { ReloadMagazine(); }
    virtual void _Refill();
    void ReloadMagazine();

    ENGINE_COMPONENT(SkillAction_CriticalBullet, SkillControllerBase, addCriRatio)
};

/// Refills the owner's magazine with every third bullet critical.
class SkillAction_CriticalBullet_3th : public SkillAction_CriticalBullet {
protected:
    void _Refill() override;

    ENGINE_COMPONENT(SkillAction_CriticalBullet_3th, SkillAction_CriticalBullet)
};
