#pragma once

#include "engine/base/math.h"
#include "engine/base/random.h"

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

/// The same for each component of a vector, with one velocity state.
inline engine::Vec3 SmoothDamp(engine::Vec3 current, engine::Vec3 target, engine::Vec3& velocity, float smoothTime,
                               float dt)
{
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const engine::Vec3 change = current - target;
    const engine::Vec3 temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    engine::Vec3 output = target + (change + temp) * decay;
    if (glm::dot(target - current, output - target) > 0) {
        output = target;
        velocity = {};
    }
    return output;
}

/// A point drawn evenly from inside the sphere of radius 1.
inline engine::Vec3 InsideUnitSphere()
{
    for (;;) {
        const engine::Vec3 point{engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f),
                                 engine::Random::Range(-1.0f, 1.0f)};
        if (glm::dot(point, point) <= 1)
            return point;
    }
}

/// The rotation by `degrees` about an axis.
inline engine::Quat AngleAxis(float degrees, engine::Vec3 axis)
{
    return glm::angleAxis(glm::radians(degrees), axis);
}

} // namespace track
