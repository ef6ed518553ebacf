#pragma once

#include "presentation/camera/zanto_camera_manager.h"

class GunRecoil;

/// The kinds of event that shake the first-person camera.
ENGINE_ENUM(CameraAnimation, None = 0, KnockBack = 1, GrenadeBoom = 2, Fire = 3, KnockBack_statusEffect = 4,
            Fire_Launcher = 5);

/// One configured shake: each play kicks a tilt that wobbles and dies away, and a push along each axis that swings
/// back and forth while it eases out.
struct CameraShakeParam {
    /// Restarts the shake's phases and adds its kick, scaled by `ratio`. The tilt is not limited here, so plays in
    /// quick succession build it up; the push is held to the given limits.
    void Play(float ratio, float maxX, float maxY, float maxZ);
    /// Moves the phases on and works out `eulerRotation` and `movement`.
    void Update(float deltaTime);
    /// Lets the tilt and the push die away.
    void UpdateDecrement(float deltaTime);
    bool IsIdle() const;

    CameraAnimation type = CameraAnimation::None;
    float rotationXIncrement = 0;
    float rotationZIncrement = 0;
    float movementX = 0;
    float movementY = 0;
    float movementZ = 0;
    bool bidirectionalRotationX = false;
    bool bidirectionalRotationZ = false;
    bool bidirectionalMovementX = false;
    bool bidirectionalMovementY = false;
    bool bidirectionalMovementZ = false;
    /// Radians a second of the tilt's wobble.
    float amplitudeXCycleSpeed = 1;
    float amplitudeZCycleSpeed = 1;
    float decrementRotationSpeed = 20;
    /// How much push dies away in a second.
    float decrementPositionSpeed = 1;

    /// Degrees; only x and z are used.
    Vec3 eulerRotation{};
    Vec3 movement{};

    float _forceXAxisAmplitude = 0;
    float _accXAistimeToAngle = 0;
    float _forceZAxisAmplitude = 0;
    float _accZAistimeToAngle = 0;
    float _accPositionXToAngle = 0;
    float _accPositionYToAngle = 0;
    float _accPositionZToAngle = 0;
    float _forceXPosition = 0;
    float _forceYPosition = 0;
    float _forceZPosition = 0;
    float _forceXPosDuration = 0;
    float _forceYPosDuration = 0;
    float _forceZPosDuration = 0;
    float _passedTime = 0;

    ENGINE_RECORD(CameraShakeParam, type, rotationXIncrement, rotationZIncrement, movementX, movementY, movementZ,
                  bidirectionalRotationX, bidirectionalRotationZ, bidirectionalMovementX, bidirectionalMovementY,
                  bidirectionalMovementZ, amplitudeXCycleSpeed, amplitudeZCycleSpeed, decrementRotationSpeed,
                  decrementPositionSpeed)
};

/// Shakes the first-person camera's object by the sum of its live shakes, one configured per kind of event, within
/// fixed limits.
class ZantoFPSCamera : public ZantoCameraBase {
public:
    /// Plays the first entry of that kind; nothing when there is none.
    void PlayCameraAnimation(CameraAnimation animationType, float ratio);
    /// The selected gun's shake values, into the first Fire entry.
    void SetFireAnimParam(float rotationX, float rotationZ, float movementX, float movementY, float movementZ,
                          float amplitudeX, float amplitudeZ, float decrementRotation, float decrementPosition);
    void OnStart() {}

    std::vector<CameraShakeParam> paramList;
    /// Degrees.
    float maxXAxisRotation = 3;
    float maxZAxisRotation = 3;
    float maxXPosition = .2f;
    float maxYPosition = .2f;
    float maxZPosition = .2f;

private:
    void OnFrame() override;
    void OnLateFrame() override;
    CameraShakeParam* _Find(CameraAnimation type);

    Vec3 _totalMovement{};
    Vec3 _totalEulerRotation{};

    ENGINE_COMPONENT(ZantoFPSCamera, ZantoCameraBase, paramList, maxXAxisRotation, maxZAxisRotation, maxXPosition,
                     maxYPosition, maxZPosition)
};

/// Turns its object smoothly towards the rotation that the selected gun's recoil asks of the camera.
class RecoilingCamera : public Component {
public:
    void DisableUpdate(bool disable) { disableUpdate = disable; }
    void SetGunRecoil(const Ref<GunRecoil>& recoil) { _recoil = recoil; }

    float recoillingSpeed = 20;
    bool disableUpdate = true;

private:
    void OnFrame() override;

    OptionalRef<GunRecoil> _recoil;

    ENGINE_COMPONENT(RecoilingCamera, Component, recoillingSpeed)
};
