/*
 * Runs the driver's sitting and rising, its gun hand and the turn of its body towards a target. A
 * change of side takes effect on the weapon socket at once but is held back from the animation
 * until the driver is down. Crouching and rising also switch the gauge, and each late frame a
 * standing driver is turned towards the tracker of its target's player.
 */
#include "battle/units/shooters/driver.h"

#include "battle/ai/track/track_battle.h"
#include "battle/ai/track/tracker.h"
#include "battle/ai/unit_ai.h"
#include "battle/guns/gun_base.h"
#include "battle/guns/hands/gun_hands.h"
#include "battle/guns/magazine.h"
#include "battle/hud/gauges/hp_gauge.h"
#include "battle/roster/player.h"
#include "battle/skills/zq_skill_holder.h"
#include "battle/status_effects/status_effect_holder.h"
#include "battle/units/health_system.h"
#include "core/plugin_util.h"
#include "data/battle/gun_info.h"

#include "battle/units/zanto_animators.h"
#include "data/battle/unit_info.h"

ENGINE_REGISTER(Driver)

namespace {
/// A driver rises slower than a gunner, whatever its gun says.
constexpr float kDriverStandSeconds = 3;

void ShowGauge(const Ref<HealthSystem>& health, bool shown)
{
    if (health && health->hpGauge)
        health->hpGauge->GetObject().SetActive(shown);
}
} // namespace

void Driver::SetInfo(const Shared<cDriverInfo>& driverInfo)
{
    ShooterBase::SetInfo(driverInfo->shooterBaseInfo);
    info = driverInfo;
}

void Driver::OnCreate()
{
    if (!SEHolder)
        SEHolder = GetComponentInChildren<zqStatusEffectHolder>(true);
    if (!skillHolder)
        skillHolder = GetComponentInChildren<zqSkillHolder>(true);
    if (SEHolder)
        SEHolder->OwnerBattleObject = this;
    // Comes after both searches, because the skill holder is also handed the status effect holder
    // found above.
    if (skillHolder) {
        skillHolder->OwnerBattleObject = this;
        skillHolder->SEHolder = SEHolder;
    }
}

void Driver::Init()
{
    ShooterBase::Init();
    animationBack = back;
}

void Driver::Reset()
{
    ShooterBase::Reset();
    // Besides sitting the driver down and hiding its gauge, this applies a change of side that was
    // still waiting.
    Crouch();
}

void Driver::SetBack(bool isBack)
{
    back = isBack;
    reserveAniBack = true;
    // While the driver is up the change only stays reserved, and the next Crouch carries it out,
    // so the figure does not switch sides in mid-stand.
    if (crouched)
        _SetBack();
    // The first socket holds whichever hand is in use, the left one when turned back. A gun
    // already in hand moves there on the next Uncrouch.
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
    ShowGauge(health, false);
}

void Driver::Uncrouch()
{
    ShooterBase::Uncrouch();
    const Ref<GunBase> gun = selectedGun();
    // Sockets may have changed since the gun was last held, so both hands are set again; an empty
    // socket leaves its hand alone.
    if (gun && gun->gunController)
        for (const int32_t hand : {GunHandType::RightHand, GunHandType::LeftHand})
            if (const Ref<SceneObject>& socket = weaponSocket[static_cast<size_t>(hand)])
                gun->gunController->Hand(hand, socket);
    ShowGauge(health, true);
    if (gun && gun->magazine)
        gun->magazine->ChangeInfiniteMagazine();
    // Written at each rise to the stats of the gun selected at that moment, so a newly chosen gun
    // is covered too.
    if (gun && gun->gunData.NowGunStat)
        gun->gunData.NowGunStat->standTime = kDriverStandSeconds;
}

void Driver::ChangeAvatar(const Ref<SceneObject>& newAvatar)
{
    _TakeAvatar(newAvatar);
    driverAnimator = zantoAnimator.As<ZantoDriverAnimator>();
}

void Driver::SetWheelAngle(float angle, float maxAngle)
{
    wheelAngle = angle;
    maxWheelAngle = maxAngle;
    // A maximum of zero would divide by zero, so the wheel then keeps its last ratio. An angle of
    // 15 out of 30 gives 0.5.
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
    // Follows the side that the animation shows, not the newly requested one, which may still be
    // waiting for a crouch.
    const Vec3 facing = animationBack ? GetObject().Forward() : -GetObject().Forward();
    // Heights are dropped so that only the level turn counts. The angle is in degrees, so 90
    // becomes 0.5.
    if (const auto animator = zantoAnimator.As<ZantoDriverAnimator>())
        animator->SetLRRatio(
            PluginUtil::AngleDir2({facing.x, 0, facing.z}, {direction.x, 0, direction.z}, engine::kUp) / 180);
}
