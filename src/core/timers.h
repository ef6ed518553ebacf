#pragma once

#include "core/prelude.h"

/// One shot that a gun's trigger has queued.
struct FireQueueInfo {
    /// Its number within one step of the ticker, from 0.
    int index = 0;
    float chargingRatio = 0;
    /// The game time at which it is due.
    float time = 0;
};

// There is no global timer service: an owner holds a timer and steps it. All start stopped and count seconds.
namespace ZANTO {

using VoidDefault = Callback<>;
using VoidInt = Callback<int>;

class Stoppable {
public:
    void StartTimer() { stop = false; }
    void StopTimer() { stop = true; }

protected:
    bool stop = true;
};

/// Fires when more than its goal has passed, at most once a step, and drops the overshoot. Unless it repeats,
/// it then forgets its callbacks and keeps running.
class zqTimer : public Stoppable {
public:
    void Init(float goalTimeSec);
    void SetCallBack(VoidDefault function) { fn.Add(function); }
    void ResetCallback() { fn.Clear(); }
    void CallBackFnEveyTick() { everyCallback = true; }
    void ResetTimer() { nowTime = 0; }
    void Off();
    void Update(float dt);

    float GetRemainTime() const { return goalTime - nowTime; }
    float GetArrivalRatio() const { return goalTime <= 0 ? 0 : nowTime / goalTime; }

private:
    float nowTime = 0;
    float goalTime = 0;
    bool everyCallback = false;
    Event<> fn;
};

using zqRatioTimer = zqTimer;

/// Ticks once for every whole period passed and keeps the remainder. A period of 0 or less ticks once a step.
class zqTicker : public Stoppable {
public:
    void Init(float goalTimeSec);
    void SetCallBack(VoidDefault function) { fn = std::move(function); }
    void ResetTimer() { nowTime = 0; }
    float GetNowTime() const { return nowTime; }
    void Update(float dt);

    /// Stop after the first tick.
    bool once = false;

private:
    float nowTime = 0;
    float goalTime = 0;
    VoidDefault fn;
};

/// The ticker of a gun's trigger. With a tick it also hands out every tick due within the lead time, each
/// stamped with its own due time, and then stays unready for one period.
class zqTickerEx : public Stoppable {
public:
    using Tick = Callback<FireQueueInfo>;

    void Init(float tickTimeSec, float precallTimeSec, bool firstCheck);
    void SetGoalTime(float tickTimeSec, float precallTimeSec);
    /// Makes the next ready step tick at once.
    void EnableForceFirstTick(bool enable) { _forceTickFirst = enable; }
    void SetCallBack(Tick firstTick, Tick tick);
    void ResetTimer();
    void ResetReadyTime() { readyTime = 0; }
    bool IsReady() const { return readyTime <= 0; }
    float GetNowTime() const { return nowTime; }
    void Update(float dt);

    /// Sent as the charging ratio of the next tick.
    float addInfo = 0;
    /// Stop after the first regular tick.
    bool once = false;

private:
    void CalculateNowTime();
    void _Fire(const Tick& tick, float dueTime);

    bool _forceTickFirst = false;
    float nowTime = 0;
    float tickTime = 0;
    float precallTime = 0;
    float readyTime = 0;
    /// While set, `nowTime` includes the lead time.
    bool _inBurst = false;
    int tickCallbackCount = 0;
    Tick fn_firstTick;
    Tick fn_Tick;
};

/// A timer on real time, which passes whether or not it is stepped. Repeating, it catches up on missed periods.
class zqGolbalTimer {
public:
    virtual ~zqGolbalTimer() = default;

    void Init(float goalTimeSec) { goalTime = goalTimeSec; }
    void StartTimer();
    void StopTimer() { stop = true; }
    void Off();
    bool IsStart() const { return !stop; }
    void SetCallBack(VoidDefault function) { fn.Add(function); }
    void ResetCallback() { fn.Clear(); }
    void CallBackFnEveyTick() { everyCallback = true; }
    void ReduceTime(float time) { targetTime -= time; }
    void Pause();
    void Resume();
    float GetRemainTime() const;
    void Update();

protected:
    /// The expiry of a one-shot timer. A callback added meanwhile is dropped with the others.
    virtual void _Expire();

    Event<> fn;

private:
    bool stop = true;
    bool puase = false;
    bool everyCallback = false;
    float goalTime = 0;
    float targetTime = 0;
    float pauseTime = 0;
};

/// Like zqGolbalTimer, but a callback added during a one-shot expiry stays: a cool-down can re-arm itself.
class zqPausableGolbalTimer : public zqGolbalTimer {
    void _Expire() override;
};

/// Fires once, when the server clock reaches its goal. Its owner steps it once a second. A callback may arm it again.
class zqRealTimTimer : public Stoppable {
public:
    void Init(float goalTimeSec);
    void SetCallBack(VoidDefault function) { fn.Add(function); }
    void ResetCallback() { fn.Clear(); }
    void UpdateSecond();

private:
    DateTime goalTime;
    Event<> fn;
};

} // namespace ZANTO
