/*
 * Handles a gunner's facing and bends its spine towards the aim after each frame's animation. The
 * bend needs a spine bone, which is looked up again until it is found and stays empty for the
 * local user. Target angles come from the gun manager's aim, are smoothed across frames by a
 * stored velocity, and are then laid over the animated pose. A change of side either turns the
 * whole body over time or flips it at once.
 */
#include "battle/units/shooters/shooter.h"

#include "battle/guns/battle_gun_manager.h"
#include "battle/hud/input/input_controller_base.h"
#include "battle/roster/player.h"
#include "battle/units/shooters/shooter_state_commander.h"
#include "battle/units/zanto_animators.h"
#include "core/plugin_util.h"
#include "data/battle/unit_info.h"
#include "engine/anim/smoothing.h"
#include "engine/ui/easing.h"

namespace {
constexpr float kSpineSmoothTime = 0.1f;
/// The bend sits a little past the aim, so that the gun's muzzle rather than the chest meets it.
constexpr float kSpineBendBias = 2.5f;
constexpr float kTurnSeconds = 0.5f;
constexpr float kRadToDeg = 57.29578f;
} // namespace

ENGINE_REGISTER(Shooter, TurnForward)

void Shooter::SetInfo(const Shared<cShooterInfo>& shooterinfo)
{
    ShooterBase::SetInfo(shooterinfo->shooterBaseInfo);
    info = shooterinfo;
}

void Shooter::OnStart()
{
    ShooterBase::OnStart();
    SetupForShooterLateUpdate();
    // True while the spine may bend: ShooterLateUpdate does nothing once OnEndBattle has cleared
    // it.
    _EndBattle = true;
}

void Shooter::OnEndBattle()
{
    ShooterBase::OnEndBattle();
    _EndBattle = false;
}

void Shooter::OnFrame()
{
    ShooterBase::OnFrame();
    if (inputController)
        inputController->CheckAdditionalBattleEvent(false);
}

void Shooter::Die()
{
    // A gunner's death is its player's: the player runs every unit's death.
    if (OwnerPlayer)
        OwnerPlayer->OnDie();
}

void Shooter::ChangeAvatar(const Ref<SceneObject>& newAvatar)
{
    ShooterBase::ChangeAvatar(newAvatar);
    lookAtTransform = newAvatar;
}

void Shooter::SetBack(bool isBack)
{
    // A dummy unit is not turned, but the new side is still recorded below.
    if (isBack != back && !dummyUnit) {
        // Only the player's own gunner in cover is seen turning round; everyone else faces about at once.
        if (crouched && ZANTO::IsControlled(player()) && GetObject().IsActive())
            StartRoutine(TurnForward());
        else
            GetObject().SetRotation(engine::LookRotation(-GetObject().Forward(), GetObject().Up()));
    }
    ShooterBase::SetBack(isBack);
}

void Shooter::Throw()
{
    if (zantoAnimator)
        zantoAnimator->Throw();
}

void Shooter::SetupForShooterLateUpdate()
{
    // The user's own gunner is turned by its input controller instead.
    const Ref<ZANTO::Player>& own = player();
    // Leaving the bone empty is what keeps ShooterLateUpdate from bending the local user's gunner.
    if (own && own->playerInfo && !ZANTO::IsLocalUser(*own) && zantoAnimator)
        spineTransform = zantoAnimator->spineBone.Get();
}

void Shooter::ShooterLateUpdate()
{
    if (dummyUnit || !_EndBattle)
        return;
    if (!spineTransform)
        SetupForShooterLateUpdate();
    if (aimRotator || !spineTransform || !gunManager || !lookAtTransform)
        return;
    const bool dead = shooterCommander && shooterCommander->GetState() == &SHOOTER_STATE::DIE;
    if (crouched || dead || (zantoAnimator && zantoAnimator->IsPlayCutsceneAni())) {
        // The target goes to zero rather than the current angle, so the spine straightens
        // smoothly.
        targetSpineAngle = {0, targetSpineAngle.y, 0};
    } else {
        const Vec3 forward = lookAtTransform->Forward();
        const Vec3 aim = gunManager->AimDirection();
        const float turn = PluginUtil::AngleDir2(forward, aim, lookAtTransform->Up());
        const float lean = PluginUtil::AngleDir(forward, aim, lookAtTransform->Right()) * kRadToDeg;
        // The bias is added after the clamp, so the range is -117.5 to 122.5 degrees; a turn of 30
        // becomes 32.5.
        targetSpineAngle.x = std::clamp(turn, -SHOOTER_SPINE_LIMIT_ANGLE, SHOOTER_SPINE_LIMIT_ANGLE) + kSpineBendBias;
        targetSpineAngle.z = std::clamp(lean, -SHOOTER_SPINE_LIMIT_ANGLE, SHOOTER_SPINE_LIMIT_ANGLE) + kSpineBendBias;
    }
    curSpineAngle = engine::SmoothDamp(curSpineAngle, targetSpineAngle, spineAngleVelocity, kSpineSmoothTime,
                                       engine::Time::Delta());
    // On top of this frame's pose.
    const Vec3 pose = engine::ToEuler(spineTransform->LocalRotation());
    // The bend is subtracted from the pose the animation has just written, and relies on that pose
    // being fresh: on an unchanged one it would add up frame by frame.
    spineTransform->SetLocalRotation(engine::FromEuler({pose.x - curSpineAngle.x, pose.y, pose.z - curSpineAngle.z}));
}

Routine Shooter::TurnForward()
{
    // Each step is measured from this starting yaw, so rounding does not build up. Pitch and roll
    // are set to zero throughout.
    const float base = engine::ToEuler(GetObject().LocalRotation()).y;
    float elapsed = 0;
    while (elapsed < kTurnSeconds) {
        // The turn starts fast and slows down: halfway, at 0.25 seconds, it has already reached
        // about 127 of the 180 degrees.
        const float yaw =
            engine::Eased(engine::Ease::easeOutSine, 0, 180, std::clamp(elapsed / kTurnSeconds, 0.0f, 1.0f));
        GetObject().SetLocalRotation(engine::FromEuler({0, base + yaw, 0}));
        co_await engine::NextFrame();
        elapsed += engine::Time::RealDelta();
    }
    // The loop ends without drawing its last step, so the exact half turn is set here.
    GetObject().SetLocalRotation(engine::FromEuler({0, base + 180, 0}));
}
