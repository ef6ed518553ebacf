#pragma once

#include "engine/base/ref.h"
#include "engine/base/shared.h"
#include "engine/base/small_blocks.h"

#include <coroutine>
#include <exception>
#include <string>

namespace engine {

class Component;
class Wait;

namespace detail {
class RoutineRun;
}

/// A function that waits across frames. It does nothing until a component starts it or another routine awaits it.
/// Give it its parameters by value, and never write one as a capturing lambda: both would dangle at the first wait.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Frame = std::coroutine_handle<promise_type>;

    struct ReturnToCaller : std::suspend_always {
        std::coroutine_handle<> await_suspend(Frame finished) const noexcept;
    };

    struct promise_type {
        Routine get_return_object() { return Routine{Frame::from_promise(*this)}; }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        ReturnToCaller final_suspend() const noexcept { return {}; }
        void return_void() const {}
        void unhandled_exception() { failure = std::current_exception(); }
        // Frames come and go as routines start and end: they are small blocks.
        static void* operator new(std::size_t size) { return detail::TakeBlock(size); }
        static void operator delete(void* frame, std::size_t size) noexcept { detail::GiveBlock(frame, size); }

        detail::RoutineRun* run = nullptr;
        Frame caller;
        std::exception_ptr failure;
    };

    Routine(Routine&& other) noexcept : _frame{std::exchange(other._frame, {})} {}
    ~Routine();

    // Awaiting a routine runs it as part of the caller: it stops with it, and its exceptions reach it.
    bool await_ready() const { return false; }
    std::coroutine_handle<> await_suspend(Frame caller) const;
    void await_resume() const;

private:
    friend class detail::RoutineRun;
    explicit Routine(Frame frame) : _frame{frame} {}

    Frame _frame;
};

/// The base of everything that a routine can wait for.
class Wait {
public:
    enum class Moment { Frame, FixedStep, EndOfFrame };

    virtual bool IsOver() const = 0;

    bool await_ready() const { return false; }
    bool await_suspend(Routine::Frame frame) const;
    void await_resume() const {}

    Moment When() const { return _moment; }

protected:
    /// A wait that may be skipped goes straight on when it is already over.
    explicit Wait(bool maySkip, Moment moment = Moment::Frame) : _maySkip{maySkip}, _moment{moment} {}
    ~Wait() = default;

private:
    bool _maySkip;
    Moment _moment;
};

template <Wait::Moment kMoment>
struct NextMoment final : Wait {
    NextMoment() : Wait{false, kMoment} {}
    bool IsOver() const override { return true; }
};

using NextFrame = NextMoment<Wait::Moment::Frame>;
using NextFixedStep = NextMoment<Wait::Moment::FixedStep>;
/// After this frame's drawing.
using EndOfFrame = NextMoment<Wait::Moment::EndOfFrame>;

/// Waits for game time, and at least one frame.
class Seconds final : public Wait {
public:
    explicit Seconds(double seconds);
    bool IsOver() const override;

private:
    double _end;
};

/// Waits for time that ignores the scale, and at least one frame.
class RealSeconds final : public Wait {
public:
    explicit RealSeconds(double seconds);
    bool IsOver() const override;

private:
    double _end;
};

/// Waits until a condition holds, asking once a frame: `co_await Until([&] { return _ready; });`
template <class Condition>
class Until final : public Wait {
public:
    explicit Until(Condition condition) : Wait{true}, _condition{std::move(condition)} {}
    bool IsOver() const override { return static_cast<bool>(_condition()); }

private:
    Condition _condition;
};

/// An operation is any shared record with an IsDone: `co_await Scenes::LoadInBackground("Lobby");`
template <class Operation>
    requires requires(Operation& operation) { operation.IsDone(); }
auto operator co_await(Shared<Operation> operation)
{
    return Until{[operation] { return operation->IsDone(); }};
}

/// Refers to a routine that was started. Awaiting it waits for the routine to end, however it ends.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(const detail::RoutineRun& run);

    bool IsRunning() const { return static_cast<bool>(_run); }
    explicit operator bool() const { return IsRunning(); }

    /// Does nothing once the routine has ended. A routine that stops itself goes on up to its next wait.
    void Stop() const;

    auto operator co_await() const
    {
        return Until{[run = _run] { return !run; }};
    }

private:
    AnyRef _run;
};

} // namespace engine
