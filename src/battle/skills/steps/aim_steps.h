#pragma once

#include "battle/guns/stray_bullets.h"
#include "battle/skills/skill_behaviour.h"
#include "data/battle/skill_info.h"

class BulletGun;
class SkillProjectile;

/// A skill aimed like a shot: the owner's gun picks the target and the point struck, every client flies the same
/// projectile from the muzzle to that point, and its blast is reported as the skill's fire on the units it caught.
class SkillAction_AimThrow : public SkillControllerBase {
public:
    void RecvPacket(const ZantoPacket::SkillRelayDataInfos& data) override;
    void ReadyPools() const override;

    OptionalRef<SkillProjectile> projectileTemplate;
    SKILL_SE_SLOT_NUM SESlotNum01 = SKILL_SE_SLOT_NUM::NONE;
    SKILL_SE_SLOT_NUM SESlotNum02 = SKILL_SE_SLOT_NUM::NONE;
    SKILL_SE_SLOT_NUM SESlotNum03 = SKILL_SE_SLOT_NUM::NONE;
    SKILL_DAMAGE_SLOT_NUM damageSlotNum = SKILL_DAMAGE_SLOT_NUM::NONE;
    OptionalRef<SceneObject> muzzleTransform;
    Ref<BulletGun> _gun;
    int32_t _unitId = 0;
    Ref<SceneObject> _hitBox;
    Ref<Unit> _targetUnit;
    OptionalRef<BulletGun> testGun;
    bool testHitted = false;
    OptionalRef<SceneObject> testHitBox;
    Vec3 testHitLocalPos{};
    std::vector<Ref<SceneObject>> runAfterObjects;
    std::vector<SkillFireData> _SEIds;

protected:
    void _RunManual() override { _StartSearch(); }
    void _RunAuto() override { _StartSearch(); }
    void _RunReceiver() override;
    void _RunTest() override;
    /// The projectile arrived; every client that flew it runs this.
    virtual void _OnExplosion();

    /// The units of the target's player caught in the blast, each once.
    std::vector<Ref<Unit>> _GetExplosionTargets() const;
    void _FillTargets(const std::vector<Ref<Unit>>& units) const;
    void _RunAfterObjs() const;
    /// Only the client that decides the skill reports it.
    bool _Decides() const;
    void _SendFire(const std::vector<ZantoPacket::SkillTarget>& targets) const;

private:
    void _SetIds();
    void _SetGunMuzzle();
    void _StartSearch();
    Routine _SearchHitBoxAfterFixedStep();
    Routine _FireAfterFixedStep();
    void _Unpacket();
    void _ConvertHitBox();

    bool _hitted = false;
    int32_t _hitBoxIndex = 0;
    Vec3 _hitBoxLocalPos{};

    ENGINE_COMPONENT(SkillAction_AimThrow, SkillControllerBase, projectileTemplate, SESlotNum01, SESlotNum02,
                     SESlotNum03, damageSlotNum, muzzleTransform, testGun, testHitted, testHitBox, testHitLocalPos,
                     runAfterObjects)
};

/// The same as the aimed throw, for stray bullets.
class SkillAction_AimFireStrayBullet : public SkillAction_AimThrow {
    ENGINE_COMPONENT(SkillAction_AimFireStrayBullet, SkillAction_AimThrow)
};

/// No projectile of its own: the shot goes to a chain object that the skill's slots configure, and whose strikes send
/// the skill's fire. Other clients learn of it through the chain object's own relay.
class SkillAction_AimThrow_ChainObj : public SkillControllerBase {
public:
    void ReadyPools() const override;

    std::string chainObjectName;
    SKILL_TARGET_TYPE seTarget = SKILL_TARGET_TYPE::SELECTED_TARGET;
    SKILL_SE_SLOT_NUM SESlot01 = SKILL_SE_SLOT_NUM::NONE;
    SKILL_SE_SLOT_NUM SESlot02 = SKILL_SE_SLOT_NUM::NONE;
    SKILL_SE_SLOT_NUM SESlot03 = SKILL_SE_SLOT_NUM::NONE;
    SKILL_DAMAGE_SLOT_NUM damageSlot = SKILL_DAMAGE_SLOT_NUM::NONE;

protected:
    void _RunManual() override { _FireAndEnd(); }
    void _RunAuto() override { _FireAndEnd(); }
    void _RunReceiver() override { EndState(); }
    void _RunTest() override { _FireAndEnd(); }

private:
    void _FireAndEnd();
    void _Fire();

    /// The throw's record, kept from one throw to the next and named at the loading, so that a throw in play copies
    /// no name.
    mutable BP_FIRE_CHAIN_OBJECT _record;

    ENGINE_COMPONENT(SkillAction_AimThrow_ChainObj, SkillControllerBase, chainObjectName, seTarget, SESlot01, SESlot02,
                     SESlot03, damageSlot)
};

namespace ZANTO {
ENGINE_ENUM(SKILL_TARGET_GUN_TYPE, NONE, SELECTED_GUN);
}
using ZANTO::SKILL_TARGET_GUN_TYPE;

/// Reports the blast's damage and its status effects apart, each on the kind of unit it is meant for.
class SkillAction_AimThrowEx : public SkillAction_AimThrow {
public:
    SKILL_TARGET_TYPE seTarget = SKILL_TARGET_TYPE::SELECTED_TARGET;
    SKILL_TARGET_GUN_TYPE seGunTarget = SKILL_TARGET_GUN_TYPE::NONE;
    SKILL_TARGET_TYPE damageTarget = SKILL_TARGET_TYPE::SELECTED_TARGET;

protected:
    void _OnExplosion() override;

    ENGINE_COMPONENT(SkillAction_AimThrowEx, SkillAction_AimThrow, seTarget, seGunTarget, damageTarget)
};
