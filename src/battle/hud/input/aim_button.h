#pragma once

#include "core/prelude.h"
#include "engine/ui/touch.h"

class UserAimControlPad;

/// The HUD's aim area. Drags over it turn the camera rig by the player's sensitivity per screen inch, less while a gun
/// is zoomed. It keeps the drag's sums for the tutorials and lowers the drag threshold while pressed, so that aiming
/// starts with the first pixel.
class AimButton : public Component, public engine::TouchHandler {
public:
    void UpdateDpiDelta(float sensitive);
    void ZoomOn(float ratio);
    void ZoomOff();
    Vec2 GetDragVector() const { return _dragVector; }
    float GetDragDistSqr() const { return _dragDistSqr; }
    float dpiDelta() const { return _dpiDelta; }
    bool aiming() const { return _aim; }

    void OnPress(bool down) override;
    void OnDragStart() override;
    void OnDrag(Vec2 delta) override;
    void OnDragEnd() override;

    OptionalRef<SceneObject> followTouchPoint;
    float zoomOffset = 1;

private:
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDeactivate() override { _aim = false; }
    Ref<UserAimControlPad> _FindPad();

    Vec3 _origin{};
    bool _aim = false;
    OptionalRef<UserAimControlPad> _pad;
    float _dpiDelta = 0.01f;
    float _lastSensitivity = 0;
    bool _zoomed = false;
    float _zoomRatio = 1;
    Vec2 _dragVector{};
    float _dragDistSqr = 0;
    float oldThreshold = 8;
    bool _started = false;

    ENGINE_COMPONENT(AimButton, Component, followTouchPoint, zoomOffset)
};
