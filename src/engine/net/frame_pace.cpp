/*
 * Keeps one pace setting and reports frames as running ahead only while the clock is virtual as
 * well.
 */
#include "engine/net/frame_pace.h"

#include "engine/base/date_time.h"
#include "engine/base/global.h"

namespace engine::net {

namespace {

Global<FramePace, FramePace::AheadOfRealTime> pace;

} // namespace

void SetFramePace(FramePace value)
{
    pace = value;
}

bool FramesRunAhead()
{
    return Clock::IsVirtual() && pace == FramePace::AheadOfRealTime;
}

} // namespace engine::net
