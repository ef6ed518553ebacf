#pragma once

#include <cstdint>
#include <map>
#include <mutex>

namespace sandbox {

/// When each account's sessions last ended, in an order that every real-time server shares: a connection that an
/// account made before its session ended came with that session, and goes with it. Safe on any thread.
class SessionEnds {
public:
    /// A mark of this moment in that order, for a connection made now.
    uint64_t Now() const
    {
        const std::scoped_lock lock(_mutex);
        return _count;
    }
    /// The account's sessions end now.
    void End(uint64_t account)
    {
        const std::scoped_lock lock(_mutex);
        _endedAt[account] = ++_count;
    }
    /// Whether the account's session has ended since that mark.
    bool EndedSince(uint64_t account, uint64_t mark) const
    {
        const std::scoped_lock lock(_mutex);
        const auto ended = _endedAt.find(account);
        return ended != _endedAt.end() && ended->second > mark;
    }

private:
    mutable std::mutex _mutex;
    uint64_t _count = 0;
    std::map<uint64_t, uint64_t> _endedAt;
};

} // namespace sandbox
