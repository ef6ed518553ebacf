#pragma once

#include "engine/base/math.h"

#include <vector>

namespace engine {

/// A value that changes over time, written as "0: 1; 0.5: 0.2; 1: 1". A value is a number, a vector, a colour, true
/// or false; one without a time holds throughout. A leading "linear" or "step" replaces the default smooth curve,
/// which passes through every key without overshooting. Before the first key and after the last it stays level.
struct Curve {
    enum class Shape { Smooth, Linear, Step };

    struct Key {
        float time = 0;
        Vec4 value;
    };

    std::vector<Key> keys;
    Shape shape = Shape::Smooth;

    /// 0 without keys.
    float Evaluate(float time) const { return Sample(time).x; }
    Vec4 Sample(float time) const;
    float Length() const { return keys.empty() ? 0 : keys.back().time; }
    /// The stretch from `start` to `end`, moved to begin at 0. Its ends are sampled, so it passes through the same
    /// values.
    Curve Cut(float start, float end) const;
};

bool ParseText(std::string_view text, Curve& curve);

} // namespace engine
