#pragma once

#include "engine/base/small_blocks.h"
#include "engine/scene/routine.h"

#include <optional>

namespace engine::detail {

/// One started routine, with the chain of routines that it is awaiting. References to it empty when it ends.
class RoutineRun : public Object, public FromBlocks {
public:
    RoutineRun(Routine routine, Component& owner, std::string name);

    /// Runs up to the next wait.
    void Resume();
    /// Resumes when it waits for this moment and the wait is over.
    void Poll(Wait::Moment moment);
    void Stop();

    void Enter(Routine::Frame frame) { _innermost = frame; }
    void WaitFor(const Wait& wait);

    /// Stopped, and with nothing of it left on the call stack.
    bool IsFreed() const { return !_routine; }
    const std::string& Name() const { return _name; }

private:
    void _Fail();

    std::optional<Routine> _routine;
    Routine::Frame _innermost;
    const Wait* _wait = nullptr; ///< Lives in the suspended frame.
    int64_t _waitingSinceFrame = 0;
    bool _executing = false;
    AnyRef _owner;
    std::string _name;
};

} // namespace engine::detail
