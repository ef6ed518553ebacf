#pragma once

#include <chrono>

namespace engine {

/// Measures how long work takes on the machine's own clock, for logs and figures. What a run decides reads the engine's
/// clock instead, so that the run replays.
class Stopwatch {
public:
    /// Seconds since the stopwatch was made.
    double Seconds() const { return std::chrono::duration<double>(Clock::now() - _start).count(); }

private:
    using Clock = std::chrono::steady_clock;

    Clock::time_point _start = Clock::now();
};

} // namespace engine
