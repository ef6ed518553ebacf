/*
 * Drives coroutines that wait across frames, with one run for each started routine. The run tracks
 * the innermost frame of its chain: awaiting a routine enters that routine, and its end enters the
 * caller again. A wait that suspends a frame is noted in the run, and Poll resumes that frame once
 * the wait is over. Stopping expires the run at once, but its frames are freed only after control
 * has left them.
 */
#include "engine/scene/routine.h"

#include "engine/scene/component.h"
#include "engine/scene/routine_run.h"
#include "engine/scene/world_state.h"

namespace engine {

using detail::RoutineRun;
using detail::TheWorld;

Routine::~Routine()
{
    if (_frame)
        _frame.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Frame caller) const
{
    RoutineRun* run = caller.promise().run;
    // Control goes back to Resume, which finds the run expired and frees the chain.
    if (run->IsExpired())
        return std::noop_coroutine();
    _frame.promise().run = run;
    _frame.promise().caller = caller;
    run->Enter(_frame);
    return _frame;
}

void Routine::await_resume() const
{
    if (_frame.promise().failure)
        std::rethrow_exception(_frame.promise().failure);
}

std::coroutine_handle<> Routine::ReturnToCaller::await_suspend(Frame finished) const noexcept
{
    const promise_type& promise = finished.promise();
    if (!promise.caller || promise.run->IsExpired())
        return std::noop_coroutine();
    promise.run->Enter(promise.caller);
    return promise.caller;
}

bool Wait::await_suspend(Routine::Frame frame) const
{
    RoutineRun& run = *frame.promise().run;
    // An expired run suspends even when the condition already holds, so that it goes no further.
    if (_maySkip && !run.IsExpired() && IsOver())
        return false;
    run.WaitFor(*this);
    return true;
}

Seconds::Seconds(double seconds) : Wait{false}, _end{TheWorld().clocks.now + seconds} {}

bool Seconds::IsOver() const
{
    return detail::HasCome(_end, TheWorld().clocks.now);
}

RealSeconds::RealSeconds(double seconds) : Wait{false}, _end{TheWorld().clocks.realNow + seconds} {}

bool RealSeconds::IsOver() const
{
    return detail::HasCome(_end, TheWorld().clocks.realNow);
}

RoutineHandle::RoutineHandle(const RoutineRun& run) : _run{&run} {}

void RoutineHandle::Stop() const
{
    if (_run)
        static_cast<RoutineRun*>(_run.Target())->Stop();
}

RoutineRun::RoutineRun(Routine routine, Component& owner, std::string name)
    : _routine{std::move(routine)}, _innermost{_routine->_frame}, _owner{&owner}, _name{std::move(name)}
{
    _innermost.promise().run = this;
}

void RoutineRun::Resume()
{
    _wait = nullptr;
    _executing = true;
    _innermost.resume();
    _executing = false;

    try {
        if (_innermost.done())
            _innermost.promise().failure ? std::rethrow_exception(_innermost.promise().failure) : Stop();
        else if (IsExpired())
            Stop();
    } catch (...) {
        _Fail();
    }
}

void RoutineRun::Poll(Wait::Moment moment)
{
    if (IsExpired() || !_wait || _wait->When() != moment)
        return;
    // A frame wait begun in frame 10 is first asked in frame 11.
    if (moment == Wait::Moment::Frame && _waitingSinceFrame == TheWorld().clocks.frame)
        return;

    bool over = false;
    _executing = true; // The condition lives in the frame, and may stop the routine.
    try {
        over = _wait->IsOver();
    } catch (...) {
        // Still marked as executing, so this only expires the run; the Stop below frees the frame.
        _Fail();
    }
    _executing = false;

    if (IsExpired())
        Stop();
    else if (over)
        Resume();
}

void RoutineRun::Stop()
{
    Expire();
    // A running frame must not be destroyed; Resume or Poll calls Stop again once it has come
    // back.
    if (_executing)
        return;
    // Moved out first: a destructor in the frame may stop this routine again.
    const std::optional<Routine> routine = std::move(_routine);
    // A moved-from optional still holds a value, so without this IsFreed would stay false. The
    // frame goes when `routine` leaves scope.
    _routine.reset();
}

void RoutineRun::WaitFor(const Wait& wait)
{
    _wait = &wait;
    _waitingSinceFrame = TheWorld().clocks.frame;
}

void RoutineRun::_Fail()
{
    LogCaughtException(_owner ? "a routine of " + _owner.Target()->Describe() : "a routine");
    Stop();
}

} // namespace engine
