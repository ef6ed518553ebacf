#pragma once

#include "core/prelude.h"

namespace engine {
class Camera;
}
class GunRecoil;
class UserCameraController;

ENGINE_ENUM(CameraAnimationType, None = 0, KnockBack = 1, GrenadeBoom = 2, Fire = 3, KnockBack_statusEffect = 4,
            Fire_Launcher = 5);

/// The battle's camera rig: the main camera keeps to the local player's camera position, looking at its car from
/// behind the shooter. Made once, on the first battle's load, and kept for the run.
// TODO(unbuilt): the intro, knock-back and zoom cameras, aim targets, shakes, animations and the end cameras.
class InGameCameraManager : public Component {
public:
    void LoadCamera();
    void InitCamera();
    void OnStart_Battle() {}
    void OnEnd_Battle() {}
    /// The main camera keeps to that object from now on.
    void SetMainCameraFollowingTarget(const Ref<SceneObject>& target);
    /// Only when it is the one followed.
    void ReleaseMainCameraFollowingTarget(const Ref<SceneObject>& target);
    void SetXInvertCamera() { xInverted = true; }
    void ClearData();
    /// The intro is over: the in-game camera takes over and the battle is ready.
    void EndIntro();

    Ref<engine::Camera> mainBattleCamera() const { return _mainBattleCamera; }
    void SetMainBattleCamera(const Ref<engine::Camera>& camera) { _mainBattleCamera = camera; }
    /// The camera of the cut-scenes; empty until one is set.
    Ref<engine::Camera> CinematicCamera() const { return cinematicCamera; }
    OptionalRef<engine::Camera> cinematicCamera;
    void SetFireAnimParam(float /*rotationX*/, float /*rotationZ*/, float /*movementX*/, float /*movementY*/,
                          float /*movementZ*/, float /*amplitudeX*/, float /*amplitudeZ*/, float /*decrementRotation*/,
                          float /*decrementPosition*/)
    {
    }
    void SetGunRecoil(GunRecoil* /*recoil*/) {}
    void PlayCameraAnimation(CameraAnimationType /*type*/) {}
    void SetAimTarget(const Ref<SceneObject>& /*target*/, bool /*automatic*/) {}
    void ResetShotGunAimCollider(Vec3 /*scale*/, const Callback<bool>& /*contact*/) {}
    void EnableShotGunAimCollider(bool /*enable*/) {}

    /// The camera that follows the local shooter.
    OptionalRef<UserCameraController> userCameraController;
    bool xInverted = false;

private:
    void OnLateFrame() override;

    OptionalRef<engine::Camera> _mainBattleCamera;
    Ref<SceneObject> _target;

    ENGINE_COMPONENT(InGameCameraManager, Component)
};

/// The camera that follows the local shooter.
// TODO(unbuilt): zooming and the stance moves.
class UserCameraController : public Component {
public:
    void StartZoom() {}
    void EndZoom() {}
    void CrouchPressed() {}
    void UncrouchPressed() {}

    ENGINE_COMPONENT(UserCameraController, Component)
};
