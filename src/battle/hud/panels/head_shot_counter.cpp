#include "battle/hud/panels/head_shot_counter.h"

HeadShotCounter::HeadShotCounter()
{
    timer.StopTimer();
}

void HeadShotCounter::Init()
{
    _headShotCount = 0;
    _ResetTimer();
}

void HeadShotCounter::Update(float dt)
{
    if (!_endTimer)
        timer.Update(dt);
}

void HeadShotCounter::HitHead()
{
    _ResetTimer();
    ++_headShotCount;
    if (headShotCallback)
        headShotCallback(_headShotCount);
}

void HeadShotCounter::_ResetTimer()
{
    _endTimer = false;
    // A timer forgets its callbacks once it has fired; until then one handler is enough for any number of restarts.
    if (!_endHandlerSet) {
        timer.SetCallBack(Unowned{[weak = weak_from_this()] {
            if (const auto self = weak.lock())
                self->_EndTimer();
        }});
        _endHandlerSet = true;
    }
    timer.Init(countTime);
    timer.ResetTimer();
    timer.StartTimer();
}

void HeadShotCounter::_EndTimer()
{
    _endHandlerSet = false;
    _headShotCount = 0;
    timer.StopTimer();
    if (endHeadShotCallback)
        endHeadShotCallback();
}
