#include "battle/hud/markers/select_target_player.h"

#include "battle/ai/unit_ai.h"
#include "battle/camera/in_game_camera_manager.h"
#include "battle/camera/transform_movers.h"
#include "battle/flow/battle_scene_manager_base.h"
#include "battle/flow/battle_scene_manager_holder.h"
#include "battle/flow/game_manager.h"
#include "battle/guns/battle_gun_manager.h"
#include "battle/hud/in_game_ui.h"
#include "battle/hud/markers/player_focus_ui.h"
#include "battle/roster/player.h"
#include "battle/units/shooters/shooter_base.h"
#include "data/battle/player_info.h"

ENGINE_REGISTER(SelectTargetPlayer)

namespace {

/// Targets farther apart than this, squared, swing the camera over by itself.
constexpr float kFarTargetSquared = 100;

void Focus(const Ref<ZANTO::Player>& player, bool on)
{
    if (player && player->focusUI)
        player->focusUI->SelectTarget(on);
}

} // namespace

void SelectTargetPlayer::SetInitData(const Ref<Unit>& unit)
{
    myPlayer = unit ? unit->player() : nullptr;
    fireShooter = unit ? Ref<ShooterBase>{dynamic_cast<ShooterBase*>(unit.Get())} : nullptr;
}

void SelectTargetPlayer::OnFrame()
{
    if (!_enable)
        return;
    if (!fireShooter && myPlayer)
        fireShooter = myPlayer->GetMainShooter();
    const auto guns = fireShooter ? Ref<BattleGunManager>{fireShooter->gunManager} : nullptr;
    if (guns) {
        const Ref<Unit> aimed = guns->aimTarget();
        const auto aimedPlayer = aimed ? aimed->player() : nullptr;
        if (aimedPlayer && aimedPlayer->IsDead())
            guns->aimTarget(nullptr);
        else if (aimedPlayer)
            _selectedTarget = aimedPlayer;
    }
    const auto& game = GameManager::Instance();
    // Only the player that this client steers turns the battle camera.
    const bool steered = ZANTO::IsControlled(myPlayer);
    if (steered)
        _StopFollowingTheFallen();
    if (_selectedTarget == selectedTargetOld)
        return;
    if (_selectedTarget && game->cameraManager && steered) {
        bool automatic = false;
        if (selectedTargetOld) {
            const Vec3 gap = _selectedTarget->GetObject().Position() - selectedTargetOld->GetObject().Position();
            automatic = glm::dot(gap, gap) > kFarTargetSquared;
        }
        game->cameraManager->SetAimTarget(_selectedTarget->cameraTargetedTransform, automatic);
    }
    if (game->battleSceneManagerHolder->GetManager())
        if (const auto hud = game->inGameUI())
            hud->ChangeUserTarget(_selectedTarget);
    Focus(selectedTargetOld, false);
    Focus(_selectedTarget, true);
    selectedTargetOld = _selectedTarget;
}

void SelectTargetPlayer::_StopFollowingTheFallen()
{
    // The selection keeps naming a fallen target, but the camera no longer turns after it: its wreck drops behind,
    // and the view would swing round through the player's own gunner and car. The view stays where it looks until the
    // gun aims at someone else. The duel's end hands the camera to its cut-scene, which may look at the fallen.
    if (!_selectedTarget || !_selectedTarget->IsDead())
        return;
    const auto& game = GameManager::Instance();
    const Ref<BattleSceneManagerBase> battle =
        game->battleSceneManagerHolder ? game->battleSceneManagerHolder->GetManager() : nullptr;
    if (!battle || battle->battleState != BattleState::Duel || !game->cameraManager)
        return;
    const Ref<CameraTransformController> camera = game->cameraManager->MainCameraTransformController();
    const Ref<TransformMoveBase> mover = camera ? Ref<TransformMoveBase>{camera->movementController} : nullptr;
    if (mover && mover->lookAtTarget && mover->lookAtTarget == _selectedTarget->cameraTargetedTransform)
        mover->lookAtTarget = nullptr;
}

void SelectTargetPlayer::_SetCameraTarget()
{
    if (_selectedTarget == selectedTargetOld || !_selectedTarget)
        return;
    if (const auto& cameras = GameManager::Instance()->cameraManager; cameras && ZANTO::IsControlled(myPlayer))
        cameras->SetAimTarget(Ref<SceneObject>{_selectedTarget->GetObject()}, false);
}

void SelectTargetPlayer::_SetAITarget()
{
    if (!_selectedTarget || !fireShooter || !fireShooter->AI || !fireShooter->AI->sensor)
        return;
    const auto guns = Ref<BattleGunManager>{fireShooter->gunManager};
    fireShooter->AI->sensor->ResetPlayerTarget(_selectedTarget, guns ? guns->aimTarget() : nullptr);
}
