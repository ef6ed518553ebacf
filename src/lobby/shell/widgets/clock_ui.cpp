/*
 * Turns a clock hand one step each second, easing into every step.
 */
#include "lobby/shell/widgets/clock_ui.h"

#include "engine/ui/tweens.h"

#include <cmath>

ENGINE_REGISTER(ClockUI, UpdateHand)

namespace {

constexpr float kTickSeconds = 1;

} // namespace

void ClockUI::UpdateHand()
{
    // With a speed of 45 the angle runs 0, -45, down to -315 and back to 0; fmod keeps it above
    // -360.
    _to = std::fmod(_to - speed, 360.0f);
    engine::Tweens::Cancel(clockHand);
    engine::Tweens::Rotate(clockHand, {0, 0, _to}, kTickSeconds, {.ease = tweenType, .unscaled = true});
}

void ClockUI::OnActivate()
{
    _to = 0;
    UpdateHand();
    CallEvery(kTickSeconds, kTickSeconds, &ClockUI::UpdateHand);
}

void ClockUI::OnDeactivate()
{
    CancelCall(&ClockUI::UpdateHand);
}
