/*
 * Turns finger presses into paired method calls and plays a timed sequence of child objects. In
 * the button, _held remembers that a press was told, so a release follows only a told press,
 * whether the finger lifts or the component is deactivated first.
 */
#include "battle/hud/input/hold_button.h"

#include "engine/ui/button.h"
#include "engine/ui/tweens.h"

ENGINE_REGISTER(HoldButton)
ENGINE_REGISTER(StepSequence)

void HoldButton::OnPress(bool down)
{
    if (down) {
        const auto button = GetComponent<engine::Button>();
        if (button && !button->isEnabled())
            return;
        _held = true;
        press();
        return;
    }
    // A press refused by a disabled button never set _held, so its lifting is not told.
    if (!_held)
        return;
    _held = false;
    release();
}

void HoldButton::PressAgain()
{
    const auto button = GetComponent<engine::Button>();
    if (button && !button->isEnabled())
        return;
    _held = true;
    press();
}

void HoldButton::OnDeactivate()
{
    if (_held) {
        // Cleared before the call, so the finger's later lifting is not told as a second release.
        _held = false;
        release();
    }
}

void StepSequence::OnActivate()
{
    StartRoutine(_Run());
}

Routine StepSequence::_Run()
{
    const auto steps = GetObject().Children();
    for (const auto& step : steps)
        step->SetActive(false);
    // Three children over 3 seconds get 1 second each, the first 0.4 of it shrinking from 1.6 to
    // full size. Without children the share is 0, which avoids dividing by zero.
    const float each = steps.empty() ? 0 : duration / static_cast<float>(steps.size());
    for (const auto& step : steps) {
        step->SetActive(true);
        step->SetLocalScale(Vec3{1.6f});
        engine::Tweens::Scale(step, Vec3{1}, each * 0.4f, {.ease = engine::Ease::easeOutBack, .unscaled = true});
        co_await engine::RealSeconds(each);
        step->SetActive(false);
    }
}
