/*
 * Steps the world by fixed 60 Hz frames and measures processor time.
 */
#pragma once

#include "engine/scene/world.h"

#include <cmath>
#include <ctime>

constexpr float kFrameSeconds = 1.0f / 60;

inline void RunFrames(int count = 1)
{
    for (int i = 0; i < count; ++i)
        engine::World::Step(kFrameSeconds);
}

inline void RunSeconds(double seconds)
{
    // Rounds to the nearest frame, since the float frame length is inexact: half a second gives 30
    // frames.
    RunFrames(static_cast<int>(std::lround(seconds / kFrameSeconds)));
}

/// The processor seconds that this thread has spent so far.
inline double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}
