/*
 * Plays camera flights by animator trigger and reports the end of an intro to the camera manager.
 * The animator is switched off on creation, on by PlayCamearaAnimation and off again by
 * ResetCameraAnimation, so it does not move this object before the first flight.
 */
#include "scenes/cutscene/cinematic_camera_controller.h"

#include "battle/flow/battle_player_manager.h"
#include "battle/flow/game_manager.h"
#include "battle/flow/player.h"
#include "battle/units/shooters/shooter_base.h"
#include "engine/anim/animator.h"
#include "presentation/camera/in_game_camera_manager.h"

ENGINE_REGISTER(CinematicCameraController, IntroEnd)

void CinematicCameraController::OnCreate()
{
    if (!animator)
        animator = GetComponent<engine::Animator>();
    if (animator)
        animator->SetEnabled(false);
}

void CinematicCameraController::Init()
{
    const Ref<BattlePlayerManager> players = BattlePlayerManager::Instance();
    myPlayer = players->GetUserPlayer();
    myShooter = myPlayer ? myPlayer->GetMainShooter() : nullptr;
    // Cleared first, because without a local player there is no team to look against, and an
    // opponent from an earlier call would stay.
    enemyPlayer = nullptr;
    if (myPlayer) {
        const auto others = players->GetOtherTeamPlayers(myPlayer->playerInfo->playerData->team, false);
        if (!others.empty())
            enemyPlayer = others.front();
    }
    enemyShooter = enemyPlayer ? enemyPlayer->GetMainShooter() : nullptr;
}

void CinematicCameraController::PlayCamearaAnimation(CameraAinmationType type)
{
    if (!animator)
        return;
    // None, and any value that names no flight, flies the duel's intro.
    const bool known = type != CameraAinmationType::None && engine::IsDefined(type);
    animator->SetEnabled(true);
    animator->SetTrigger(EnumName(known ? type : CameraAinmationType::PVP_Intro));
}

void CinematicCameraController::ResetCameraAnimation()
{
    // The animator goes off before the pose is reset, or it could write the flight's pose over it
    // again.
    if (animator)
        animator->SetEnabled(false);
    GetObject().SetLocalRotation({1, 0, 0, 0});
    GetObject().SetLocalPosition({});
}

void CinematicCameraController::IntroEnd()
{
    if (const Ref<GameManager> game = GameManager::Existing(); game && game->cameraManager)
        game->cameraManager->EndIntro();
}
