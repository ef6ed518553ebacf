#pragma once

#include <algorithm>
#include <cmath>
#include <concepts>
#include <limits>

namespace engine {

/// Drops the fraction. Unlike a cast it is defined for every input: NaN gives 0, and what does not fit saturates.
template <std::integral Int = int>
Int ToInt(double value)
{
    using Limits = std::numeric_limits<Int>;
    if (std::isnan(value))
        return 0;
    if (value <= static_cast<double>(Limits::min()))
        return Limits::min();
    if (value >= static_cast<double>(Limits::max()))
        return Limits::max();
    return static_cast<Int>(value);
}

/// Rounds half to even.
inline double Round(double value, int decimals = 0)
{
    const double scale = std::pow(10.0, decimals);
    return std::nearbyint(value * scale) / scale;
}

template <std::integral Int = int>
Int RoundToInt(double value)
{
    return ToInt<Int>(std::nearbyint(value));
}

template <std::integral Int = int>
Int FloorToInt(double value)
{
    return ToInt<Int>(std::floor(value));
}

template <std::integral Int = int>
Int CeilToInt(double value)
{
    return ToInt<Int>(std::ceil(value));
}

/// NaN gives 0.
inline float Clamp01(float value)
{
    return value > 0 ? std::min(value, 1.0f) : 0.0f;
}

/// How full a gauge is, from 0 to 1; `whenEmpty` when there is no whole to divide by.
inline float Fraction(double part, double whole, float whenEmpty = 0)
{
    return whole > 0 ? Clamp01(static_cast<float>(part / whole)) : whenEmpty;
}

/// From `from` at t = 0 to `to` at t = 1, and no further. For numbers, vectors and colours.
template <class T>
T Lerp(const T& from, const std::type_identity_t<T>& to, float t)
{
    return from + (to - from) * Clamp01(t);
}

inline float InverseLerp(float from, float to, float value)
{
    return from != to ? Clamp01((value - from) / (to - from)) : 0.0f;
}

inline float MoveTowards(float from, float to, float maxStep)
{
    return std::abs(to - from) <= maxStep ? to : from + std::copysign(maxStep, to - from);
}

/// Wraps into [0, length).
inline float Repeat(float value, float length)
{
    return length > 0 ? value - std::floor(value / length) * length : 0.0f;
}

} // namespace engine
