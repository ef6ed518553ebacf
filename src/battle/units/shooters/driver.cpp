#include "battle/units/shooters/driver.h"

#include "battle/ai/track/track_battle.h"
#include "battle/ai/track/tracker.h"
#include "battle/ai/unit_ai.h"
#include "battle/flow/player.h"
#include "core/plugin_util.h"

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
    const Ref<ZANTO::Player>& own = player();
    const Ref<Tracker> tracker = own ? track::TrackerOf(*own) : nullptr;
    if (!tracker || !tracker->runner || crouched || !AI || !AI->sensor)
        return;
    const Ref<Unit> target = AI->sensor->GetTarget();
    const Ref<ZANTO::Player> targetPlayer = target ? target->player() : nullptr;
    const Ref<Tracker> targetTracker = targetPlayer ? track::TrackerOf(*targetPlayer) : nullptr;
    if (!targetTracker)
        return;
    const Vec3 direction = targetTracker->GetObject().Position() - GetObject().Position();
    const Vec3 facing = animationBack ? GetObject().Forward() : -GetObject().Forward();
    if (const auto animator = zantoAnimator.As<ZantoDriverAnimator>())
        animator->SetLRRatio(
            PluginUtil::AngleDir2({facing.x, 0, facing.z}, {direction.x, 0, direction.z}, engine::kUp) / 180);
}
