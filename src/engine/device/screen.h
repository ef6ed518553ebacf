#pragma once

#include "engine/base/event.h"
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
    static float DotsPerInch();

    /// The whole display, of which the window may be a part.
    static Vec2 DisplaySize();
    static void SetDisplaySize(Vec2 size);
    /// Asks for a size. The window takes it, unless the program was started with a size of its own.
    static void SetResolution(int width, int height) { resolutionRequested.Raise(width, height); }
    static inline GlobalEvent<int, int> resolutionRequested;

    /// Called when the window changes size, and by tests.
    static void Resize(int width, int height);
};

} // namespace engine
