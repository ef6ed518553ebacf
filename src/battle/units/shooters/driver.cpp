#include "battle/units/shooters/driver.h"

#include "battle/units/unit_info.h"
#include "battle/units/zanto_animators.h"
#include "battle/units/zanto_character_avatar.h"

ENGINE_REGISTER(Driver)

void Driver::SetInfo(const Shared<cDriverInfo>& driverInfo)
{
    ShooterBase::SetInfo(driverInfo->shooterBaseInfo);
    info = driverInfo;
}

void Driver::Init()
{
    ShooterBase::Init();
    animationBack = back;
}

void Driver::Reset()
{
    ShooterBase::Reset();
    Crouch();
}

void Driver::SetBack(bool isBack)
{
    back = isBack;
    reserveAniBack = true;
    if (crouched)
        _SetBack();
    weaponSocket[0] = GetObject().FindDescendant(back ? "Dummy_WeaponHandL" : "Dummy_WeaponHandR");
}

void Driver::_SetBack()
{
    if (!reserveAniBack)
        return;
    if (zantoAnimator)
        zantoAnimator->SetBack(back);
    animationBack = back;
    reserveAniBack = false;
}

void Driver::Crouch()
{
    ShooterBase::Crouch();
    _SetBack();
    // TODO(unbuilt): hide the gauge.
}

void Driver::Uncrouch()
{
    ShooterBase::Uncrouch();
    // TODO(unbuilt): the gun in the hands, the gauge, the infinite magazine and the stand time.
}

void Driver::ChangeAvatar(const Ref<SceneObject>& newAvatar)
{
    avata = newAvatar;
    zantoAnimator = newAvatar ? newAvatar->GetComponent<ZantoBaseAnimator>() : nullptr;
    // TODO(unbuilt): the avatar's effect anchors join the object's set, once effect anchors exist.
    if (const Ref<ZantoCharacterAvatar> look = newAvatar ? newAvatar->GetComponent<ZantoCharacterAvatar>() : nullptr;
        look && look->emitter)
        emitter = look->emitter;
    driverAnimator = zantoAnimator.As<ZantoDriverAnimator>();
}

void Driver::SetWheelAngle(float angle, float maxAngle)
{
    wheelAngle = angle;
    maxWheelAngle = maxAngle;
    if (driverAnimator && maxAngle != 0)
        driverAnimator->SetHandleTurnRatio(angle / maxAngle);
}

void Driver::UpdateCawAsDriver()
{
    if (!zantoAnimator)
        zantoAnimator = GetComponentInChildren<ZantoBaseAnimator>();
}

void Driver::DriverLateUpdate()
{
    // TODO(unbuilt): look towards the AI's target.
}
