/*
 * Keeps the player's aim and turns the rig to match. The pad takes the yaw as given and eases the
 * pitch by a share per call. The tilt version reads the device or the pointer each frame,
 * subtracts a stored zero point and clamps the result; a second, smoothed aim trails behind it,
 * and the rig turns toward that one. Both also accept a finished rotation, which replaces the aim
 * at once.
 */
#include "battle/hud/input/user_aim_control.h"

#include "battle/camera/in_game_camera_manager.h"
#include "battle/camera/user_camera_controller.h"
#include "battle/developer/battle_test_option_manager.h"
#include "battle/flow/game_manager.h"
#include "engine/device/input.h"
#include "engine/render/camera.h"

ENGINE_REGISTER(UserAimControl)
ENGINE_REGISTER(UserAimControlPad)
ENGINE_REGISTER(UserAimControlTiltPvd)

namespace {

/// Off a handheld device the pointer's pixels are scaled to the size of a tilt.
constexpr float kPointerScale = 0.01f;

// No limit may be negative, as std::clamp needs its lower bound at or below the upper one.
Vec3 ClampEach(Vec3 value, Vec3 limit)
{
    return {std::clamp(value.x, -limit.x, limit.x), std::clamp(value.y, -limit.y, limit.y),
            std::clamp(value.z, -limit.z, limit.z)};
}

Vec3 ClampLength(Vec3 value, float length)
{
    const float current = glm::length(value);
    return current > length && current > 0 ? value * (length / current) : value;
}

} // namespace

void UserAimControl::OnCreate()
{
    aim = {};
    fpsCamera = GetComponentInChildren<engine::Camera>(true);
}

void UserAimControl::SetFov(float fov)
{
    if (fpsCamera)
        fpsCamera->fieldOfView = fov;
}

void UserAimControl::ResetAim()
{
    aim = {};
    GetObject().SetLocalRotation(Quat{1, 0, 0, 0});
}

void UserAimControl::ResetAimFromLocalRot()
{
    const Vec3 euler = engine::ToEuler(GetObject().LocalRotation());
    aim.x = Wrap(euler.y);
    // The rotation's x angle grows downward and the aim's pitch upward, hence the sign: 350 wraps
    // to -10 and gives a pitch of 10.
    aim.y = -Wrap(euler.x);
}

void UserAimControlPad::Aim(Vec3 pos)
{
    if (BattleTestOptionManager::Instance()->stopAim)
        return;
    // From a pitch of 0 toward 10, the first call gives 7 and the second 9.1. The 1 in z comes out
    // as 0 under the default roll limit.
    Vec3 euler{-(aim.y + (pos.y - aim.y) * magic_height_rate), pos.x, 1};
    euler = ClampEach(euler, GetRotLimit());
    ZantoDebug::Debug::Log(Format(" {0} / {1} ", pos.x, pos.y));
    GetObject().SetLocalRotation(engine::FromEuler(euler));
    // Storing the clamped angles makes the next pitch step start from what the rig shows, not from
    // a value past the limit.
    aim = {euler.y, -euler.x, 0};
}

void UserAimControlPad::Aim(Quat aimLocalForward)
{
    const Vec3 euler = engine::ToEuler(aimLocalForward);
    GetObject().SetLocalRotation(engine::FromEuler({euler.x, euler.y, 0}));
    aim.x = Wrap(euler.y);
    aim.y = -Wrap(euler.x);
}

Vec3 UserAimControlTiltPvd::_Reading() const
{
    if (engine::Input::IsHandheld())
        return engine::Input::Acceleration() * tiltSensitivity;
    const Vec2 pointer = engine::Input::PointerPosition() * kPointerScale;
    return {pointer.x, pointer.y, 0};
}

void UserAimControlTiltPvd::OnFrame()
{
    if (engine::Input::IsHandheld())
        Aim(engine::Input::Acceleration());
    else {
        const Vec2 pointer = engine::Input::PointerPosition();
        Aim(Vec3{pointer.x, pointer.y, 0});
    }
}

void UserAimControlTiltPvd::ResetPin()
{
    // The pin is the reading that counts as zero. Taking the aim off it keeps the aim unchanged at
    // this moment: a reading of 12 with an aim of 5 gives a pin of 7, and 12 - 7 is 5 again.
    pin = _Reading() - aim;
}

void UserAimControlTiltPvd::Aim(Vec3 pos)
{
    // In this state the pin is retaken on each call, so moving the device does not move the aim
    // yet.
    if (GameManager::Instance()->curState() == BattleState::Wating)
        ResetPin();
    const float scale = engine::Input::IsHandheld() ? tiltSensitivity : kPointerScale;
    aim.x = pos.x * scale - pin.x;
    aim.y = pos.y * scale - pin.y;
    const Vec3 clamped = ClampEach(aim, GetRotLimit());
    // Tilting past the limits drags the pin along, so that tilting back answers at once.
    if (glm::dot(aim, aim) > 1.5f * glm::dot(clamped, clamped)) {
        // The aim must be clamped before the pin is retaken, because the pin is worked out from
        // it. The test compares squared lengths, so it takes effect at about 1.22 times the
        // clamped length.
        aim = clamped;
        ResetPin();
    }
    aim = clamped;
    _RotationStep();
}

void UserAimControlTiltPvd::Aim(Quat aimLocalForward)
{
    GetObject().SetLocalRotation(aimLocalForward);
    const Vec3 euler = engine::ToEuler(aimLocalForward);
    // The smoothed aim jumps along, or the rig would swing back toward where it was trailing
    // before.
    aim = realAim = {Wrap(euler.y), -Wrap(euler.x), 0};
    _RotationStep();
}

void UserAimControlTiltPvd::_RotationStep()
{
    const float t = engine::Time::Delta();
    // A frame without duration would divide by zero below.
    if (t <= 0)
        return;
    const Vec3 d = aim - realAim;
    if (glm::length(aimVelocity) < 0.00001f) {
        const Vec3 a = ClampLength((d / t - aimVelocity) / t, maxAcc);
        aimVelocity += a;
    } else {
        aimVelocity = ClampLength(d / t, maxAcc);
    }
    realAim += aimVelocity * t;
    const Vec3 direction = engine::Input::IsHandheld() ? Vec3{realAim.x, -realAim.y, 1} : Vec3{realAim.x, realAim.y, 1};
    const Quat target = engine::LookRotation(direction);
    // At 0.02 seconds and a damping of 6 the rig turns 12 percent of the way. The cap at 1 makes a
    // long frame end on the target instead of beyond it.
    GetObject().SetLocalRotation(glm::slerp(GetObject().LocalRotation(), target, std::min(1.f, t * aimDamping)));
}
