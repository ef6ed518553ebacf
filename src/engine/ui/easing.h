#pragma once

#include "engine/base/enum.h"

namespace engine {

/// How a value travels from its start to its end. `notUsed` and the last four name no curve.
ENGINE_ENUM(Ease, notUsed, linear, easeOutQuad, easeInQuad, easeInOutQuad, easeInCubic, easeOutCubic, easeInOutCubic,
            easeInQuart, easeOutQuart, easeInOutQuart, easeInQuint, easeOutQuint, easeInOutQuint, easeInSine,
            easeOutSine, easeInOutSine, easeInExpo, easeOutExpo, easeInOutExpo, easeInCirc, easeOutCirc, easeInOutCirc,
            easeInBounce, easeOutBounce, easeInOutBounce, easeInBack, easeOutBack, easeInOutBack, easeInElastic,
            easeOutElastic, easeInOutElastic, punch, once, clamp, pingPong);

bool HasCurve(Ease ease);

/// The share of the way covered at time `t`, from 0 to 1. A kind without a curve counts as linear.
float Eased(Ease ease, float t);

inline float Eased(Ease ease, float start, float end, float t)
{
    return start + (end - start) * Eased(ease, t);
}

} // namespace engine
