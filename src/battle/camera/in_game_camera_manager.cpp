/*
 * Runs the two camera rigs of a battle, the main one and the cinematic one, and the passage
 * between them. LoadCamera creates or reuses the rigs and looks up their parts, InitCamera puts
 * them in their starting state, and ClearData lets go of most parts while keeping the rigs for the
 * next load. A return to the main camera is set up by a routine and then carried out step by step
 * in OnLateFrame through the shared _LerpCamera fields. Aim requests wait until LoadCamera has set
 * _InitData. Many of the forwarding methods do nothing while their part is absent.
 */
#include "battle/camera/in_game_camera_manager.h"

#include "battle/camera/transform_movers.h"
#include "battle/camera/user_camera_controller.h"
#include "battle/flow/battle_folders.h"
#include "battle/flow/battle_scene_manager_holder.h"
#include "battle/flow/game_manager.h"
#include "battle/guns/hits/shot_records.h"
#include "battle/guns/recoil.h"
#include "battle/hud/input/user_aim_control.h"
#include "battle/roster/battle_player_manager.h"
#include "battle/roster/player.h"
#include "battle/units/cars/zanto_car.h"
#include "battle/units/shooters/shooter_base.h"
#include "core/option.h"
#include "cutscenes/cinematic_camera_controller.h"
#include "data/assets/resource_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/render/camera.h"
#include "engine/render/image_effect.h"
#include "presentation/effects/camera_image_effects.h"
#include "presentation/sound/sound_manager.h"

#include <cmath>

ENGINE_REGISTER(InGameCameraManager, StartIntro, StartEndCutScene, EndIntro, CallChangeCameraToIngameCamera,
                ForceChangeCinematicToIngameCamera, ResetCameraController, ChangeOldScreen, EnableOldFilmEffect,
                EnableBlurCamera, PlayCinematicCameraAnimation)

namespace {

constexpr char kBundle[] = "battle_camera";
constexpr char kMainTemplate[] = "InGameMainCamera";
constexpr char kCinematicTemplate[] = "CinematicCamera";
constexpr char kCameraLog[] = "[CAMERA]";
constexpr char kTransformLog[] = "[Camera]";
constexpr char kAimError[] = "[AIM ERROR]";
constexpr float kBattleFieldOfView = 45;
constexpr float kFollowingRotSpeed = 3;
/// The cinematic camera closer to the main one than this, and turned by no more than this, has arrived.
constexpr float kSamePlace = 0.01f;
constexpr float kSameAngle = 1;

float AngleBetween(Quat a, Quat b)
{
    // A quaternion and its negative are the same rotation, hence the absolute value. The cap at 1
    // keeps a rounding error from taking acos out of its domain and giving NaN. A dot product of
    // 0.99996 is about 1 degree.
    return glm::degrees(2 * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

// Makes a copy of a template at the world origin with no rotation. The result is null when the
// asset can't be loaded, so callers must test it.
Ref<SceneObject> LoadRoot(const char* templateName)
{
    const Ref<SceneObject> original = ResourceManager::Instance()->LoadAssetFromAssetBundle<SceneObject>(
        kBundle, templateName, LoadedAssetType::InGameAsset);
    if (!original)
        return {};
    const Ref<SceneObject> root = engine::Instantiate(original);
    root->SetPosition({});
    root->SetRotation({1, 0, 0, 0});
    return root;
}

template <class T>
Ref<T> OnObjectOrBelow(const Ref<engine::Camera>& camera)
{
    return camera ? camera->GetObject().GetComponentInChildren<T>(true) : nullptr;
}

template <class T>
void EnableOn(const Ref<engine::Camera>& camera, bool enable)
{
    // A missing camera or effect is passed over, so effects are optional on either camera.
    if (!camera)
        return;
    if (const Ref<T> effect = camera->GetComponent<T>())
        effect->SetEnabled(enable);
}

/// The battles whose start and end the cameras film as a duel's.
bool FilmedAsADuel(BattleType type)
{
    switch (type) {
    case BattleType::Tutorial:
    case BattleType::PVP_User:
    case BattleType::PVP_AI:
    case BattleType::PVE_Test:
    case BattleType::PVE_Local_Test: return true;
    default: return false;
    }
}

} // namespace

Ref<InGameCameraManager> InGameCameraManager::Existing()
{
    const Ref<GameManager> game = GameManager::Existing();
    return game ? Ref<InGameCameraManager>{game->cameraManager} : nullptr;
}

void InGameCameraManager::OnCreate()
{
    // This one curve shapes the blends of both field of view and position, so it has to be set
    // before any blend runs. It takes start, end and progress: from 0 to 10 at a quarter of the
    // way it gives about 1.46, at half way 5.
    tweenTypeFunction = Util::GetEasingFunction(engine::Ease::easeInOutSine);
}

Ref<engine::Camera> InGameCameraManager::GetNowCamera() const
{
    // The cinematic camera is asked first, so it wins if both are enabled. GetNowCameraType must
    // keep the same order, or the listener would belong to a different camera than the one
    // reported here.
    if (cinematicCamera && cinematicCamera->IsEnabled())
        return cinematicCamera;
    if (mainGameCamera && mainGameCamera->IsEnabled())
        return mainGameCamera;
    return engine::Camera::Main();
}

CAMERA_TYPE InGameCameraManager::GetNowCameraType() const
{
    if (cinematicCamera && cinematicCamera->IsEnabled())
        return CAMERA_TYPE::CINEMA;
    if (mainGameCamera && mainGameCamera->IsEnabled())
        return CAMERA_TYPE::MAIN;
    return CAMERA_TYPE::NONE;
}

Ref<engine::Camera> InGameCameraManager::GetCamera(CAMERA_TYPE type) const
{
    switch (type) {
    case CAMERA_TYPE::MAIN: return mainGameCamera;
    case CAMERA_TYPE::CINEMA: return cinematicCamera;
    default: return {};
    }
}

void InGameCameraManager::_SetAudioListener()
{
    switch (GetNowCameraType()) {
    case CAMERA_TYPE::MAIN: SoundManager::Instance()->SetAudioListener(mainGameCameraListner); break;
    case CAMERA_TYPE::CINEMA: SoundManager::Instance()->SetAudioListener(cinematicCameraListner); break;
    // With neither camera enabled the current listener stays in place.
    default: break;
    }
}

void InGameCameraManager::LoadCamera()
{
    const bool tilt = Option::Instance()->aimType == Option::AimType::Tilt;
    // A root from an earlier battle lost the control that the option did not choose then; it is made afresh when
    // the option has changed since.
    if (mainGameCameraBase) {
        // The root holds just the control that _KeepChosenAimControl left on it, so finding the
        // wanted type means that the option still matches.
        const bool hasChosen =
            tilt ? static_cast<bool>(mainGameCameraBase->GetComponentInChildren<UserAimControlTiltPvd>(true))
                 : static_cast<bool>(mainGameCameraBase->GetComponentInChildren<UserAimControlPad>(true));
        if (!hasChosen) {
            mainGameCameraBase->DestroyNow();
            // The references into the destroyed root go with it, and the null root makes the load
            // below create a new one.
            mainGameCameraBase = nullptr;
            mainGameCamera = nullptr;
            mainGameCameraListner = nullptr;
            userCameraController = nullptr;
        }
    }
    if (!mainGameCameraBase)
        mainGameCameraBase = LoadRoot(kMainTemplate);
    if (!cinematicCameraBase)
        cinematicCameraBase = LoadRoot(kCinematicTemplate);
    const Ref<SceneObject> self{GetObject()};

    if (mainGameCameraBase) {
        // The root may still hang under a target from SetMainCameraFollowingTarget, so it is
        // brought back under the manager on each load.
        mainGameCameraBase->SetParent(self, SceneObject::Keep::LocalPlacement);
        // The parts are looked up again even on a reused root, because ClearData has dropped most
        // of them.
        mainGameCameraTransformController = mainGameCameraBase->GetComponent<CameraTransformController>();
        mainGameCamera = mainGameCameraBase->GetComponentInChildren<engine::Camera>(true);
        if (mainGameCamera)
            mainGameCamera->SetEnabled(true);
        // Both listeners are switched off here and below; the choice between them is left to
        // _SetAudioListener at the end.
        mainGameCameraListner = OnObjectOrBelow<engine::AudioListener>(mainGameCamera);
        if (mainGameCameraListner)
            mainGameCameraListner->SetEnabled(false);
        cameraShaker = mainGameCameraBase->GetComponentInChildren<ZantoFPSCamera>(true);
        recoillingCamera = mainGameCameraBase->GetComponentInChildren<RecoilingCamera>(true);
        userCameraController = mainGameCameraBase->GetComponentInChildren<UserCameraController>(true);
        _shotGunAimCollider = OnObjectOrBelow<ShotGunAimCollider>(mainGameCamera);
        // Needs userCameraController, found just above, to hand it the control that stays.
        _KeepChosenAimControl();
    }
    if (cinematicCameraBase) {
        cinematicCameraBase->SetParent(self, SceneObject::Keep::LocalPlacement);
        cinematicCameraTransformController = cinematicCameraBase->GetComponent<CameraTransformController>();
        cinematicActionController = cinematicCameraBase->GetComponentInChildren<CinematicCameraController>(true);
        cinematicCamera = cinematicCameraBase->GetComponentInChildren<engine::Camera>(true);
        if (cinematicCamera)
            cinematicCamera->SetEnabled(false);
        cinematicCameraListner = OnObjectOrBelow<engine::AudioListener>(cinematicCamera);
        if (cinematicCameraListner)
            cinematicCameraListner->SetEnabled(false);
    }
    // Comes after the main camera is enabled and the cinematic one disabled, as the choice of
    // listener follows from those states.
    _SetAudioListener();
    // Lets waiting _SetAimTarget routines go on. It is set even when a template failed to load,
    // which is why those routines also test the controller itself.
    _InitData = true;
}

// Leaves the rig with the one aim control that the option asks for and destroys the other. This
// can't be undone on the same root, so LoadCamera replaces the root when the option changes.
void InGameCameraManager::_KeepChosenAimControl()
{
    const Ref<UserAimControlPad> pad = mainGameCameraBase->GetComponentInChildren<UserAimControlPad>(true);
    const Ref<UserAimControlTiltPvd> tilt = mainGameCameraBase->GetComponentInChildren<UserAimControlTiltPvd>(true);
    const bool chooseTilt = Option::Instance()->aimType == Option::AimType::Tilt;
    const Ref<UserAimControl> kept = chooseTilt ? Ref<UserAimControl>{tilt} : Ref<UserAimControl>{pad};
    const Ref<UserAimControl> dropped = chooseTilt ? Ref<UserAimControl>{pad} : Ref<UserAimControl>{tilt};
    if (dropped) {
        dropped->SetEnabled(false);
        dropped->DestroyComponent();
    }
    // May be null when the template lacks the chosen control; the users of aimControl test for
    // that.
    aimControl = kept;
    if (kept)
        kept->SetEnabled(true);
    if (kept && userCameraController)
        userCameraController->aimControl = kept;
}

void InGameCameraManager::InitCamera()
{
    if (_gray) {
        _gray->grayRatio = 0;
        _gray->SetEnabled(false);
    }
    if (mainGameCamera) {
        mainGameCamera->SetEnabled(true);
        // LerpCameraFov writes to a camera's own field of view and leaves it changed, so both
        // cameras are put back to the same value before a battle.
        mainGameCamera->fieldOfView = kBattleFieldOfView;
    }
    if (cinematicCamera) {
        cinematicCamera->SetEnabled(false);
        cinematicCamera->fieldOfView = kBattleFieldOfView;
    }
    if (_shotGunAimCollider)
        _shotGunAimCollider->EnableCollider(false);
    if (mainGameCameraTransformController) {
        // Drops any look-at target left from before; the aim is then reset along with it.
        mainGameCameraTransformController->SetLookAtTarget(nullptr, false, kFollowingRotSpeed);
        if (aimControl)
            aimControl->ResetAim();
    }
    EnableBlurCamera(false);
    _SetAudioListener();
}

void InGameCameraManager::SetXInvertCamera()
{
    if (userCameraController)
        userCameraController->SetXInvert();
}

// Recoil is held off by default and is let through between this call and OnEnd_Battle.
void InGameCameraManager::OnStart_Battle()
{
    if (recoillingCamera)
        recoillingCamera->DisableUpdate(false);
    if (cameraShaker)
        cameraShaker->OnStart();
}

void InGameCameraManager::OnEnd_Battle()
{
    EnableShotGunAimCollider(false);
    EnableBlurCamera(false);
    if (recoillingCamera)
        recoillingCamera->DisableUpdate(true);
}

// Forgets the parts found inside the rigs and resets the blend and aim state. The roots, cameras
// and listeners are kept, so that the next LoadCamera can reuse them.
void InGameCameraManager::ClearData()
{
    // Aim requests made from now on wait until the next LoadCamera.
    _InitData = false;
    toMainCamTime = 0.5f;
    // The first target of the next battle resets the aim instead of carrying over the old
    // direction.
    _InitAimTarget = true;
    // Stops a blend in progress; otherwise OnLateFrame would go on with it.
    _LerpCameraOn = false;
    _LerpCameraTramform_To = nullptr;
    _LerpCameraTramform_From = nullptr;
    _LerpCameraStartPosition = {};
    _LerpCameraTramform_Duration = 0;
    _LerpCameraStartTime = 0;
    _LerpCameraFirstTime = false;
    _shotGunAimCollider = nullptr;
    cameraShaker = nullptr;
    recoillingCamera = nullptr;
    mainGameCameraTransformController = nullptr;
    cinematicCameraTransformController = nullptr;
    cinematicActionController = nullptr;
    aimControl = nullptr;
    for (const auto& camera : {mainGameCamera, cinematicCamera}) {
        if (camera && camera->IsEnabled())
            camera->SetEnabled(false);
    }
}

void InGameCameraManager::SetMainCameraFollowingTarget(const Ref<SceneObject>& target)
{
    if (mainGameCameraBase && target) {
        mainGameCameraBase->SetParent(target, SceneObject::Keep::LocalPlacement);
        // Clears the local offset, so the rig sits exactly on the target and moves with it. With a
        // null target the rig stays where it is.
        mainGameCameraBase->ResetLocalTransform();
    }
    _SetAudioListener();
}

void InGameCameraManager::ReleaseMainCameraFollowingTarget(const Ref<SceneObject>& targetParents)
{
    // Acts only when the rig still hangs under the caller's target. A late release by an old
    // target therefore can't detach a camera that has since moved on to a new one.
    if (!mainGameCameraBase || !targetParents || mainGameCameraBase->Parent() != targetParents)
        return;
    const Ref<GameManager> game = GameManager::Existing();
    const Ref<SceneObject> playersRoot =
        game && game->inGameFolders ? game->inGameFolders->playersRoot : Ref<SceneObject>{};
    // The manager's own object is the fallback when the battle has no folder for players.
    mainGameCameraBase->SetParent(playersRoot ? playersRoot : Ref<SceneObject>{GetObject()});
}

void InGameCameraManager::ChangeCameraToCinematicCamera(const Ref<SceneObject>& target, float interpolationTime)
{
    // A blend back to the main camera moves the cinematic camera's object itself. Clearing that
    // offset here puts it back on its rig before the next use.
    if (cinematicCamera)
        cinematicCamera->GetObject().ResetLocalTransform();
    if (cinematicActionController)
        cinematicActionController->GetObject().ResetLocalTransform();
    if (mainGameCamera)
        mainGameCamera->SetEnabled(false);
    if (cinematicCamera)
        cinematicCamera->SetEnabled(true);
    SoundManager::Instance()->SetAudioListener(cinematicCameraListner);
    // With a target, the cinematic rig starts from the main camera's place and rotation, so the
    // view moves off from what the player was seeing. The intros pass no target and choose a pivot
    // afterwards.
    if (target && cinematicCameraTransformController && mainGameCamera) {
        SceneObject& controller = cinematicCameraTransformController->GetObject();
        controller.SetPosition(mainGameCamera->GetObject().Position());
        controller.SetRotation(mainGameCamera->GetObject().Rotation());
        FollowCinematicCamera(target, 1, 8, 0);
    }
    if (mainGameCamera && cinematicCamera)
        StartRoutine(LerpCameraFov(mainGameCamera, cinematicCamera, interpolationTime));
}

void InGameCameraManager::FollowCinematicCamera(const Ref<SceneObject>& target, float yOffset, float followSpeed,
                                                float followDistance)
{
    if (!cinematicCameraTransformController)
        return;
    // Looking and following are set separately, so both need the same target. The rotation speed
    // is fixed, while the offset, speed and distance come from the caller.
    cinematicCameraTransformController->SetLookAtTarget(target, false, kFollowingRotSpeed);
    cinematicCameraTransformController->SetFollowingTarget(target, false, yOffset, followSpeed, followDistance);
}

// A straight cut: both cameras and the listener change at once, with no movement between them.
void InGameCameraManager::ForceChangeCinematicToIngameCamera()
{
    if (mainGameCamera)
        mainGameCamera->SetEnabled(true);
    if (cinematicCamera)
        cinematicCamera->SetEnabled(false);
    SoundManager::Instance()->SetAudioListener(mainGameCameraListner);
}

void InGameCameraManager::CallChangeCameraToIngameCamera()
{
    StartRoutine(ChangeCameraToIngameCamera());
}

Routine InGameCameraManager::ChangeCameraToIngameCamera()
{
    if (!mainGameCamera || !cinematicCamera)
        co_return;
    // Runs beside the movement and takes the same time, so the cinematic camera should have the
    // main one's field of view when it arrives.
    StartRoutine(LerpCameraFov(cinematicCamera, mainGameCamera, toMainCamTime));
    SceneObject& cinematic = cinematicCamera->GetObject();
    SceneObject& main = mainGameCamera->GetObject();
    // Kept as an offset from the main camera rather than a world position, so the blend can follow
    // a main camera that moves, for example with a car.
    _LerpCameraStartPosition = cinematic.Position() - main.Position();
    _LerpCameraTramform_To = Ref<SceneObject>{main};
    _LerpCameraTramform_From = Ref<SceneObject>{cinematic};
    // Both conditions must hold for an immediate switch. A gap of 0.005 with a turn of half a
    // degree switches now; the same gap with a turn of 5 degrees still blends.
    if (glm::length(_LerpCameraStartPosition) <= kSamePlace &&
        AngleBetween(cinematic.Rotation(), main.Rotation()) <= kSameAngle) {
        mainGameCamera->SetEnabled(true);
        cinematicCamera->SetEnabled(false);
        _SetAudioListener();
        co_return;
    }
    _LerpCameraTramform_Duration = toMainCamTime;
    // Asks the first step to measure the offset again, as the cameras may move before it runs.
    _LerpCameraFirstTime = true;
    _LerpCameraStartTime = Time::RealNow();
    // From here OnLateFrame does the work. The cinematic camera stays enabled and is moved towards
    // the main one, which takes over on arrival.
    _LerpCameraOn = true;
    co_await engine::NextFrame{};
    // While the blend is still running this picks the cinematic listener; _LerpCameraStep hands
    // over to the main one when it ends.
    _SetAudioListener();
}

void InGameCameraManager::OnLateFrame()
{
    if (_LerpCameraOn)
        _LerpCameraStep();
}

// Does one frame of the blend prepared by ChangeCameraToIngameCamera, moving the cinematic camera
// to where the main camera is now, or finishes it when the time is up.
void InGameCameraManager::_LerpCameraStep()
{
    // Any missing reference gives up the blend, with the cameras left as they are.
    if (!_LerpCameraTramform_To || !_LerpCameraTramform_From || !mainGameCamera || !cinematicCamera) {
        _LerpCameraOn = false;
        return;
    }
    SceneObject& to = *_LerpCameraTramform_To;
    SceneObject& from = *_LerpCameraTramform_From;
    if (std::exchange(_LerpCameraFirstTime, false))
        _LerpCameraStartPosition = from.Position() - to.Position();
    const float elapsed = Time::RealNow() - _LerpCameraStartTime;
    // This test also protects the division below: a duration of zero ends here on the first step.
    if (elapsed >= _LerpCameraTramform_Duration) {
        // Placed exactly on the main camera before the switch, so the picture doesn't jump.
        from.SetPosition(to.Position());
        from.SetRotation(to.Rotation());
        if (!mainGameCamera->IsEnabled())
            StartRoutine(LerpCameraFov(cinematicCamera, mainGameCamera, 0.5f));
        mainGameCamera->SetEnabled(true);
        cinematicCamera->SetEnabled(false);
        SoundManager::Instance()->SetAudioListener(mainGameCameraListner);
        _LerpCameraOn = false;
        return;
    }
    const float t = engine::Clamp01(elapsed / _LerpCameraTramform_Duration);
    const Vec3 target = to.Position();
    // The start moves along with the main camera. With an offset of 4 and the main camera at x 10
    // the start is 14 and the halfway point 12; if the main camera has moved to 11, halfway is 13.
    const Vec3 start = _LerpCameraStartPosition + target;
    from.SetPosition({tweenTypeFunction(start.x, target.x, t), tweenTypeFunction(start.y, target.y, t),
                      tweenTypeFunction(start.z, target.z, t)});
    // Turns from the current rotation, not from a stored start, so t is a share of the turn that
    // remains. At t 0.5 half of what is left goes in one frame, and the turn runs ahead of the
    // position.
    from.SetRotation(glm::slerp(from.Rotation(), to.Rotation(), t));
}

// Changes the field of view of `from` alone; `to` is read once for the goal. Both must be
// non-null, which the callers check. The references are taken by value because the routine
// outlives the call that starts it.
Routine InGameCameraManager::LerpCameraFov(Ref<engine::Camera> from, Ref<engine::Camera> to, float duration)
{
    const float start = Time::Now();
    const float toFov = to->fieldOfView;
    const float fromFov = from->fieldOfView;
    if (toFov == fromFov)
        co_return;
    // With a duration of zero the loop is skipped, so there is no division by zero and the goal is
    // set at once. Between 45 and 60 the halfway value is 52.5.
    while (duration > Time::Now() - start) {
        from->fieldOfView = tweenTypeFunction(fromFov, toFov, engine::Clamp01((Time::Now() - start) / duration));
        ZantoDebug::Debug::LogFormat(kCameraLog, " Cinematic fov :{0}", from->fieldOfView);
        co_await engine::NextFrame{};
    }
    // The last frame rarely falls exactly on the end, so the goal is written outright.
    from->fieldOfView = toFov;
}

Routine InGameCameraManager::LerpCameraTramform(Ref<SceneObject> from, Ref<SceneObject> to, float duration)
{
    ZantoDebug::Debug::Log(kTransformLog, "LerpCameraTramform start");
    const float start = Time::Now();
    while (duration > Time::Now() - start) {
        const float t = engine::Clamp01((Time::Now() - start) / duration);
        // Both ends are read anew each frame. As the start is the place already reached, the steps
        // add up and the object closes in sooner than the curve alone would bring it.
        const Vec3 current = from->Position();
        const Vec3 goal = to->Position();
        from->SetPosition({tweenTypeFunction(current.x, goal.x, t), tweenTypeFunction(current.y, goal.y, t),
                           tweenTypeFunction(current.z, goal.z, t)});
        from->SetRotation(glm::slerp(from->Rotation(), to->Rotation(), t));
        co_await engine::EndOfFrame{};
    }
    // Ends exactly on the goal wherever the last step stopped.
    from->SetPosition(to->Position());
    from->SetRotation(to->Rotation());
}

// Readies the cinematic controller, then picks the intro by battle type. Duels are filmed around
// the opponent's shooter; table, story and co-op battles start from the player's main camera.
void InGameCameraManager::StartIntro()
{
    if (cinematicActionController)
        cinematicActionController->Init();
    const BattleType type = GameManager::Instance()->battleSceneManagerHolder->GetNowBattleType();
    if (FilmedAsADuel(type))
        _StartPVPIntro();
    else if (type == BattleType::PVE_TableBattle || type == BattleType::PVE_Story || type == BattleType::PVP_CoOp)
        _StartRobberyIntro();
    else
        _StartDefaultIntro();
}

void InGameCameraManager::StartEndCutScene()
{
    if (cinematicActionController)
        cinematicActionController->Init();
    // A co-op battle ends with no cut-scene.
    const BattleType type = GameManager::Instance()->battleSceneManagerHolder->GetNowBattleType();
    if (FilmedAsADuel(type))
        _StartPVPIntro();
    else if (type == BattleType::PVE_TableBattle || type == BattleType::PVE_Story)
        _StartRobberyIntro();
    else
        EndIntro();
}

void InGameCameraManager::_StartPVPIntro()
{
    ChangeCameraToCinematicCamera(nullptr, 0.5f);
    SetCinematicCameraPivot(CinematicCameraPivot::OpponentShooter);
    // Must come after the pivot is set, because SetCinematicCameraPivot resets the camera
    // animation. The other intros below keep the same order.
    PlayCinematicCameraAnimation(static_cast<int32_t>(CameraAinmationType::PVP_Intro));
}

void InGameCameraManager::_StartRobberyIntro()
{
    ChangeCameraToCinematicCamera(nullptr, 0.5f);
    SetCinematicCameraPivot(CinematicCameraPivot::MyMainCamera);
    PlayCinematicCameraAnimation(static_cast<int32_t>(CameraAinmationType::Robbery_Intro));
}

void InGameCameraManager::_StartTruckIntro()
{
    ChangeCameraToCinematicCamera(nullptr, 0.5f);
    SetCinematicCameraPivot(CinematicCameraPivot::MyMainCamera);
    PlayCinematicCameraAnimation(static_cast<int32_t>(CameraAinmationType::Event_Truck_Intro));
}

void InGameCameraManager::_StartBossIntro(uint32_t chapter)
{
    ChangeCameraToCinematicCamera(nullptr, 0.5f);
    SetCinematicCameraPivot(CinematicCameraPivot::OpponentShooter);
    switch (chapter) {
    case 1: PlayCinematicCameraAnimation(static_cast<int32_t>(CameraAinmationType::Event_Boss1_Intro)); break;
    case 2: PlayCinematicCameraAnimation(static_cast<int32_t>(CameraAinmationType::Event_Boss2_Intro)); break;
    case 3: PlayCinematicCameraAnimation(static_cast<int32_t>(CameraAinmationType::Event_Boss3_Intro)); break;
    // A chapter outside 1 to 3 still gets the cinematic camera and its pivot, but no animation is
    // started.
    default: break;
    }
}

void InGameCameraManager::EndIntro()
{
    // The blend is started, not waited for, so ReadyToGo below can be called while the camera is
    // still on its way.
    StartRoutine(ChangeCameraToIngameCamera());
    const Ref<GameManager> game = GameManager::Instance();
    if (game->battleSceneManagerHolder && game->battleSceneManagerHolder->GetManager())
        game->ReadyToGo();
}

// The number must be one of the values of CameraAinmationType, since it is converted as it stands.
void InGameCameraManager::PlayCinematicCameraAnimation(int32_t type)
{
    if (cinematicActionController)
        cinematicActionController->PlayCamearaAnimation(static_cast<CameraAinmationType>(type));
}

void InGameCameraManager::SetCinematicCameraPivot(CinematicCameraPivot pivot)
{
    const Ref<BattlePlayerManager> players = BattlePlayerManager::Instance();
    const Ref<ZANTO::Player> user = players->GetUserPlayer();
    Ref<ZANTO::Player> opponent;
    if (user) {
        // The opponent is the first player found on another team. Without a user player there is
        // no team to compare, and the opponent stays null.
        const auto others = players->GetOtherTeamPlayers(user->playerInfo->playerData->team, false);
        if (!others.empty())
            opponent = others.front();
    }
    // Happens before the target is known, so the animation is reset even when the pivot turns out
    // to have no object.
    if (cinematicActionController)
        cinematicActionController->ResetCameraAnimation();

    Ref<SceneObject> target;
    // These two give null when the player, or the shooter or car, is missing, so the cases below
    // need no tests of their own.
    const auto shooterOf = [](const Ref<ZANTO::Player>& player) {
        const Ref<ShooterBase> shooter = player ? player->GetMainShooter() : nullptr;
        return shooter ? Ref<SceneObject>{shooter->GetObject()} : Ref<SceneObject>{};
    };
    const auto carOf = [](const Ref<ZANTO::Player>& player) {
        const Ref<ZantoCar> car = player ? player->GetCar() : nullptr;
        return car ? Ref<SceneObject>{car->GetObject()} : Ref<SceneObject>{};
    };
    switch (pivot) {
    case CinematicCameraPivot::MyMainCamera:
        target = mainGameCamera ? Ref<SceneObject>{mainGameCamera->GetObject()} : nullptr;
        break;
    case CinematicCameraPivot::MyShooter: target = shooterOf(user); break;
    case CinematicCameraPivot::OpponentShooter: target = shooterOf(opponent); break;
    case CinematicCameraPivot::MyCar: target = carOf(user); break;
    case CinematicCameraPivot::OpponentCar: target = carOf(opponent); break;
    default: return;
    }
    // Without a target the rig keeps following whatever it followed before. The numbers are a
    // height offset of 1, a follow speed of 3 and a distance of 0.
    if (target && cinematicCameraTransformController)
        cinematicCameraTransformController->SetFollowingTarget(target, true, 1, 3, 0);
}

void InGameCameraManager::SetAimTarget(const Ref<SceneObject>& targetTransform, bool autoTarget)
{
    StartRoutine(_SetAimTarget(targetTransform, autoTarget));
}

void InGameCameraManager::ChangeMainCameraLookAtTarget(const Ref<SceneObject>& target, bool update)
{
    StartRoutine(_SetAimTarget(target, update));
    _SetAudioListener();
}

// Waits for the main rig, then turns it to a new target. The first target after ClearData resets
// the aim, and later ones keep the aim's direction in the world. The target is taken by value
// because the wait can outlast the caller's reference.
Routine InGameCameraManager::_SetAimTarget(Ref<SceneObject> targetTransform, bool autoTarget)
{
    // Tested again every frame, as LoadCamera may not have run yet or ClearData may have dropped
    // the controller. A message is logged for each frame of waiting.
    while (!_InitData || !mainGameCameraTransformController || !mainGameCameraTransformController->movementController) {
        ZantoDebug::Debug::Log(kAimError, "(aim) the main camera's transform controller is missing");
        co_await engine::NextFrame{};
    }
    // A null target is only logged; it is still handed to the controller below.
    if (!targetTransform)
        ZantoDebug::Debug::Log(kAimError, "(aim) targetTransform is null!!");
    CameraTransformController& controller = *mainGameCameraTransformController;
    if (_InitAimTarget) {
        // The flag is passed on inverted: autoTarget true reaches the controller as false.
        controller.SetLookAtTarget(targetTransform, !autoTarget, kFollowingRotSpeed);
        if (aimControl)
            aimControl->ResetAim();
        _InitAimTarget = false;
        ZantoDebug::Debug::Log(kAimError, "(aim) ResetAim");
        co_return;
    }
    // The camera's base turns to the new target; the aim is turned back so that it still points the same way.
    const Vec3 forward = aimControl ? aimControl->GetObject().Forward() : Vec3{};
    controller.SetLookAtTarget(targetTransform, !autoTarget, kFollowingRotSpeed);
    if (aimControl) {
        SceneObject& aim = aimControl->GetObject();
        // If the aim points 10 degrees right of the base and the base turns 30 degrees right, the
        // aim must end 20 degrees left of it. LookAt sets that rotation, and the control then has
        // to take it over as its own state.
        aim.LookAt(aim.Position() + forward);
        aimControl->ResetAimFromLocalRot();
    }
    ZantoDebug::Debug::Log(kAimError, "(aim) ResetAimFromLocalRot");
}

void InGameCameraManager::LookAtCamera(CAMERA_TYPE cameraType, const Ref<SceneObject>& target, bool update,
                                       float followingRotSpeed)
{
    // Any type other than CINEMA, NONE included, means the main camera.
    const Ref<CameraTransformController> controller =
        cameraType == CAMERA_TYPE::CINEMA ? cinematicCameraTransformController : mainGameCameraTransformController;
    if (controller)
        controller->SetLookAtTarget(target, update, followingRotSpeed);
}

void InGameCameraManager::ResetCameraController()
{
    // Either rig may be absent or have no movement controller, and is then passed over.
    for (const auto& controller : {mainGameCameraTransformController, cinematicCameraTransformController}) {
        if (controller && controller->movementController)
            controller->movementController->Reset();
    }
}

void InGameCameraManager::PlayCameraAnimation(CameraAnimation type)
{
    if (cameraShaker)
        cameraShaker->PlayCameraAnimation(type, 1);
}

// The values are not kept here: a call made while there is no shaker is lost and has to be
// repeated after LoadCamera.
void InGameCameraManager::SetFireAnimParam(float rotationX, float rotationZ, float movementX, float movementY,
                                           float movementZ, float amplitudeX, float amplitudeZ, float decrementRotation,
                                           float decrementPosition)
{
    if (cameraShaker)
        cameraShaker->SetFireAnimParam(rotationX, rotationZ, movementX, movementY, movementZ, amplitudeX, amplitudeZ,
                                       decrementRotation, decrementPosition);
}

// As with the fire values, the recoil is not remembered when the camera part is missing.
void InGameCameraManager::SetGunRecoil(const Ref<GunRecoil>& recoil)
{
    if (recoillingCamera)
        recoillingCamera->SetGunRecoil(recoil);
}

void InGameCameraManager::EnableShotGunAimCollider(bool enable)
{
    if (_shotGunAimCollider)
        _shotGunAimCollider->EnableCollider(enable);
}

void InGameCameraManager::ResetShotGunAimCollider(Vec3 colliderScale, const Callback<bool>& onCollider)
{
    if (_shotGunAimCollider)
        _shotGunAimCollider->ResetCollider(colliderScale, onCollider);
}

// Sets both cameras, so the blur stays the same across a switch between them.
void InGameCameraManager::EnableBlurCamera(bool enable)
{
    EnableOn<engine::BlurEffect>(cinematicCamera, enable);
    EnableOn<engine::BlurEffect>(mainGameCamera, enable);
}

void InGameCameraManager::EnableOldFilmEffect(bool enable)
{
    // Reaches just the camera in use at the time of the call, so turning the effect on and off
    // must happen under the same camera.
    EnableOn<engine::ColorLookupEffect>(GetNowCamera(), enable);
}

void InGameCameraManager::ChangeGrayScreen(float delay, float from, float to, float duration)
{
    // Looked up on first use and then kept, so later calls skip the search. The effect sits in the
    // cinematic rig.
    if (!_gray && cinematicCameraBase)
        _gray = cinematicCameraBase->GetComponentInChildren<CustomGrayscale>(true);
    if (!_gray)
        return;
    // Enabled before the delay, so until the fade begins it shows the ratio it last had.
    _gray->SetEnabled(true);
    StartRoutine(_FadeInGray(delay, from, to, duration));
}

Routine InGameCameraManager::_FadeInGray(float delay, float from, float to, float duration)
{
    co_await engine::Seconds(delay);
    float passed = 0;
    // The comparison includes equality, so a duration of zero still runs one pass; the ratio
    // inside then uses 1 and sets `to` directly.
    while (passed <= duration) {
        // Tested on each pass, because frames go by between them.
        if (_gray)
            _gray->grayRatio = glm::mix(from, to, duration > 0 ? engine::Clamp01(passed / duration) : 1.0f);
        passed += Time::Delta();
        co_await engine::NextFrame{};
    }
}

void InGameCameraManager::ChangeOldScreen(bool isActive)
{
    const Ref<CustomFilmScreen> cinematic =
        cinematicCameraBase ? cinematicCameraBase->GetComponentInChildren<CustomFilmScreen>(true) : nullptr;
    const Ref<CustomFilmScreen> main = OnObjectOrBelow<CustomFilmScreen>(mainGameCamera);
    // Both or neither: if one camera lacks the effect, the other is left alone too, and the two
    // stay in step.
    if (!cinematic || !main)
        return;
    for (const Ref<CustomFilmScreen>& film : {cinematic, main}) {
        if (isActive)
            film->OnScreen();
        else
            film->OffScreen();
    }
}
