/*
 * Turns a gunner's hip and spine bones towards an aim point after the animation has posed them.
 * The bones come from the animator in Init, and each late frame picks a test target or the gun's
 * aim and passes it to the posing step, which carries the two angles over from frame to frame.
 */
#include "battle/units/shooter_aim_direction_rotator.h"

#include "battle/guns/battle_gun_manager.h"
#include "battle/guns/gun_base.h"
#include "battle/roster/player.h"
#include "battle/units/shooters/shooter_base.h"
#include "battle/units/zanto_animators.h"
#include "core/plugin_util.h"
#include "data/battle/player_info.h"

ENGINE_REGISTER(ShooterAimDirectionRotator)

namespace {

constexpr Vec3 kUp{0, 1, 0};

Vec3 Flat(Vec3 v)
{
    return {v.x, 0, v.z};
}

/// Turns a bone in world space, about a world axis.
void TurnInWorld(SceneObject& bone, float degrees, Vec3 axis)
{
    // Multiplying from the left applies the turn in world space; from the right it would be about
    // the bone's own axes.
    bone.SetRotation(glm::angleAxis(glm::radians(degrees), axis) * bone.Rotation());
}

} // namespace

void ShooterAimDirectionRotator::Init(const Ref<ShooterBase>& ownerShooter)
{
    _OwnerShooter = ownerShooter;
    _zqAnimator = GetComponent<ZantoBaseAnimator>();
    if (!_zqAnimator)
        return;
    _pelvis = _zqAnimator->pelvisBone;
    _spine = _zqAnimator->spineBone;
    _weapon = _zqAnimator->weaponBone;
}

void ShooterAimDirectionRotator::OnLateFrame()
{
    if (!_followAim)
        return;
    if (testTarget) {
        if (!_pelvis || !_spine || !_weapon) {
            // This frame only finds the bones; posing starts on the next one.
            Init(nullptr);
            return;
        }
        _Pose(testTarget->Position(), GetObject().Position());
        return;
    }
    if (!_pelvis || !_spine || !_weapon || !_OwnerShooter || ZANTO::IsControlled(_OwnerShooter->player()))
        return;
    const Ref<GunBase> gun = _OwnerShooter->selectedGun();
    const Ref<SceneObject> muzzle = gun ? gun->GetNowGunMuzzle() : nullptr;
    if (!muzzle || !_OwnerShooter->gunManager)
        return;
    const Vec3 from = muzzle->Position();
    _Pose(_OwnerShooter->gunManager->AimDirection() * kAimReach + from, from);
}

void ShooterAimDirectionRotator::_Pose(Vec3 aimPoint, Vec3 heightFrom)
{
    const Vec3 forward = GetObject().Forward();
    // Uses the aim angle of the previous frame. From 0 towards 50 degrees the hips move to 0.5.
    _legAngle = std::lerp(_legAngle, _aimAngle, kHipFollow);
    TurnInWorld(*_pelvis, _legAngle, kUp);
    _aimAngle = PluginUtil::AngleDir2(Flat(forward), Flat(aimPoint - GetObject().Position()), kUp);
    // The spine takes what the hips leave over, here 50 - 0.5 = 49.5 degrees.
    TurnInWorld(*_spine, _aimAngle - _legAngle, kUp);

    const Vec3 d = aimPoint - heightFrom;
    const Vec3 level{d.x, _weapon->Position().y, d.z};
    const float tilt = PluginUtil::AngleDir2(level, d, _spine->Forward());
    _spine->SetLocalRotation(_spine->LocalRotation() * glm::angleAxis(glm::radians(tilt), Vec3{0, 0, 1}));
}
