#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

/// A loopback hop between a client and a server that can stop taking what the server sends, as a client that never
/// reads would: the server's socket fills, and whatever it writes after that waits on its side. What the client sends
/// still goes through.
class MutingRelay {
public:
    explicit MutingRelay(std::uint16_t target);
    ~MutingRelay();

    std::uint16_t Port() const;
    /// Moves the bytes that can be moved now, on this thread; how many steps of that it took, 0 when there was nothing
    /// to move.
    std::size_t Poll();
    /// From now on moves them on a thread of its own, until it is destroyed; `Poll` is not to be called then.
    void RunAlone();
    void Mute();

private:
    struct State;
    std::unique_ptr<State> _state;
};
