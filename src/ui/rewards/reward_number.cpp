/*
 * Counts a label from 0 to a value. SetValue stores the target and works out the length, StartAnim
 * sets the clock going, and OnFrame writes each step until the target is reached. DirectShow ends
 * the count early with the final text.
 */
#include "ui/rewards/reward_number.h"

#include "engine/scene/time.h"

#include <cmath>

ENGINE_REGISTER(RewardNumber, StartAnim, DirectShow)

void RewardNumber::SetValue(int32_t value)
{
    startValue = 0;
    endValue = value;
    started = false;
    if (value == 0) {
        // log10 of nothing would be no length at all; there is nothing to count.
        animLength = 0;
        label->SetText(FormatValue(0, "N0"));
        return;
    }
    // 1000 takes 3 + 0.2 = 3.2 seconds, and so does -1000. Widening to double before abs keeps the
    // lowest int32_t from overflowing.
    animLength = static_cast<float>(std::log10(std::abs(static_cast<double>(value)))) + kMinimumLength;
}

Routine RewardNumber::ReserveAnim(float time)
{
    co_await engine::Until{[time] { return engine::Time::RealNow() >= time; }};
    StartAnim();
}

void RewardNumber::StartAnim()
{
    if (endValue == startValue) {
        DirectShow();
        return;
    }
    started = true;
    startTime = engine::Time::RealNow();
}

void RewardNumber::DirectShow()
{
    CancelCall(&RewardNumber::StartAnim);
    started = false;
    label->SetText(endValue > 0 ? "+" + FormatValue(endValue, "N0") : FormatValue(endValue, "N0"));
}

void RewardNumber::OnFrame()
{
    if (!started)
        return;
    // The cap makes the last progress exactly 1, so the value lands on endValue and the count
    // stops.
    const float elapsed = std::min(engine::Time::RealNow() - startTime, animLength);
    const double progress = animLength > 0 ? elapsed / animLength : 1.0;
    const auto value = static_cast<int32_t>(startValue + (endValue - startValue) * progress);
    label->SetText(FormatValue(value, "N0"));
    if (value == endValue)
        started = false;
}
