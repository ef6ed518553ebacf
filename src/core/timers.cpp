/*
 * Steps every kind of timer forward and raises its callbacks on expiry. zqTimer, zqTicker and
 * zqTickerEx add up the `dt` given to Update, while the other timers compare a stored target with
 * a clock. No Init here touches `stop`, so a timer does nothing until StartTimer is called as
 * well.
 */
#include "core/timers.h"

#include "core/util.h"

#include <algorithm>

namespace ZANTO {

void zqTimer::Init(float goalTimeSec)
{
    nowTime = 0;
    goalTime = goalTimeSec;
}

void zqTimer::Off()
{
    stop = true;
    nowTime = 0;
    fn.Clear();
}

void zqTimer::Update(float dt)
{
    if (stop)
        return;
    nowTime += dt;
    if (nowTime <= goalTime)
        return;
    nowTime = 0;
    fn.Raise();
    if (!everyCallback)
        fn.Clear();
}

void zqTicker::Init(float goalTimeSec)
{
    nowTime = 0;
    goalTime = goalTimeSec;
}

void zqTicker::Update(float dt)
{
    if (stop)
        return;
    nowTime += dt;
    // With a goal of 2 and 5 seconds gathered, this ticks at 5 and at 3 and keeps 1 for later.
    while (nowTime > goalTime) {
        fn();
        // A goal of 0 would take nothing off `nowTime` and loop for ever, so such a ticker leaves
        // after one tick.
        if (once || goalTime <= 0) {
            nowTime = 0;
            stop = stop || once;
            return;
        }
        nowTime -= goalTime;
    }
}

void zqTickerEx::Init(float tickTimeSec, float precallTimeSec, bool firstCheck)
{
    EnableForceFirstTick(firstCheck);
    SetGoalTime(tickTimeSec, precallTimeSec);
    ResetTimer();
}

void zqTickerEx::SetGoalTime(float tickTimeSec, float precallTimeSec)
{
    tickTime = tickTimeSec;
    precallTime = precallTimeSec;
}

void zqTickerEx::SetCallBack(Tick firstTick, Tick tick)
{
    fn_firstTick = std::move(firstTick);
    fn_Tick = std::move(tick);
}

void zqTickerEx::ResetTimer()
{
    nowTime = 0;
    _inBurst = false;
}

void zqTickerEx::Update(float dt)
{
    // Runs down even while stopped, so releasing and pulling the trigger again neither shortens
    // nor lengthens the wait.
    readyTime -= dt;
    if (stop)
        return;
    nowTime += dt;
    if (IsReady()) {
        tickCallbackCount = 0;
        CalculateNowTime();
    }
}

void zqTickerEx::CalculateNowTime()
{
    while (true) {
        if (_forceTickFirst) {
            _Fire(fn_firstTick, Time::Now());
            nowTime = 0;
            _forceTickFirst = false;
        }
        if (nowTime <= tickTime)
            break;
        nowTime -= tickTime;
        if (!std::exchange(_inBurst, true))
            nowTime += precallTime;
        _Fire(fn_Tick, Time::Now() + precallTime - nowTime);
        if (once || tickTime <= 0) {
            ResetTimer();
            stop = stop || once;
            return;
        }
    }
    if (std::exchange(_inBurst, false))
        nowTime -= precallTime;
}

void zqTickerEx::_Fire(const Tick& tick, float dueTime)
{
    // Set before the call, so that a callback's ResetReadyTime holds.
    readyTime = tickTime;
    tick({.index = tickCallbackCount++, .chargingRatio = addInfo, .time = dueTime});
    addInfo = 0;
}

void zqGolbalTimer::StartTimer()
{
    stop = false;
    targetTime = Time::RealNow() + goalTime;
}

void zqGolbalTimer::Off()
{
    stop = true;
    fn.Clear();
}

void zqGolbalTimer::Pause()
{
    puase = true;
    // Keeps the time left, not the moment: a target of 100 paused at 70 stores 30, and resuming at
    // 200 aims at 230.
    pauseTime = targetTime - Time::RealNow();
}

void zqGolbalTimer::Resume()
{
    puase = false;
    targetTime = Time::RealNow() + pauseTime;
}

float zqGolbalTimer::GetRemainTime() const
{
    return std::max(0.0f, std::min(targetTime - Time::RealNow(), goalTime));
}

void zqGolbalTimer::Update()
{
    // Tested again after each callback, which may have stopped or paused the timer.
    while (!stop && !puase && Time::RealNow() > targetTime) {
        if (!everyCallback) {
            stop = true;
            _Expire();
            return;
        }
        fn.Raise();
        const float next = targetTime + goalTime;
        // A goal of 0, or one too small to change a large float, would not move the target, and
        // the loop would not end.
        if (next <= targetTime)
            return;
        targetTime = next;
    }
}

void zqGolbalTimer::_Expire()
{
    fn.Raise();
    fn.Clear();
}

void zqPausableGolbalTimer::_Expire()
{
    // The callbacks are moved out before they run, so one added meanwhile lands in the emptied
    // `fn` and stays.
    std::exchange(fn, {}).Raise();
}

void zqRealTimTimer::Init(float goalTimeSec)
{
    goalTime = Util::GetServerTime() + TimeSpan::FromSeconds(goalTimeSec);
}

void zqRealTimTimer::UpdateSecond()
{
    // Without callbacks the timer stays armed, and one added after the goal fires on the next
    // step.
    if (stop || fn.Empty() || !Util::CheckTimePass(goalTime))
        return;
    // Dropped and stopped first, so that a callback may arm the timer again.
    const Event<> due = fn;
    fn.Clear();
    stop = true;
    due.Raise();
}

} // namespace ZANTO
