/*
 * Turns kicks into small offsets of an object's local position and rotation. Play adds a kick to
 * the stored forces of one entry; OnFrame then moves every entry's phases on and lets its forces
 * fade, and OnLateFrame adds up the results, limits the sums and writes them to the object. The
 * forces carry over between plays, while phases and timers start again. RecoilingCamera works
 * apart from this and eases its own object towards a rotation read from the recoil.
 */
#include "battle/camera/camera_shake.h"

#include "battle/guns/recoil.h"
#include "engine/base/random.h"

#include <cmath>

ENGINE_REGISTER(ZantoFPSCamera)
ENGINE_REGISTER(RecoilingCamera)

namespace {

/// An amplitude smaller than this stops the tilt outright.
constexpr float kRestingAmplitude = 0.01f;

/// `amount` away from `value`, or towards the other side half of the time when the kick goes both ways.
float Kick(float value, float amount, bool bidirectional)
{
    return bidirectional && engine::Random::Range(0, 2) == 0 ? value - amount : value + amount;
}

/// What is left of a push after `passed` of its `duration`: an ease out towards nothing.
float EaseOut(float force, float passed, float duration)
{
    // A duration of zero counts as already over, which avoids dividing by zero. With force 0.2,
    // duration 0.4 and 0.1 passed, t is 0.25 and 0.1125 is left.
    const float t = duration == 0 ? 1 : engine::Clamp01(passed / duration);
    return force * (1 - t) * (1 - t);
}

} // namespace

void CameraShakeParam::Play(float ratio, float maxX, float maxY, float maxZ)
{
    // The phases and the clock restart, but the forces below are not cleared, so a new kick adds
    // to what the last one left.
    _accXAistimeToAngle = _accZAistimeToAngle = 0;
    _accPositionXToAngle = _accPositionYToAngle = _accPositionZToAngle = 0;
    _forceXPosDuration = _forceYPosDuration = _forceZPosDuration = 0;
    _passedTime = 0;

    _forceXAxisAmplitude = Kick(_forceXAxisAmplitude, rotationXIncrement * ratio, bidirectionalRotationX);
    _forceZAxisAmplitude = Kick(_forceZAxisAmplitude, rotationZIncrement * ratio, bidirectionalRotationZ);

    const auto push = [this, ratio](float& force, float& duration, float movement, bool bidirectional, float max) {
        // The limit must not be negative, as std::clamp needs ordered bounds. A force of 0.15
        // kicked by 0.1 with a limit of 0.2 is held to 0.2, and at a decrement speed of 1 lasts
        // 0.2 seconds.
        force = std::clamp(Kick(force, movement * ratio, bidirectional), -max, max);
        duration = std::abs(force / decrementPositionSpeed);
    };
    push(_forceXPosition, _forceXPosDuration, movementX, bidirectionalMovementX, maxX);
    push(_forceYPosition, _forceYPosDuration, movementY, bidirectionalMovementY, maxY);
    push(_forceZPosition, _forceZPosDuration, movementZ, bidirectionalMovementZ, maxZ);
}

void CameraShakeParam::Update(float deltaTime)
{
    if (_forceXAxisAmplitude != 0 || _forceZAxisAmplitude != 0) {
        _accXAistimeToAngle += amplitudeXCycleSpeed * deltaTime;
        _accZAistimeToAngle += amplitudeZCycleSpeed * deltaTime;
        eulerRotation = {std::sin(std::abs(_accXAistimeToAngle)) * _forceXAxisAmplitude, 0,
                         std::sin(std::abs(_accZAistimeToAngle)) * _forceZAxisAmplitude};
    } else {
        // Once both amplitudes are zero the output is cleared too; otherwise the last tilt would
        // stay on the object.
        _accXAistimeToAngle = _accZAistimeToAngle = 0;
        eulerRotation = {};
    }

    if (_forceXPosition != 0 || _forceYPosition != 0 || _forceZPosition != 0) {
        // The push is its own speed of swing.
        _accPositionXToAngle += _forceXPosition * deltaTime;
        _accPositionYToAngle += _forceYPosition * deltaTime;
        _accPositionZToAngle += _forceZPosition * deltaTime;
        movement = {_forceXPosition * std::sin(_accPositionXToAngle), _forceYPosition * std::sin(_accPositionYToAngle),
                    _forceZPosition * std::sin(_accPositionZToAngle)};
    } else {
        // The position phases can stay as they are here, since Play zeroes them before the next
        // push.
        movement = {};
    }
}

void CameraShakeParam::UpdateDecrement(float deltaTime)
{
    _passedTime += deltaTime;
    if (_forceXAxisAmplitude != 0 || _forceZAxisAmplitude != 0) {
        // At speed 20 a frame of 0.02 seconds keeps 0.6 of the tilt; a frame of 0.05 seconds or
        // longer removes it at once.
        const float keep = 1 - engine::Clamp01(decrementRotationSpeed * deltaTime);
        for (float* amplitude : {&_forceXAxisAmplitude, &_forceZAxisAmplitude}) {
            *amplitude *= keep;
            if (std::abs(*amplitude) < kRestingAmplitude)
                *amplitude = 0;
        }
    }
    if (_forceXPosition != 0 || _forceYPosition != 0 || _forceZPosition != 0) {
        // The eased value is stored and eased again next frame, so the factors multiply and the
        // push fades faster than one curve would. Once the duration has passed it is exactly zero,
        // which the tests against zero here and in Update rely on.
        _forceXPosition = EaseOut(_forceXPosition, _passedTime, _forceXPosDuration);
        _forceYPosition = EaseOut(_forceYPosition, _passedTime, _forceYPosDuration);
        _forceZPosition = EaseOut(_forceZPosition, _passedTime, _forceZPosDuration);
    }
}

bool CameraShakeParam::IsIdle() const
{
    return _forceXAxisAmplitude == 0 && _forceZAxisAmplitude == 0 && _forceXPosition == 0 && _forceYPosition == 0 &&
           _forceZPosition == 0;
}

// The pointer leads into paramList, so it must not be kept across a change to that vector.
CameraShakeParam* ZantoFPSCamera::_Find(CameraAnimation type)
{
    const auto found = std::ranges::find(paramList, type, &CameraShakeParam::type);
    return found == paramList.end() ? nullptr : &*found;
}

void ZantoFPSCamera::PlayCameraAnimation(CameraAnimation animationType, float ratio)
{
    if (CameraShakeParam* shake = _Find(animationType))
        shake->Play(ratio, maxXPosition, maxYPosition, maxZPosition);
}

void ZantoFPSCamera::SetFireAnimParam(float rotationX, float rotationZ, float movementX, float movementY,
                                      float movementZ, float amplitudeX, float amplitudeZ, float decrementRotation,
                                      float decrementPosition)
{
    CameraShakeParam* fire = _Find(CameraAnimation::Fire);
    if (!fire)
        return;
    // These are settings, not live forces. A running shake takes up the new cycle speeds and
    // rotation decay on the next frame; the kicks and the position decrement count from the next
    // Play.
    fire->rotationXIncrement = rotationX;
    fire->rotationZIncrement = rotationZ;
    fire->movementX = movementX;
    fire->movementY = movementY;
    fire->movementZ = movementZ;
    fire->amplitudeXCycleSpeed = amplitudeX;
    fire->amplitudeZCycleSpeed = amplitudeZ;
    fire->decrementRotationSpeed = decrementRotation;
    fire->decrementPositionSpeed = decrementPosition;
}

void ZantoFPSCamera::OnFrame()
{
    const float dt = Time::Delta();
    for (CameraShakeParam& shake : paramList) {
        // The output is worked out before the decay, so the first frame after a play uses the full
        // kick.
        shake.Update(dt);
        shake.UpdateDecrement(dt);
    }
}

void ZantoFPSCamera::OnLateFrame()
{
    // With no entries the object's local placement is left to others.
    if (paramList.empty())
        return;
    _totalMovement = {};
    _totalEulerRotation = {};
    for (const CameraShakeParam& shake : paramList) {
        _totalMovement += shake.movement;
        _totalEulerRotation += shake.eulerRotation;
    }
    SceneObject& object = GetObject();
    // The limits apply to the sum, not to each shake: two tilts of 2 degrees about x make 4 and
    // are held to 3 by default.
    object.SetLocalPosition({std::clamp(_totalMovement.x, -maxXPosition, maxXPosition),
                             std::clamp(_totalMovement.y, -maxYPosition, maxYPosition),
                             std::clamp(_totalMovement.z, -maxZPosition, maxZPosition)});
    object.SetLocalRotation(
        engine::FromEuler({std::clamp(_totalEulerRotation.x, -maxXAxisRotation, maxXAxisRotation), 0,
                           std::clamp(_totalEulerRotation.z, -maxZAxisRotation, maxZAxisRotation)}));
}

void RecoilingCamera::OnFrame()
{
    if (disableUpdate || !_recoil)
        return;
    const Vec3 recoil = _recoil->GetRecoilRotation();
    const float ratio = _recoil->CameraFollowingRatio();
    const Quat target = engine::FromEuler({recoil.x * ratio, recoil.y * ratio, 0});
    SceneObject& object = GetObject();
    // The step is a share of the remaining turn: at speed 20 and 60 frames a second about a third,
    // and the whole of it once a frame lasts 0.05 seconds.
    object.SetLocalRotation(
        glm::slerp(object.LocalRotation(), target, engine::Clamp01(recoillingSpeed * Time::Delta())));
}
