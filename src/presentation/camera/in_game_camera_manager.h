#pragma once

#include "core/prelude.h"

namespace engine {
class Camera;
}
class GunRecoil;
class UserCameraController;

ENGINE_ENUM(CameraAnimationType, None = 0, KnockBack = 1, GrenadeBoom = 2, Fire = 3, KnockBack_statusEffect = 4,
            Fire_Launcher = 5);

/// The battle's main and cinematic cameras.
// TODO(unbuilt): camera loading, aim targets, shakes and animations.
class InGameCameraManager : public Component {
public:
    Ref<engine::Camera> mainBattleCamera() const { return _mainBattleCamera; }
    void SetMainBattleCamera(const Ref<engine::Camera>& camera) { _mainBattleCamera = camera; }
    /// The camera that follows the local shooter.
    OptionalRef<UserCameraController> userCameraController;
    void SetFireAnimParam(float /*rotationX*/, float /*rotationZ*/, float /*movementX*/, float /*movementY*/,
                          float /*movementZ*/, float /*amplitudeX*/, float /*amplitudeZ*/, float /*decrementRotation*/,
                          float /*decrementPosition*/)
    {
    }
    void SetGunRecoil(GunRecoil* /*recoil*/) {}
    void PlayCameraAnimation(CameraAnimationType /*type*/) {}
    void SetAimTarget(const Ref<SceneObject>& /*target*/, bool /*automatic*/) {}
    // TODO(unbuilt): the shotgun's aim volume in front of the main camera.
    void ResetShotGunAimCollider(Vec3 /*scale*/, const Callback<bool>& /*contact*/) {}
    void EnableShotGunAimCollider(bool /*enable*/) {}

private:
    OptionalRef<engine::Camera> _mainBattleCamera;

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
