#pragma once

#include <cstdint>

namespace engine {

/// The clocks of the frame loop, in seconds. They stand still during a frame.
struct Time {
    static constexpr float kDefaultFixedDelta = 0.02f;

    /// Game time, which follows the scale. During a fixed step Delta is that step.
    static float Now();
    static float Delta();

    /// Time that ignores the scale.
    static float RealNow();
    static float RealDelta();

    static float Scale();
    static void SetScale(float scale);

    /// The game time that the fixed steps have reached; the frame's time is at most one step ahead.
    static float FixedNow();
    static float FixedDelta();
    static void SetFixedDelta(float seconds);

    /// How many frames have begun.
    static int64_t Frame();
};

} // namespace engine
