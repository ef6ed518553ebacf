#pragma once

#include "core/prelude.h"
#include "core/timers.h"
#include "engine/ui/touch.h"

namespace engine {
class Button;
class Label;
class Sprite;
} // namespace engine

ENGINE_ENUM(throwState, none = 0, Ready = 1);

/// The throw button with the count of throwable items, and, once armed, a gauge whose needle swings from side to side:
/// where it stops gives how far the throw goes.
class ThrowCursorController : public Component {
public:
    void ShowThrowReady(bool enable);
    void Ready();
    /// Stops the needle: 0 near the middle, 0.8 a little out, 2.1 farther.
    float GetThrowingDistance();
    void ThrowDone();
    void ThrowCancel() { ShowThrowReady(false); }
    void SetThrowCnt(uint32_t throwCount);
    void EnableThrowButton(bool enable);
    void ShowUI(bool show);

    Ref<engine::Button> throwBtn;
    Ref<engine::Button> throwCancelBtn;
    Ref<engine::Label> grenadeCntLbl;
    Ref<engine::Sprite> throwGuage;
    Ref<SceneObject> cursor;
    /// Degrees a second at the ends of the swing.
    float cursorSpeed = 200;
    /// How much faster it goes through the middle.
    float speedWeight = 4;
    float zone1Ratio = 0.1f;
    float zone2Ratio = 0.2f;
    float doneLeftTime = 0.5f;
    throwState state = throwState::none;
    float curAngle = 90;
    float direction = -1;

private:
    void OnCreate() override { ShowThrowReady(false); }
    void OnFrame() override;

    uint32_t curThrowableItemCount = 0;

    ENGINE_COMPONENT(ThrowCursorController, Component, throwBtn, throwCancelBtn, grenadeCntLbl, throwGuage, cursor,
                     cursorSpeed, speedWeight, zone1Ratio, zone2Ratio, doneLeftTime)
};

/// A throw icon that is dragged to aim: once armed, the drag starts on the next physics step and the finger's movement
/// adds up to a throw position.
class ThrowDrag : public Component, public engine::TouchHandler {
public:
    void TriggerStart(ZANTO::VoidDefault fc);
    void StartDrag();
    void CancelDrag();

    /// Each axis within the throw range.
    Vec2 throwPosition{};
    static constexpr float kThrowRange = 100;

    void OnPress(bool down) override;
    void OnDrag(Vec2 delta) override;

private:
    void OnFixedStep() override;

    int32_t _touchID = 0;
    bool _started = false;
    bool _pressed = false;
    bool _triggerStarted = false;
    ZANTO::VoidDefault _throwableCallback;

    ENGINE_COMPONENT(ThrowDrag, Component)
};
