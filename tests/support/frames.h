#pragma once

#include "engine/scene/world.h"

#include <cmath>

constexpr float kFrameSeconds = 1.0f / 60;

inline void RunFrames(int count = 1)
{
    for (int i = 0; i < count; ++i)
        engine::World::Step(kFrameSeconds);
}

inline void RunSeconds(double seconds)
{
    RunFrames(static_cast<int>(std::lround(seconds / kFrameSeconds)));
}
