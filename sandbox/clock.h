#pragma once

#include "engine/base/date_time.h"

#include <atomic>

namespace sandbox {

/// The servers' time, in UTC: the machine's, or a virtual one that it is told, plus however far it was moved.
class Clock {
public:
    engine::DateTime Now() const
    {
        const int64_t followed = _followed;
        const engine::DateTime base = followed ? engine::DateTime::FromTicks(followed) : engine::Clock::SystemUtcNow();
        return base + engine::TimeSpan{_offset};
    }

    void Advance(engine::TimeSpan span) { _offset += span.ticks; }
    void Set(engine::DateTime time) { Advance(time - Now()); }
    /// Takes `time` in place of the machine's, until the next call.
    void Follow(engine::DateTime time) { _followed = time.Ticks(); }

private:
    std::atomic<int64_t> _followed = 0;
    std::atomic<int64_t> _offset = 0;
};

} // namespace sandbox
