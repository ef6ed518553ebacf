/*
 * Maps a time share to a progress share along a chosen curve. `Eased` picks the family by the enum
 * value and passes its "in" curve straight on or through `Out` or `InOut`, which flip and join it.
 * The mirrored forms meet their ends only because each "in" curve reaches 1 at time 1. There is no
 * state, so calls are independent of one another.
 */
#include "engine/ui/easing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kHalfTurn = std::numbers::pi_v<float>;

// Every family is written once, as its "in" curve; the other two forms are mirrored from it.

template <int kExponent>
float Power(float t)
{
    return std::pow(t, static_cast<float>(kExponent));
}

float Sine(float t)
{
    return 1 - std::cos(t * kHalfTurn / 2);
}

float Expo(float t)
{
    // Doubles with every tenth of the way, from 1/1024 at 0 to exactly 1 at 1.
    return std::exp2(10 * (t - 1));
}

float Circ(float t)
{
    // The `max` keeps the root real when rounding carries `t` just past 1.
    return 1 - std::sqrt(std::max(0.0f, 1 - t * t));
}

float Bounce(float t)
{
    constexpr float kSpan = 2.75f;
    // The hops are parabolas counted from the end. At t = 0.5 `left` is 0.5, in the second hop,
    // which gives 1 - (0.015625 + 0.75) = 0.234375. Neighbouring hops meet at 0.
    const float left = 1 - t;
    const auto hop = [left](float middle, float floor) {
        const float distance = left - middle / kSpan;
        return 1 - (kSpan * kSpan * distance * distance + floor);
    };
    if (left < 1 / kSpan)
        return hop(0, 0);
    if (left < 2 / kSpan)
        return hop(1.5f, 0.75f);
    if (left < 2.5f / kSpan)
        return hop(2.25f, 0.9375f);
    return hop(2.625f, 0.984375f);
}

float Overshoot(float t, float strength)
{
    // Negative while `t` is below strength / (strength + 1), and 1 at `t` = 1 for any strength.
    return t * t * ((strength + 1) * t - strength);
}

float Back(float t)
{
    // Dips to about -0.1, near t = 0.42.
    return Overshoot(t, 1.70158f);
}

/// Each half of the in-out form is only half as high, so it has to swing further to overshoot as much.
float WideBack(float t)
{
    // Dips to about -0.2, which `InOut` halves to the -0.1 of `Back`.
    return Overshoot(t, 2.5949095f);
}

float Elastic(float t)
{
    constexpr float kPeriod = 0.3f;
    // The ends are returned as they are, because the wave is not quite still at 0: the formula
    // would give about -0.0005 there.
    if (t == 0 || t == 1)
        return t;
    return -Expo(t) * std::sin((t - 1 - kPeriod / 4) * 2 * kHalfTurn / kPeriod);
}

using Curve = float (*)(float);

float Out(Curve in, float t)
{
    return 1 - in(1 - t);
}

float InOut(Curve in, float t)
{
    // With `Power<2>`, 0.25 gives 0.5² / 2 = 0.125 and 0.75 gives 1 - 0.125 = 0.875; the halves
    // meet at 0.5.
    return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

} // namespace

bool HasCurve(Ease ease)
{
    // Relies on the enum's order: a new curve has to stand between these two and needs its own
    // case in `Eased`.
    return ease >= Ease::linear && ease <= Ease::easeInOutElastic;
}

float Eased(Ease ease, float t)
{
    // clang-format off
    switch (ease) {
    case Ease::easeInQuad:       return Power<2>(t);
    case Ease::easeOutQuad:      return Out(Power<2>, t);
    case Ease::easeInOutQuad:    return InOut(Power<2>, t);
    case Ease::easeInCubic:      return Power<3>(t);
    case Ease::easeOutCubic:     return Out(Power<3>, t);
    case Ease::easeInOutCubic:   return InOut(Power<3>, t);
    case Ease::easeInQuart:      return Power<4>(t);
    case Ease::easeOutQuart:     return Out(Power<4>, t);
    case Ease::easeInOutQuart:   return InOut(Power<4>, t);
    case Ease::easeInQuint:      return Power<5>(t);
    case Ease::easeOutQuint:     return Out(Power<5>, t);
    case Ease::easeInOutQuint:   return InOut(Power<5>, t);
    case Ease::easeInSine:       return Sine(t);
    case Ease::easeOutSine:      return Out(Sine, t);
    case Ease::easeInOutSine:    return InOut(Sine, t);
    case Ease::easeInExpo:       return Expo(t);
    case Ease::easeOutExpo:      return Out(Expo, t);
    case Ease::easeInOutExpo:    return InOut(Expo, t);
    case Ease::easeInCirc:       return Circ(t);
    case Ease::easeOutCirc:      return Out(Circ, t);
    case Ease::easeInOutCirc:    return InOut(Circ, t);
    case Ease::easeInBounce:     return Bounce(t);
    case Ease::easeOutBounce:    return Out(Bounce, t);
    case Ease::easeInOutBounce:  return InOut(Bounce, t);
    case Ease::easeInBack:       return Back(t);
    case Ease::easeOutBack:      return Out(Back, t);
    case Ease::easeInOutBack:    return InOut(WideBack, t);
    case Ease::easeInElastic:    return Elastic(t);
    case Ease::easeOutElastic:   return Out(Elastic, t);
    case Ease::easeInOutElastic: return InOut(Elastic, t);
    // Linear and the kinds without a curve end here, and only here is `t` clamped; the other cases
    // expect it within 0 to 1. Back and Elastic results may leave that range on the way.
    default:                     return std::clamp(t, 0.0f, 1.0f);
    }
    // clang-format on
}

} // namespace engine
