#pragma once

#include "engine/base/math.h"

namespace engine {

/// The surface that cameras draw on, in pixels. It has a size even when there is no window.
class Screen {
public:
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;

    static int Width();
    static int Height();
    static Vec2 Size();
    static float Aspect();
    static float DotsPerInch();

    /// Called when the window changes size, and by tests.
    static void Resize(int width, int height);
};

} // namespace engine
