/*
 * Adds up real time while playing and raises `finished` after `length`, with `playing` already
 * settled for its handlers.
 */
#include "engine/ui/video.h"

namespace engine {

ENGINE_REGISTER(Video, Play, Stop);

void Video::Play()
{
    playing = true;
    _played = 0;
}

void Video::OnFrame()
{
    if (!playing)
        return;
    _played += Time::RealDelta();
    if (_played < length)
        return;
    _played = 0;
    playing = loops;
    finished.Raise();
}

} // namespace engine
