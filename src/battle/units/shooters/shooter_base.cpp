#include "battle/units/shooters/shooter_base.h"

#include "battle/units/health_system.h"
#include "battle/units/hit_box.h"
#include "battle/units/unit_info.h"
#include "battle/units/zanto_animators.h"
#include "battle/units/zanto_character_audio.h"
#include "ui/world/followers.h"

ENGINE_REGISTER(ShooterBase)

bool BattleShooterControllCenter::IsAbleToFire() const
{
    // TODO(unbuilt): the selected gun's CanFire, once guns exist.
    return Owner && !Owner->crouched;
}

bool BattleShooterControllCenter::IsAbleToChangeGun() const
{
    // TODO(unbuilt): more than one gun in the holder, once guns exist.
    return false;
}

bool BattleShooterControllCenter::IsAbleToThrow() const
{
    // TODO(unbuilt): the selected gun not reloading, once guns exist.
    return false;
}

bool BattleShooterControllCenter::IsAbleToZoom() const
{
    // TODO(unbuilt): the gun's zoom, once guns exist.
    return false;
}

bool BattleShooterControllCenter::IsAnimationBusy() const
{
    // TODO(unbuilt): the body animator's busy flag.
    return false;
}

ShooterBase::ShooterBase() = default;

void ShooterBase::SetInfo(const Shared<cUnitBaseInfo>& info)
{
    Unit::SetInfo(info);
    shooterBaseInfo = info.As<cShooterBaseInfo>();
    if (shooterBaseInfo)
        shooterAddStat.InitData(shooterBaseInfo);
}

Ref<SceneObject> ShooterBase::GetTargetCoreTranform()
{
    const Ref<HitBox> core = health ? health->GetCoreHitBox() : nullptr;
    return core ? Ref<SceneObject>{core->GetObject()} : nullptr;
}

Ref<SceneObject> ShooterBase::GetTargetTranform(UNIT_TRANSFORM_TYPE type)
{
    if (!zantoAnimator)
        return {};
    switch (type) {
    case UNIT_TRANSFORM_TYPE::UNIT_BODY: return zantoAnimator->spineBone;
    case UNIT_TRANSFORM_TYPE::UNIT_CORE: return zantoAnimator->headBone;
    default: return {};
    }
}

void ShooterBase::Init()
{
    // TODO(unbuilt): the state commander, the guns, the aim rotator and the input controller.
    Unit::Init();
    controllcenter.Owner = this;
    if (const Ref<ZantoCharacterHitboxGenerator> generator =
            GetComponentInChildren<ZantoCharacterHitboxGenerator>(true))
        generator->GenerateHitBox(this);
    CreateHealthSystem();
}

void ShooterBase::OnStart()
{
    Unit::OnStart();
    if (!hitChecker)
        hitChecker = GetObject().GetOrAddComponent<RayHitChecker>();
    // TODO(unbuilt): the guns' start, the forced crouch and the target layer.
}

void ShooterBase::OnEndBattle()
{
    Unit::OnEndBattle();
    // TODO(unbuilt): end every gun.
}

void ShooterBase::OnFrame()
{
    // TODO(unbuilt): step the head-shot counter.
}

void ShooterBase::Die()
{
    // TODO(unbuilt): queue the die command.
}

void ShooterBase::OnDie()
{
    Unit::OnDie();
    // TODO(unbuilt): the gun blown off, the death animation and the die command.
}

void ShooterBase::Reset()
{
    Unit::Reset();
    // TODO(unbuilt): queue a crouch and release the trigger.
}

void ShooterBase::Disable()
{
    Unit::Disable();
    // TODO(unbuilt): release the trigger.
}

void ShooterBase::Deactivate()
{
    Unit::Deactivate();
    // TODO(unbuilt): put a blown-off gun back.
}

void ShooterBase::OnDamage(bool isBigDamage)
{
    Unit::OnDamage(isBigDamage);
    // TODO(unbuilt): the body's damage reactions.
}

void ShooterBase::Zoom(bool enable)
{
    zoomed = enable;
    // TODO(unbuilt): the input controller's and the animator's zoom.
}

void ShooterBase::StartCharging(float duration)
{
    // TODO(unbuilt): hand the charge to the input controller.
}

void ShooterBase::EndCharging()
{
    // TODO(unbuilt): hand the charge's end to the input controller.
}

void ShooterBase::Crouch()
{
    if (crouched)
        return;
    // TODO(unbuilt): the AI's CROUCH event and the animator's crouch.
    EndCharging();
    crouched = true;
}

void ShooterBase::Uncrouch()
{
    // TODO(unbuilt): the AI's STAND event and the animator's uncrouch.
    crouched = false;
}

void ShooterBase::AttachGun(uint32_t gunIdx)
{
    // TODO(unbuilt): select and attach the gun.
}

void ShooterBase::ChangeAvatar(const Ref<SceneObject>& newAvatar)
{
    avata = newAvatar;
    zantoAnimator = newAvatar ? newAvatar->GetComponent<ZantoBaseAnimator>() : nullptr;
    // TODO(unbuilt): the avatar's effect anchors, its emitter and the dummy marker.
    if (const Ref<PositionFollow> follow = GetComponentInChildren<PositionFollow>(); follow && zantoAnimator)
        follow->target = zantoAnimator->rootBone;
}

void ShooterBase::ShooterFixedUpdate()
{
    velcoityChecker.FixedUpdate(GetObject().Position());
}

void ShooterBase::OnKnockBack()
{
    if (zantoAudio)
        zantoAudio->PlayDamageSound();
    // TODO(unbuilt): the animator's knock-back.
}

Ref<GunBase> ShooterBase::selectedGun() const
{
    // TODO(unbuilt): the holder's selected gun.
    return {};
}
