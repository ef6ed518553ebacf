/*
 * Two independent components for throwing. One swings a needle between -90 and 90 degrees while
 * its state is Ready and turns the angle at which it is read into one of three distances; the
 * reading also ends the swing. The other follows a drag: a request arms it, the next fixed step
 * starts it and runs the callback, and then the finger that pressed moves a clamped position until
 * release or cancellation.
 */
#include "battle/hud/input/throw_controls.h"

#include "battle/developer/battle_test_option_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"

ENGINE_REGISTER(ThrowCursorController, Ready, ThrowDone, ThrowCancel)
ENGINE_REGISTER(ThrowDrag, StartDrag, CancelDrag)

namespace {

constexpr float kHalfSwing = 90;
constexpr float kNearThrow = 0;
constexpr float kMiddleThrow = 0.8f;
constexpr float kFarThrow = 2.1f;
/// A finger's movement, in pixels, as throw position.
constexpr float kDragScale = 0.1f;
/// How fast an armed icon shrinks, a share of its size a second.
constexpr float kArmedShrink = 0.5f;

} // namespace

void ThrowCursorController::ShowThrowReady(bool enable)
{
    SetActive(enable);
    throwGuage->SetActive(enable);
    cursor->SetActive(enable);
    throwCancelBtn->SetActive(enable);
}

void ThrowCursorController::Ready()
{
    ShowThrowReady(true);
    state = throwState::Ready;
    curAngle = kHalfSwing;
    direction = -1;
}

float ThrowCursorController::GetThrowingDistance()
{
    state = throwState::none;
    const float x = std::abs(curAngle / kHalfSwing);
    // Both sides count alike. With the default zones, 4.5 degrees is a share of 0.05 and gives 0,
    // 13.5 is 0.15 and gives 0.8, and 45 is 0.5 and gives 2.1.
    return x <= zone1Ratio ? kNearThrow : x <= zone2Ratio ? kMiddleThrow : kFarThrow;
}

void ThrowCursorController::ThrowDone()
{
    CallAfter(doneLeftTime, std::string_view{"ThrowCancel"});
}

void ThrowCursorController::SetThrowCnt(uint32_t throwCount)
{
    curThrowableItemCount = throwCount;
    grenadeCntLbl->SetText(std::to_string(throwCount));
    // A count of 0 still leaves the button disabled, since enabling it also takes at least one
    // item.
    EnableThrowButton(true);
}

void ThrowCursorController::EnableThrowButton(bool enable)
{
    throwBtn->SetIsEnabled(curThrowableItemCount > 0 && enable);
}

void ThrowCursorController::ShowUI(bool show)
{
    throwBtn->SetActive(show);
    // The gauge comes back with the rest only while the needle is armed.
    if (state == throwState::Ready)
        ShowThrowReady(show);
}

void ThrowCursorController::OnFrame()
{
    if (state != throwState::Ready)
        return;
    // Fastest through the middle, slowest at the ends.
    const float weight = (1 - std::abs(curAngle / kHalfSwing)) * speedWeight + 1;
    // With the defaults the needle moves at 200 degrees a second at the ends, 600 at 45 degrees
    // and 1000 in the middle.
    curAngle += weight * cursorSpeed * direction * Time::Delta();
    if (std::abs(curAngle) >= kHalfSwing) {
        direction = -direction;
        // Without the clamp, a long frame could leave the needle so far out that the next one is
        // still past the end and turns it round again.
        curAngle = std::clamp(curAngle, -kHalfSwing, kHalfSwing);
    }
    cursor->SetLocalRotation(glm::angleAxis(glm::radians(curAngle), Vec3{0, 0, 1}));
}

void ThrowDrag::OnPress(bool down)
{
    if (!IsActive())
        return;
    if (!down) {
        CancelDrag();
        // Each press records its own touch.
        _pressed = false;
        return;
    }
    // A second finger is ignored while the first one holds, so the drag keeps its touch.
    if (_pressed)
        return;
    _touchID = engine::TouchRouter::Current().id;
    _pressed = true;
}

void ThrowDrag::TriggerStart(ZANTO::VoidDefault fc)
{
    _triggerStarted = true;
    _throwableCallback = std::move(fc);
}

void ThrowDrag::StartDrag()
{
    _started = true;
    // Disarming keeps the next fixed step from starting again, which would zero the position and
    // rerun the callback.
    _triggerStarted = false;
    throwPosition = {};
    if (_throwableCallback)
        _throwableCallback();
}

void ThrowDrag::CancelDrag()
{
    // The throw position is left as it is, so it can still be read after the release; the next
    // start clears it.
    _started = false;
    _triggerStarted = false;
    _throwableCallback = {};
    GetObject().SetLocalScale(Vec3{1});
    GetObject().SetLocalPosition({});
}

void ThrowDrag::OnDrag(Vec2 delta)
{
    if (!_started || !_pressed || engine::TouchRouter::Current().id != _touchID || !IsActive())
        return;
    throwPosition += delta * kDragScale * BattleTestOptionManager::Instance()->throwSensitive();
    throwPosition = glm::clamp(throwPosition, Vec2{-kThrowRange}, Vec2{kThrowRange});
}

void ThrowDrag::OnFixedStep()
{
    if (!_triggerStarted)
        return;
    GetObject().SetLocalScale(GetObject().LocalScale() - Vec3{1} * (Time::FixedDelta() * kArmedShrink));
    StartDrag();
}
