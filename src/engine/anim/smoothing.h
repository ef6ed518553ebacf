#pragma once

#include "engine/base/math.h"

#include <limits>

namespace engine {

/// Moves towards `target` as a spring that is critically damped would, reaching it in about `smoothTime` seconds
/// without overshooting it. `velocity` is the state that one call hands to the next: keep it with the value. A time
/// below 0.0001 counts as that. `maxSpeed` caps the speed.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float seconds,
                 float maxSpeed = std::numeric_limits<float>::infinity());
Vec2 SmoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float seconds,
                float maxSpeed = std::numeric_limits<float>::infinity());
Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float seconds,
                float maxSpeed = std::numeric_limits<float>::infinity());

/// Turns one vector towards another along the arc between them, and changes its length in a straight line. The
/// amount is not clamped.
Vec3 Slerp(Vec3 from, Vec3 to, float amount);

} // namespace engine
