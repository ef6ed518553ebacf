#pragma once

#include "core/prelude.h"

namespace engine {
class Camera;
}
class UserCameraController;

/// On the main battle camera's rig: turns the player's aim into the rig's local rotation, within limits per axis.
/// The aim holds yaw in x and upward pitch in y, in degrees.
class UserAimControl : public Component {
public:
    virtual void ResetPin() {}
    virtual void Aim(Vec3 /*pos*/) {}
    virtual void Aim(Quat /*aimLocalForward*/) {}

    Vec3 GetRotLimit() const { return rotLimit; }
    void SetFov(float fov);
    void ResetAim();
    void ResetAimFromLocalRot();

    Vec3 aim{};
    /// The largest pitch, yaw and roll.
    Vec3 rotLimit{20, 60, 0};
    OptionalRef<UserCameraController> cameraController;

protected:
    void OnCreate() override;
    /// An angle in [0, 360) as one in (-180, 180].
    static float Wrap(float angle) { return angle > 180 ? angle - 360 : angle; }

private:
    OptionalRef<engine::Camera> fpsCamera;

    ENGINE_COMPONENT(UserAimControl, Component, rotLimit, cameraController)
};

/// Aim by drags on the HUD's aim area: the yaw follows at once, the pitch eases toward the wanted one.
class UserAimControlPad : public UserAimControl {
public:
    /// The share of the remaining pitch that each call moves.
    static constexpr float magic_height_rate = 0.7f;

    void Aim(Vec3 pos) override;
    void Aim(Quat aimLocalForward) override;

    ENGINE_COMPONENT(UserAimControlPad, UserAimControl)
};

/// Aim by tilting the device; off a handheld device the pointer stands in for the tilt.
class UserAimControlTiltPvd : public UserAimControl {
public:
    void ResetPin() override;
    void Aim(Vec3 pos) override;
    void Aim(Quat aimLocalForward) override;

    float aimDamping = 6;
    float tiltSensitivity = 1;
    float maxAcc = 1;

private:
    void OnFirstFrame() override { ResetPin(); }
    void OnFrame() override;
    void _RotationStep();
    Vec3 _Reading() const;

    Vec3 pin{};
    Vec3 realAim{};
    Vec3 aimVelocity{};

    ENGINE_COMPONENT(UserAimControlTiltPvd, UserAimControl, aimDamping, tiltSensitivity, maxAcc)
};
