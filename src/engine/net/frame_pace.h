#pragma once

namespace engine::net {

/// How the frames of a run on the virtual clock stand to real time.
enum class FramePace {
    /// As fast as the machine runs them, with no window to wait for.
    AheadOfRealTime,
    /// Each as long as it took, as a window's frames are.
    RealTime,
};

/// Set together with the virtual clock; starts afresh with each world, ahead of real time.
void SetFramePace(FramePace pace);

/// Whether the clock is virtual and its frames run ahead of real time. Whoever waits for another program must then
/// wait for it within the frame, or its answers would come hundreds of frames late and its time-outs expire for
/// nothing. A window's frames take the real time that the answers take, and wait for nothing.
bool FramesRunAhead();

} // namespace engine::net
