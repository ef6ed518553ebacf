/*
 * Eases a float or vector towards a target and turns one vector into another. The SmoothDamp
 * overloads share the template Damp, which takes its decay factor from Decay and writes the new
 * velocity back through its reference. The caller hands that same variable to the next call, or
 * the motion loses its momentum. Slerp stands apart and keeps no state.
 */
#include "engine/anim/smoothing.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kShortestTime = 0.0001f;

/// The spring's decay over the step, by a series that stays close to e^-x for the steps that a frame takes.
float Decay(float omega, float seconds)
{
    // With a smooth time of 0.2, omega is 10; a step of 0.1 s gives x = 1 and a decay of 1 / 2.715
    // = 0.3683, where e^-1 is 0.3679.
    const float x = omega * seconds;
    return 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
}

template <class Value>
Value Damp(Value current, Value target, Value& velocity, float smoothTime, float seconds, float maxSpeed)
{
    smoothTime = std::max(kShortestTime, smoothTime);
    const float omega = 2 / smoothTime;
    const float decay = Decay(omega, seconds);
    const Value goal = target;

    Value change = current - target;
    // The speed is capped by shortening the distance the spring sees. From 0 to 10 with a smooth
    // time of 1 and a top speed of 2, change goes from -10 to -2 and the spring aims at 2 for this
    // step. The real target stays in goal for the check at the end.
    const float longest = maxSpeed * smoothTime;
    if constexpr (std::is_same_v<Value, float>) {
        change = std::clamp(change, -longest, longest);
    } else if (const float length = glm::length(change); length > longest) {
        // Scaling the whole vector keeps its direction, which a clamp on each component would
        // bend.
        change *= longest / length;
    }
    target = current - change;

    const Value pull = (velocity + omega * change) * seconds;
    velocity = (velocity - omega * pull) * decay;
    Value result = target + (change + pull) * decay;

    // Never past the goal: arriving there stops the spring.
    const auto dot = [](Value a, Value b) {
        if constexpr (std::is_same_v<Value, float>)
            return a * b;
        else
            return glm::dot(a, b);
    };
    if (dot(goal - current, result - goal) > 0) {
        result = goal;
        // The velocity becomes zero either way; the test keeps a step of zero from dividing 0 by
        // 0.
        velocity = seconds > 0 ? (result - goal) / seconds : Value{};
    }
    return result;
}

} // namespace

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float seconds, float maxSpeed)
{
    return Damp(current, target, velocity, smoothTime, seconds, maxSpeed);
}

Vec2 SmoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float seconds, float maxSpeed)
{
    return Damp(current, target, velocity, smoothTime, seconds, maxSpeed);
}

Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float seconds, float maxSpeed)
{
    return Damp(current, target, velocity, smoothTime, seconds, maxSpeed);
}

Vec3 Slerp(Vec3 from, Vec3 to, float amount)
{
    const float fromLength = glm::length(from);
    const float toLength = glm::length(to);
    const float length = Lerp(fromLength, toLength, amount);
    // A vector of length zero has no direction to turn from or to, and dividing by its length
    // would give NaN.
    if (fromLength == 0 || toLength == 0)
        return Lerp(from, to, amount);
    const Vec3 a = from / fromLength;
    const Vec3 b = to / toLength;
    // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN.
    const float angle = std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f));
    // For nearly parallel vectors the cross product is too short to give a dependable axis.
    if (angle < 1e-5f)
        return Normalized(Lerp(a, b, amount)) * length;
    Vec3 axis = glm::cross(a, b);
    if (glm::length(axis) < 1e-6f) // opposite: any axis at right angles will do
        axis = glm::cross(a, std::abs(a.x) < 0.9f ? kRight : kUp);
    // From (2, 0, 0) to (0, 4, 0) with an amount of 0.5, the direction turns 45 degrees and the
    // length becomes 3.
    return glm::angleAxis(angle * amount, Normalized(axis)) * a * length;
}

} // namespace engine
