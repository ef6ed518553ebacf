/*
 * Turns the requests made to a computer's shooter into gun, shooter and skill commands. The shared
 * base acts on the bound Owner, and its two subclasses differ in which shooter they remember and
 * in what they do beyond the commands. At the end of the battle both unbind the shooter and switch
 * input control off.
 */
#include "battle/ai/input/ai_input_controller.h"

#include "battle/guns/battle_gun_manager.h"
#include "battle/guns/gun_base.h"
#include "battle/guns/gun_command_ex.h"
#include "battle/skills/skill_commands.h"
#include "battle/skills/zq_skill_base.h"
#include "battle/units/shooters/shooter.h"
#include "battle/units/shooters/shooter_state_commander.h"
#include "core/debug.h"

ENGINE_REGISTER(AIInputController)
ENGINE_REGISTER(FriendlyAIInputController)

namespace {

Ref<GunBase> SelectedGun(const Ref<ShooterBase>& shooter)
{
    return shooter ? shooter->selectedGun() : nullptr;
}

} // namespace

// QueuedCommandInputController

void QueuedCommandInputController::ReloadStart()
{
    GunCommandEx::cmd_Gun_Reload_Smart(SelectedGun(Owner), false);
}

void QueuedCommandInputController::ChangeGunStart()
{
    // The owner and its gun manager are checked here because the id of the next gun is read from
    // the manager before the command is made.
    if (Owner && Owner->gunManager)
        GunCommandEx::cmd_Gun_Pack(SelectedGun(Owner), Owner->gunManager->GetNextGunId(), false);
}

void QueuedCommandInputController::FireTrigger()
{
    GunCommandEx::cmd_Gun_Trigger(SelectedGun(Owner), false);
}

void QueuedCommandInputController::FireDetrigger()
{
    GunCommandEx::cmd_Gun_Detrigger(SelectedGun(Owner), false);
}

void QueuedCommandInputController::CrouchPressed()
{
    ShooterCommandEx::cmd_Shooter_Crouch(Owner, false);
}

void QueuedCommandInputController::UncrouchPressed()
{
    ShooterCommandEx::cmd_Shooter_Stand(Owner, false);
}

// AIInputController

void AIInputController::SetControlledShooter(const Ref<ShooterBase>& shooter, bool updateUI)
{
    InputControllerBase::SetControlledShooter(shooter, updateUI);
    // The cast gives null for a shooter that is not a Shooter. Unbinding with null passes through
    // the base but leaves OwnerShooter at its last value.
    if (shooter)
        OwnerShooter = dynamic_cast<Shooter*>(shooter.Get());
}

void AIInputController::OnEnd_Battle()
{
    ZantoDebug::Debug::Log("[GameEnd]", "  OnEnd_Battle in AIInputController");
    SetControlledShooter(nullptr, false);
    inputControll = false;
}

void AIInputController::StartSkill(const Ref<zqSkillBase>& skill)
{
    if (!skill)
        return;
    // The report goes out before the command is queued, so it does not wait for the skill to run.
    skill->StartSkill_Net();
    SkillCommandEx::cmd_Skill_DoSkill(skill, false);
}

// FriendlyAIInputController

void FriendlyAIInputController::SetControlledShooter(const Ref<ShooterBase>& shooter, bool updateUI)
{
    // Keeps whatever kind of shooter is bound, without a cast; as in AIInputController, a null
    // leaves OwnerShooter as it was.
    InputControllerBase::SetControlledShooter(shooter, updateUI);
    if (shooter)
        OwnerShooter = shooter;
}

void FriendlyAIInputController::OnEnd_Battle()
{
    SetControlledShooter(nullptr, false);
    inputControll = false;
}

void FriendlyAIInputController::UpdateAim()
{
    const Ref<GunBase> gun = SelectedGun(Owner);
    // Owner can be used here without a check of its own, because SelectedGun returns a gun only
    // when there is an owner.
    if (!gun || !Owner->gunManager)
        return;
    const Ref<SceneObject> muzzle = gun->GetNowGunMuzzle();
    if (!muzzle)
        return;
    const Vec3 from = muzzle->Position();
    // The line starts at the muzzle and is ten times the aim direction long.
    ZantoDebug::Debug::DrawLine(from, from + Owner->gunManager->AimDirection() * 10.0f);
}
