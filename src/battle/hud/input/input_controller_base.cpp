/*
 * Drives the controlled shooter each frame and reports its aim to the battle server at limited
 * intervals. Both paths work on Owner and do nothing until SetControlledShooter has set it.
 */
#include "battle/hud/input/input_controller_base.h"

#include "battle/flow/game_manager.h"
#include "battle/guns/battle_gun_manager.h"
#include "battle/guns/gun_base.h"
#include "battle/relay/battle_player_send_packet_handler.h"
#include "battle/roster/player.h"
#include "battle/units/health_system.h"
#include "battle/units/shooters/shooter.h"
#include "battle/units/shooters/shooter_state_commander.h"
#include "engine/base/borrowed_list.h"
#include "engine/physics/physics.h"
#include "net/battle/battle_server_client.h"

ENGINE_REGISTER(InputControllerBase)

void InputControllerBase::SetControlledShooter(const Ref<ShooterBase>& shooter, bool /*updateUI*/)
{
    // Links both ways: the controller steers Owner, and the shooter can reach its controller. A
    // null shooter just clears Owner, which idles the frame step.
    Owner = shooter;
    if (shooter)
        shooter->inputController = this;
}

void InputControllerBase::OnEnd_Battle()
{
    ZantoDebug::Debug::Log("[GameEnd]", "  OnEnd_Battle in InpuControllerBase");
}

void InputControllerBase::OnFrame()
{
    FrameStep();
}

void InputControllerBase::FrameStep()
{
    if (!Owner || (Owner->shooterCommander && Owner->shooterCommander->GetState() == &SHOOTER_STATE::DIE))
        return;
    LookAtTarget();
    // A crouched shooter keeps facing its target, but its aim is not updated.
    if (!Owner->crouched)
        UpdateAim();
}

void InputControllerBase::CheckAdditionalBattleEvent(bool checkMinTerm)
{
    if (!Owner || !Owner->AI || !Owner->gunManager || !Owner->gunManager->aimTarget())
        return;
    const auto target = Owner->gunManager->aimTarget()->player();
    const auto manager = GameManager::Instance()->battleSceneManagerHolder->GetManager();
    if (!manager || manager->battleState != BattleState::Duel)
        return;
    const float now = engine::Time::Now();
    if (Owner->crouched) {
        // Crouching keeps restarting the clock, so after standing up a full term passes before the
        // next report.
        lastAimDirectionSyncTime = now;
        return;
    }
    const auto gun = Owner->selectedGun();
    // checkMinTerm chooses which of the two terms must have passed; a gap exactly equal to the
    // term still waits.
    const float term = checkMinTerm ? MIN_AIM_DIRECTION_SYNC_TERM : MAX_AIM_DIRECTION_SYNC_TERM;
    if (!gun || now - lastAimDirectionSyncTime <= term)
        return;

    // A ray that misses the board reports the middle of it.
    Vec2 point{0, 0};
    if (target && target->bulletBoard) {
        SceneObject& board = target->bulletBoard->GetObject();
        const auto muzzle = gun->GetNowGunMuzzle();
        const Vec3 from = muzzle ? muzzle->Position() : gun->GetObject().Position();
        const engine::Ray ray{from, engine::Normalized(Owner->gunManager->AimDirection())};
        engine::BorrowedList<engine::RaycastHit> hits;
        // Searches the board's own layer up to 100 units along the aim, starting at the muzzle or,
        // without one, at the gun.
        engine::Physics::RaycastAll(ray, 100, engine::LayerMask::Of(board.layer), *hits);
        for (const auto& hit : hits) {
            // Other objects may share the layer, so only a collider on the target's board or
            // beneath it counts.
            if (hit.collider && hit.collider->GetObject().IsWithin(board)) {
                // In the board's own space, the point does not depend on where the board stands or
                // how it is turned.
                const Vec3 local = board.ToLocal(hit.point);
                point = {local.x, local.y};
                break;
            }
        }
    }
    if (const auto sender = BattleServerClient::Instance()->sendPacketHandler)
        sender->SendAimDirection(*Owner, point.x, point.y);
    lastAimDirectionSyncTime = now;
}
