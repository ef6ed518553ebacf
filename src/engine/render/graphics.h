#pragma once

#include <memory>

namespace engine {

class GraphicsBackend;

/// Counted the same with and without a back end.
struct FrameStatistics {
    int drawCalls = 0;
    int meshesDrawn = 0;
    int meshesCulled = 0;
};

/// Draws a frame: every camera in depth order, its 3-D picture and then its overlay.
class Graphics {
public:
    /// Without a back end everything is culled, batched and counted, but no pixel is touched.
    static void DrawFrame(GraphicsBackend* backend = nullptr);
    static const FrameStatistics& LastFrame();
};

} // namespace engine
