// The actions of the battle's cut-scene graphs that move the cameras. Only graphs name them, so they need no header.
// Object parameters name a variable of the graph; an action that finds no player or anchor does nothing and finishes.

#include "battle/camera/in_game_camera_manager.h"
#include "battle/camera/transform_movers.h"
#include "battle/roster/battle_player_manager.h"
#include "battle/roster/player.h"
#include "battle/units/cars/zanto_car.h"
#include "battle/units/shooters/shooter_base.h"
#include "battle/units/unit.h"
#include "battle/units/zanto_animators.h"
#include "cutscenes/cinematic_camera_controller.h"
#include "cutscenes/cut_scene_action_support.h"
#include "engine/anim/animator.h"
#include "engine/render/camera.h"

using namespace CutSceneSupport;
using engine::GraphAction;
using ZANTO::BATTLE_END_TYPE;
using ZANTO::CharType;

namespace {

// Time of the change to the cinematic camera. CutSceneAction_ChangeCameraTarget uses it as it
// stands, while the two follow actions only take it as a default that a graph can replace.
constexpr float kSwitchSeconds = 0.5f;

/// An action that films a point of the winner or the loser.
class EndTargetAction : public GraphAction {
protected:
    // Both variables are read before one is picked, so the side that is not wanted may be missing.
    // With targetGameType left at NONE nobody is picked and the anchor is empty, which the derived
    // actions take as nothing to do.
    Ref<SceneObject> _Anchor() const
    {
        return AnchorOf(Pick(targetGameType, PlayerIn(*this, winnerPlayer), PlayerIn(*this, loserlayer)),
                        targetPositionType);
    }

    BATTLE_END_TYPE targetGameType = BATTLE_END_TYPE::NONE;
    BATTLE_EFFECT_POSITION_TYPE targetPositionType = BATTLE_EFFECT_POSITION_TYPE::NONE;
    std::string winnerPlayer = "WinnerPlayer";
    std::string loserlayer = "LoserPlayer";

    ENGINE_COMPONENT(EndTargetAction, GraphAction, targetGameType, targetPositionType, winnerPlayer, loserlayer)
};

/// The node to aim at on a fallen player: the gunner's or driver's head, the car's body, else the unit itself.
Ref<SceneObject> DeadTargetOf(const Ref<ZANTO::Player>& player, CharType type)
{
    if (!player)
        return {};
    // A gunner or driver without an animator gives null and does not fall back to the unit's own
    // object; that is kept for the types handled by the default branch.
    const auto headOf = [](const Ref<ShooterBase>& shooter) -> Ref<SceneObject> {
        return shooter && shooter->zantoAnimator ? Ref<SceneObject>{shooter->zantoAnimator->headBone} : nullptr;
    };
    switch (type) {
    case CharType::Shooter00: return headOf(player->GetMainShooter());
    case CharType::Driver: return headOf(player->GetMainDriver());
    case CharType::Car: {
        const Ref<ZantoCar> car = player->GetCar();
        return car ? car->GetTargetCoreTranform() : nullptr;
    }
    default: {
        const Ref<Unit> unit = player->GetUnit(type);
        return unit ? Ref<SceneObject>{unit->GetObject()} : nullptr;
    }
    }
}

} // namespace

ENGINE_REGISTER(EndTargetAction)

/// Eases the cinematic camera's field of view to `fov` over `time` seconds of game time.
class CutSceneAction_ChangeCameraFov : public GraphAction {
    void OnEnter() override
    {
        // A state entered again may find its earlier easing still running. Two routines would
        // write the field of view in turn and the picture would jitter, so the old one is stopped
        // under the name it was started with.
        StopRoutine("_Change");
        const Ref<InGameCameraManager> cameras = InGameCameraManager::Existing();
        const Ref<engine::Camera> camera = cameras ? cameras->CinematicCamera() : nullptr;
        if (!camera) {
            Finish();
            return;
        }
        // Zero and negative times set the value within this call and start no routine.
        if (time <= 0) {
            camera->fieldOfView = fov;
            Finish();
            return;
        }
        // The starting value is read once and handed over. Reading it afresh on each frame would
        // take the value just written as the start, and the change would no longer be even.
        StartRoutine(_Change(camera, camera->fieldOfView), "_Change");
    }

    // The camera is taken by value because the coroutine lives on after OnEnter has returned; a
    // reference to the caller's local would dangle after the first wait.
    Routine _Change(Ref<engine::Camera> camera, float start)
    {
        for (float elapsed = 0; elapsed < time; elapsed += Time::Delta()) {
            // Going from 60 to 40 over 2 seconds, the value after 0.5 seconds is 60 - 20 * 0.25 =
            // 55, and after 1 second it is 50.
            camera->fieldOfView = start + (fov - start) * engine::Clamp01(elapsed / time);
            co_await engine::NextFrame();
        }
        // The loop stops at the first frame at or past the end without writing, so its last value
        // falls short of fov. This line sets the exact one.
        camera->fieldOfView = fov;
        Finish();
    }

    float fov = 45;
    float time = 0;

    ENGINE_COMPONENT(CutSceneAction_ChangeCameraFov, GraphAction, fov, time)
};
ENGINE_REGISTER(CutSceneAction_ChangeCameraFov)

/// Points the main camera, or moves the cinematic one, at a point of the winner or the loser.
class CutSceneAction_ChangeCameraTarget : public EndTargetAction {
    void OnEnter() override
    {
        const Ref<SceneObject> anchor = _Anchor();
        const Ref<InGameCameraManager> cameras = InGameCameraManager::Existing();
        if (anchor && cameras) {
            // Read once, before either switch below can change the answer.
            const bool cinematicNow = cameras->GetNowCameraType() == CAMERA_TYPE::CINEMA;
            // Only MAIN and CINEMA are handled. With another type, such as the default NONE, the
            // cameras stay as they are.
            if (cameraType == CAMERA_TYPE::MAIN) {
                // The cinematic view is left first, so that the turn of the main camera is seen.
                if (cinematicNow)
                    cameras->CallChangeCameraToIngameCamera();
                cameras->ChangeMainCameraLookAtTarget(anchor, false);
            } else if (cameraType == CAMERA_TYPE::CINEMA) {
                // Coming from another camera, the switch itself takes the anchor as its target.
                // Once the cinematic camera is in use it is only told to follow, here with an
                // offset of 1, a speed of 8 and no distance.
                if (!cinematicNow)
                    cameras->ChangeCameraToCinematicCamera(anchor, kSwitchSeconds);
                else
                    cameras->FollowCinematicCamera(anchor, 1, 8, 0);
            }
        }
        Finish();
    }

    CAMERA_TYPE cameraType = CAMERA_TYPE::NONE;

    ENGINE_COMPONENT(CutSceneAction_ChangeCameraTarget, EndTargetAction, cameraType)
};
ENGINE_REGISTER(CutSceneAction_ChangeCameraTarget)

/// Lets the cinematic camera follow a point of the winner or the loser.
class CutSceneAction_FollowCinemaCameraGameEndTarget : public EndTargetAction {
    void OnEnter() override
    {
        const Ref<SceneObject> anchor = _Anchor();
        const Ref<InGameCameraManager> cameras = InGameCameraManager::Existing();
        if (anchor && cameras) {
            // The axis type is set before the switch, so that the cinematic view begins with it.
            // If that camera is already in use, both steps are skipped and it keeps the axis type
            // it has.
            if (cameras->GetNowCameraType() != CAMERA_TYPE::CINEMA) {
                cameras->CinematicCameraTransformController()->SetMoveType(MOVETYPE::LOCAL_AXIS_TYPE);
                cameras->ChangeCameraToCinematicCamera(anchor, cameraChangeInterpolationTime);
            }
            // Needed after a switch as well, because the switch passes on only the anchor and the
            // time. Speed comes before distance here, the reverse of the fields' order, and as
            // both are floats the compiler would not notice a swap.
            cameras->FollowCinematicCamera(anchor, offsetY, followSpeed, distance);
        }
        Finish();
    }

    float offsetY = 1;
    float distance = 1;
    float followSpeed = 1;
    float cameraChangeInterpolationTime = kSwitchSeconds;

    ENGINE_COMPONENT(CutSceneAction_FollowCinemaCameraGameEndTarget, EndTargetAction, offsetY, distance, followSpeed,
                     cameraChangeInterpolationTime)
};
ENGINE_REGISTER(CutSceneAction_FollowCinemaCameraGameEndTarget)

ENGINE_ENUM(TARGET_TYPE, MY = 0, ENEMY = 1);

/// Lets the cinematic camera follow a point of the player's own side or of an enemy.
class CutSceneAction_FollowCinemaCameraGameTarget : public GraphAction {
    // Fixed for this action, whereas CutSceneAction_FollowCinemaCameraGameEndTarget leaves the
    // speed to the graph.
    static constexpr float kFollowSpeed = 8;

    void OnEnter() override
    {
        const Ref<BattlePlayerManager> players = BattlePlayerManager::Instance();
        // Any value other than MY takes the enemy side, and there whichever enemy the manager
        // returns. If there is no such player, AnchorOf answers with an empty anchor and the
        // cameras are left alone.
        const Ref<ZANTO::Player> player =
            targetPlayerType == TARGET_TYPE::MY ? players->GetUserPlayer() : players->GetAnyEnemyPlayer(false);
        const Ref<SceneObject> anchor = AnchorOf(player, targetPositionType);
        const Ref<InGameCameraManager> cameras = InGameCameraManager::Existing();
        if (anchor && cameras) {
            if (cameras->GetNowCameraType() != CAMERA_TYPE::CINEMA) {
                cameras->CinematicCameraTransformController()->SetMoveType(MOVETYPE::LOCAL_AXIS_TYPE);
                cameras->ChangeCameraToCinematicCamera(anchor, cameraChangeInterpolationTime);
            }
            cameras->FollowCinematicCamera(anchor, offsetY, kFollowSpeed, distance);
        }
        Finish();
    }

    TARGET_TYPE targetPlayerType = TARGET_TYPE::MY;
    BATTLE_EFFECT_POSITION_TYPE targetPositionType = BATTLE_EFFECT_POSITION_TYPE::NONE;
    float offsetY = 1;
    float distance = 1;
    float cameraChangeInterpolationTime = kSwitchSeconds;

    ENGINE_COMPONENT(CutSceneAction_FollowCinemaCameraGameTarget, GraphAction, targetPlayerType, targetPositionType,
                     offsetY, distance, cameraChangeInterpolationTime)
};
ENGINE_REGISTER(CutSceneAction_FollowCinemaCameraGameTarget)

/// Puts the cinematic camera where the main one is, and keeps it there.
class CutSceneAction_FollowCinemaToMainCam : public GraphAction {
    // High enough that the cinematic camera stays on the main one and does not trail behind it.
    static constexpr float kStickSpeed = 999;

    void OnEnter() override
    {
        const Ref<InGameCameraManager> cameras = InGameCameraManager::Existing();
        const Ref<engine::Camera> main = cameras ? cameras->MainGameCamera() : nullptr;
        // The main camera can be found only through the manager, so this one test covers both, and
        // cameras may be used freely below.
        if (main) {
            const Ref<SceneObject> node{main->GetObject()};
            if (cameras->GetNowCameraType() != CAMERA_TYPE::CINEMA) {
                // World axes, where the actions that film an anchor choose local ones. The switch
                // that follows takes 0 seconds, so the picture does not travel from one camera to
                // the other.
                cameras->CinematicCameraTransformController()->SetMoveType(MOVETYPE::WORLD_AXIS_TYPE);
                cameras->ChangeCameraToCinematicCamera(node, 0);
            }
            // Offset and distance are 0, which puts the camera on the main camera's own node and
            // not beside or behind it.
            cameras->FollowCinematicCamera(node, 0, kStickSpeed, 0);
        }
        Finish();
    }

    ENGINE_COMPONENT(CutSceneAction_FollowCinemaToMainCam, GraphAction)
};
ENGINE_REGISTER(CutSceneAction_FollowCinemaToMainCam)

class CutSceneAction_ChangeToIngameCamera : public GraphAction {
    void OnEnter() override
    {
        // The current type is not tested, so the call is made even when the in-game camera is
        // already in use.
        if (const Ref<InGameCameraManager> cameras = InGameCameraManager::Existing())
            cameras->CallChangeCameraToIngameCamera();
        Finish();
    }

    ENGINE_COMPONENT(CutSceneAction_ChangeToIngameCamera, GraphAction)
};
ENGINE_REGISTER(CutSceneAction_ChangeToIngameCamera)

/// Whether a camera's animator follows the game's time scale.
ENGINE_ENUM(AnimatorUpdateMode, Normal = 0, UnscaledTime = 2);

class CutSceneAction_ChangeCameraAnimatorUpdateMode : public GraphAction {
    void OnEnter() override
    {
        const Ref<InGameCameraManager> cameras = InGameCameraManager::Existing();
        const Ref<engine::Camera> camera = cameras ? cameras->GetCamera(cameraType) : nullptr;
        // The animator is searched for from the camera upwards, as it may sit on a parent that
        // carries the camera. With UnscaledTime a flight keeps its pace while
        // CutSceneAction_SetTimeScale slows the game; Normal ties it to the game's time again.
        if (const Ref<engine::Animator> animator = camera ? camera->GetComponentInParent<engine::Animator>() : nullptr)
            animator->ignoreTimeScale = animatorMode == AnimatorUpdateMode::UnscaledTime;
        Finish();
    }

    CAMERA_TYPE cameraType = CAMERA_TYPE::NONE;
    AnimatorUpdateMode animatorMode = AnimatorUpdateMode::Normal;

    ENGINE_COMPONENT(CutSceneAction_ChangeCameraAnimatorUpdateMode, GraphAction, cameraType, animatorMode)
};
ENGINE_REGISTER(CutSceneAction_ChangeCameraAnimatorUpdateMode)

class CutSceneAction_LookAtCamera : public EndTargetAction {
    void OnEnter() override
    {
        const Ref<SceneObject> anchor = _Anchor();
        // The view is not switched here. The camera named by cameraType is told to turn whether or
        // not it is the one in use, so a graph that wants the turn to be seen has to choose the
        // camera beforehand.
        if (const Ref<InGameCameraManager> cameras = InGameCameraManager::Existing(); anchor && cameras)
            cameras->LookAtCamera(cameraType, anchor, false, lookAtRotSpeed);
        Finish();
    }

    CAMERA_TYPE cameraType = CAMERA_TYPE::NONE;
    float lookAtRotSpeed = 3;

    ENGINE_COMPONENT(CutSceneAction_LookAtCamera, EndTargetAction, cameraType, lookAtRotSpeed)
};
ENGINE_REGISTER(CutSceneAction_LookAtCamera)

class CutSceneAction_ChangeAimTarget : public EndTargetAction {
    void OnEnter() override
    {
        const Ref<SceneObject> anchor = _Anchor();
        if (const Ref<InGameCameraManager> cameras = InGameCameraManager::Existing(); anchor && cameras) {
            // The cinematic camera is left before the aim is set, so that the new target applies
            // to the view the player gets back.
            if (cameras->GetNowCameraType() == CAMERA_TYPE::CINEMA)
                cameras->CallChangeCameraToIngameCamera();
            cameras->SetAimTarget(anchor, false);
        }
        Finish();
    }

    ENGINE_COMPONENT(CutSceneAction_ChangeAimTarget, EndTargetAction)
};
ENGINE_REGISTER(CutSceneAction_ChangeAimTarget)

/// Aims the main camera at a fallen player's unit; the player is found once and kept.
class CutSceneAction_SetAimTargetToDeadPlayer : public GraphAction {
    void OnEnter() override
    {
        // Later entries look the player up again only while none has been found. Once one is kept,
        // a change of the variable is not noticed.
        if (!_player)
            _player = PlayerIn(*this, player);
        // The target is worked out anew on each entry even though the player is kept. If it is
        // empty, the former aim stays.
        const Ref<SceneObject> target = DeadTargetOf(_player, targetType);
        if (const Ref<InGameCameraManager> cameras = InGameCameraManager::Existing(); target && cameras)
            cameras->SetAimTarget(target, false);
        Finish();
    }

    std::string player;
    CharType targetType = CharType::Shooter00;
    OptionalRef<ZANTO::Player> _player;

    ENGINE_COMPONENT(CutSceneAction_SetAimTargetToDeadPlayer, GraphAction, player, targetType)
};
ENGINE_REGISTER(CutSceneAction_SetAimTargetToDeadPlayer)

/// Turns the main camera to a fallen player's unit; the player is found once and kept.
class CutSceneAction_SetCarmeraTargetToDeadPlayer : public GraphAction {
    void OnEnter() override
    {
        // The player is kept in the same way as in CutSceneAction_SetAimTargetToDeadPlayer. The
        // difference is in the call below, which changes what the main camera looks at and not its
        // aim.
        if (!_player)
            _player = PlayerIn(*this, deadPlayerFsm);
        const Ref<SceneObject> target = DeadTargetOf(_player, targetType);
        if (const Ref<InGameCameraManager> cameras = InGameCameraManager::Existing(); target && cameras)
            cameras->ChangeMainCameraLookAtTarget(target, false);
        Finish();
    }

    std::string deadPlayerFsm;
    CharType targetType = CharType::Shooter00;
    OptionalRef<ZANTO::Player> _player;

    ENGINE_COMPONENT(CutSceneAction_SetCarmeraTargetToDeadPlayer, GraphAction, deadPlayerFsm, targetType)
};
ENGINE_REGISTER(CutSceneAction_SetCarmeraTargetToDeadPlayer)

/// Flies one of the cinematic camera's flights about a pivot.
class CutSceneAction_PlayAnimationCimematicCamera : public GraphAction {
    void OnEnter() override
    {
        if (const Ref<InGameCameraManager> cameras = InGameCameraManager::Existing()) {
            // The order counts: first the switch, then the pivot, then the flight, so that the
            // flight begins on the camera in use and about the right point.
            SwitchToCinematic(*cameras);
            cameras->SetCinematicCameraPivot(pivot);
            // The manager takes the flight as a plain number, so the values of CameraAinmationType
            // must agree with the numbers it expects. The action finishes without waiting for the
            // flight to end.
            cameras->PlayCinematicCameraAnimation(static_cast<int32_t>(animationType));
        }
        Finish();
    }

    CameraAinmationType animationType = CameraAinmationType::None;
    CinematicCameraPivot pivot = CinematicCameraPivot::None;

    ENGINE_COMPONENT(CutSceneAction_PlayAnimationCimematicCamera, GraphAction, animationType, pivot)
};
ENGINE_REGISTER(CutSceneAction_PlayAnimationCimematicCamera)

/// Flies a flight while the cinematic camera rides along with one of a player's units.
class CutSceneAction_PlayAnimationCimematicCamera_Player : public GraphAction {
    void OnEnter() override
    {
        if (const Ref<InGameCameraManager> cameras = InGameCameraManager::Existing()) {
            SwitchToCinematic(*cameras);
            const Ref<ZANTO::Player> player = PlayerIn(*this, targetPlayer);
            // Only the ride depends on the unit. Without a player or unit the view still switches
            // and the flight still plays, just with no new target to follow. The target is set
            // before the flight starts, so that the camera is attached from its first frame.
            if (const Ref<Unit> unit = player ? player->GetUnit(unitType) : nullptr)
                cameras->CinematicCameraTransformController()->SetFollowingTarget(Ref<SceneObject>{unit->GetObject()},
                                                                                  true, 1, 3, 0);
            cameras->PlayCinematicCameraAnimation(static_cast<int32_t>(animationType));
        }
        Finish();
    }

    CameraAinmationType animationType = CameraAinmationType::None;
    std::string targetPlayer;
    // The car is the default; another unit of the same player can be chosen, provided that GetUnit
    // finds it.
    CharType unitType = CharType::Car;

    ENGINE_COMPONENT(CutSceneAction_PlayAnimationCimematicCamera_Player, GraphAction, animationType, targetPlayer,
                     unitType)
};
ENGINE_REGISTER(CutSceneAction_PlayAnimationCimematicCamera_Player)
