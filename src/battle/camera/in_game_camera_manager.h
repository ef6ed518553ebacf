#pragma once

#include "battle/camera/camera_shake.h"
#include "core/prelude.h"
#include "core/util.h"

namespace engine {
class AudioListener;
class Camera;
} // namespace engine
class CameraTransformController;
class CinematicCameraController;
class CustomGrayscale;
class GunRecoil;
class ShotGunAimCollider;
class UserAimControl;
class UserCameraController;

ENGINE_ENUM(CAMERA_TYPE, NONE = 0, MAIN = 1, CINEMA = 2);
/// What the cinematic camera is attached to.
ENGINE_ENUM(CinematicCameraPivot, None = -1, MyMainCamera = 0, MyShooter = 1, OpponentShooter = 2, MyCar = 3,
            OpponentCar = 4);

/// The battle's two cameras: the main one that the player aims with and the cinematic one that intros and cut-scenes
/// fly. Exactly one is on, and the audio listener goes with it. Loaded with the first battle and kept for the run.
class InGameCameraManager : public Component {
public:
    /// The battle root's cameras; empty once the root is gone, as during a teardown.
    static Ref<InGameCameraManager> Existing();

    // The battle's life, in order.
    void LoadCamera();
    void InitCamera();
    /// The shooter camera's own mirroring does nothing.
    void SetXInvertCamera();
    void SetMainCameraFollowingTarget(const Ref<SceneObject>& target);
    void OnStart_Battle();
    void OnEnd_Battle();
    /// Forgets the parts found by LoadCamera and turns both cameras off; the cameras themselves stay.
    void ClearData();
    /// Only when the main camera hangs under that object.
    void ReleaseMainCameraFollowingTarget(const Ref<SceneObject>& targetParents);

    // Switching between the cameras.
    void ChangeCameraToCinematicCamera(const Ref<SceneObject>& target, float interpolationTime);
    void CallChangeCameraToIngameCamera();
    void ForceChangeCinematicToIngameCamera();
    void SetCinematicCameraPivot(CinematicCameraPivot pivot);
    void PlayCinematicCameraAnimation(int32_t type);
    void FollowCinematicCamera(const Ref<SceneObject>& target, float yOffset, float followSpeed, float followDistance);
    void ChangeMainCameraLookAtTarget(const Ref<SceneObject>& target, bool update);

    // Intros and cut-scenes, chosen by the open battle's type.
    void StartIntro();
    void StartEndCutScene();
    /// Back to the main camera, and the battle is told that the intro is over.
    void EndIntro();

    // Aim and view.
    /// Turns the main camera to a new target while the player's aim on screen stays where it was.
    void SetAimTarget(const Ref<SceneObject>& targetTransform, bool autoTarget);
    void LookAtCamera(CAMERA_TYPE cameraType, const Ref<SceneObject>& target, bool update, float followingRotSpeed);
    void ResetCameraController();

    // Effects, passed on to the parts that do them.
    void PlayCameraAnimation(CameraAnimation type);
    void SetFireAnimParam(float rotationX, float rotationZ, float movementX, float movementY, float movementZ,
                          float amplitudeX, float amplitudeZ, float decrementRotation, float decrementPosition);
    void SetGunRecoil(const Ref<GunRecoil>& recoil);
    void EnableShotGunAimCollider(bool enable);
    void ResetShotGunAimCollider(Vec3 colliderScale, const Callback<bool>& onCollider);
    void EnableBlurCamera(bool enable);
    void EnableOldFilmEffect(bool enable);
    /// After `delay` seconds the picture fades from `from` to `to` grey over `duration` seconds.
    void ChangeGrayScreen(float delay, float from, float to, float duration);
    void ChangeOldScreen(bool isActive);

    /// Cameras made by hand instead of loaded, as for a scene built in code.
    void SetCameras(const Ref<engine::Camera>& main, const Ref<engine::Camera>& cinematic)
    {
        mainGameCamera = main;
        cinematicCamera = cinematic;
    }

    Ref<SceneObject> MainGameCameraBase() const { return mainGameCameraBase; }
    Ref<SceneObject> CinematicCameraBase() const { return cinematicCameraBase; }
    Ref<engine::Camera> MainGameCamera() const { return mainGameCamera; }
    Ref<engine::Camera> CinematicCamera() const { return cinematicCamera; }
    Ref<CameraTransformController> MainCameraTransformController() const { return mainGameCameraTransformController; }
    Ref<CameraTransformController> CinematicCameraTransformController() const
    {
        return cinematicCameraTransformController;
    }
    Ref<UserAimControl> AimControl() const { return aimControl; }
    /// The cinematic camera when it is on, else the main one when it is on, else the engine's main camera.
    Ref<engine::Camera> GetNowCamera() const;
    CAMERA_TYPE GetNowCameraType() const;
    Ref<engine::Camera> GetCamera(CAMERA_TYPE type) const;
    bool IsLoaded() const { return _InitData; }

    float toMainCamTime = 0.5f;
    /// The camera that follows the local shooter.
    OptionalRef<UserCameraController> userCameraController;

private:
    /// Glides the cinematic camera onto the main one over `toMainCamTime` of real time, and then switches.
    Routine ChangeCameraToIngameCamera();
    Routine LerpCameraFov(Ref<engine::Camera> from, Ref<engine::Camera> to, float duration);
    Routine LerpCameraTramform(Ref<SceneObject> from, Ref<SceneObject> to, float duration);
    void OnCreate() override;
    void OnLateFrame() override;

    void _SetAudioListener();
    void _StartPVPIntro();
    void _StartRobberyIntro();
    void _StartTruckIntro();
    void _StartBossIntro(uint32_t chapter);
    void _StartDefaultIntro() { EndIntro(); }
    void _LerpCameraStep();
    Routine _SetAimTarget(Ref<SceneObject> targetTransform, bool autoTarget);
    Routine _FadeInGray(float delay, float from, float to, float duration);
    void _KeepChosenAimControl();

    OptionalRef<SceneObject> mainGameCameraBase;
    OptionalRef<SceneObject> cinematicCameraBase;
    OptionalRef<CameraTransformController> mainGameCameraTransformController;
    OptionalRef<CameraTransformController> cinematicCameraTransformController;
    OptionalRef<CinematicCameraController> cinematicActionController;
    OptionalRef<UserAimControl> aimControl;
    OptionalRef<engine::Camera> mainGameCamera;
    OptionalRef<engine::Camera> cinematicCamera;
    OptionalRef<engine::AudioListener> mainGameCameraListner;
    OptionalRef<engine::AudioListener> cinematicCameraListner;
    Util::EasingFunction tweenTypeFunction{};
    OptionalRef<ZantoFPSCamera> cameraShaker;
    OptionalRef<RecoilingCamera> recoillingCamera;
    bool _InitAimTarget = true;

    bool _LerpCameraOn = false;
    OptionalRef<SceneObject> _LerpCameraTramform_To;
    OptionalRef<SceneObject> _LerpCameraTramform_From;
    Vec3 _LerpCameraStartPosition{};
    float _LerpCameraTramform_Duration = 0;
    float _LerpCameraStartTime = 0;
    bool _LerpCameraFirstTime = false;

    OptionalRef<CustomGrayscale> _gray;
    OptionalRef<ShotGunAimCollider> _shotGunAimCollider;
    bool _InitData = false;

    ENGINE_COMPONENT(InGameCameraManager, Component, toMainCamTime)
};
