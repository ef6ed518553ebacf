#pragma once

#include "engine/base/math.h"

#include <algorithm>
#include <cmath>

namespace track {

/// Critically damped smoothing toward `target`; `velocity` carries the state from one call to the next.
inline float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt)
{
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    if ((target - current > 0) == (output > target)) {
        output = target;
        velocity = dt > 0 ? (output - target) / dt : 0;
    }
    return output;
}

/// The rotation by `degrees` about an axis.
inline engine::Quat AngleAxis(float degrees, engine::Vec3 axis)
{
    return glm::angleAxis(glm::radians(degrees), axis);
}

} // namespace track
