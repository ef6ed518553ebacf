#include "battle/hud/input/aim_button.h"

#include "battle/camera/in_game_camera_manager.h"
#include "battle/flow/game_manager.h"
#include "battle/hud/in_game_ui.h"
#include "battle/hud/input/user_aim_control.h"
#include "core/option.h"
#include "engine/device/screen.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_root.h"
#include "presentation/effects/screen_effect_manager.h"

ENGINE_REGISTER(AimButton)

namespace {

/// Degrees per pixel never go below this, whatever the sensitivity and the screen.
constexpr float kMinDpiDelta = 0.001f;
/// While the aim area is held, a drag starts with the first pixel.
constexpr float kPressedThreshold = 1;
/// Without an aim press, the tilt aim drifts back toward the middle by this share a frame.
constexpr float kReturnRate = 0.7f;

} // namespace

void AimButton::OnFirstFrame()
{
    UpdateDpiDelta(Option::Instance()->Sensitivity);
    _pad = _FindPad();
    _origin = GetObject().LocalPosition();
    // With the pad the button stays put: only its touch handlers work.
    if (Option::Instance()->aimType == Option::AimType::DPad)
        SetEnabled(false);
    if (const auto draggable = GetComponent<engine::Draggable>())
        draggable->SetEnabled(false);
    if (followTouchPoint)
        followTouchPoint->SetActive(false);
    _started = true;
}

Ref<UserAimControlPad> AimButton::_FindPad()
{
    // The main battle camera's own, else any in the scene.
    if (const Ref<InGameCameraManager> cameras = InGameCameraManager::Existing())
        if (const Ref<UserAimControl> aim = cameras->AimControl())
            if (const Ref<UserAimControlPad> pad = aim.As<UserAimControlPad>())
                return pad;
    return engine::World::FindComponent<UserAimControlPad>();
}

void AimButton::UpdateDpiDelta(float sensitive)
{
    _lastSensitivity = sensitive;
    const float dpi = engine::Screen::DotsPerInch();
    _dpiDelta = dpi > 0 ? sensitive / dpi : sensitive * 0.01f;
    _dpiDelta = std::max(kMinDpiDelta, _dpiDelta);
}

void AimButton::OnPress(bool down)
{
    if (down) {
        oldThreshold = *engine::TouchRouter::dragThreshold;
        *engine::TouchRouter::dragThreshold = kPressedThreshold;
    } else {
        *engine::TouchRouter::dragThreshold = oldThreshold;
    }
    _aim = down;
    if (Option::Instance()->Sensitivity != _lastSensitivity)
        UpdateDpiDelta(Option::Instance()->Sensitivity);
}

void AimButton::OnDragStart()
{
    // A drag keeps the drag from any scroll view around the aim area.
    engine::TouchRouter::Current().scrolls = false;
    _aim = true;
    _dragDistSqr = 0;
    _dragVector = {};
    if (followTouchPoint)
        followTouchPoint->SetActive(true);
}

void AimButton::OnDrag(Vec2 delta)
{
    if (!_pad)
        _pad = _FindPad();
    *engine::TouchRouter::dragThreshold = oldThreshold;
    Vec2 d = delta * _dpiDelta;
    if (_zoomed) {
        d *= _zoomRatio;
        if (const auto hud = GameManager::Instance()->inGameUI())
            hud->screenEffectManager->OnDrag(d.x, d.y);
    }
    if (_pad && _aim)
        _pad->Aim(Vec3{d.x, d.y, 0} + _pad->aim);
    if (_aim) {
        _dragDistSqr += glm::dot(d, d);
        _dragVector += d;
    }
    if (followTouchPoint && !engine::UIRoot::All().empty()) {
        if (const auto camera = engine::UIRoot::All().front()->GetCamera()) {
            const Vec2 touch = engine::TouchRouter::Current().position;
            followTouchPoint->SetPosition(camera->ScreenToWorld({touch.x, touch.y, 0}));
        }
    }
}

void AimButton::OnDragEnd()
{
    _aim = false;
    if (followTouchPoint)
        followTouchPoint->SetActive(false);
}

void AimButton::OnFrame()
{
    if (!_pad) {
        _pad = _FindPad();
        return;
    }
    if (!_aim)
        _pad->Aim(_pad->aim * kReturnRate);
    GetObject().SetLocalPosition(_pad->aim * (1 / _dpiDelta) + _origin);
}

void AimButton::ZoomOn(float ratio)
{
    _zoomed = true;
    _zoomRatio = zoomOffset * (1 / ratio);
}

void AimButton::ZoomOff()
{
    _zoomed = false;
    _zoomRatio = 1;
}
