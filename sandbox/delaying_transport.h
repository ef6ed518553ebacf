#pragma once

#include "engine/base/random.h"
#include "engine/net/transport.h"

#include <deque>
#include <functional>
#include <vector>

namespace sandbox {

/// Stands between a server and its transport and holds back what the server writes, each write by a random stretch
/// up to a bound and all in order, as a slow network would. Without a bound it passes everything straight on.
class DelayingTransport final : public engine::net::Transport {
public:
    using Milliseconds = engine::net::Milliseconds;

    DelayingTransport(engine::net::Transport& inner, engine::net::Clock clock) : _inner(inner), _clock(std::move(clock))
    {
    }

    /// Zero lets go of what is held at the next poll and holds nothing more.
    void HoldBack(Milliseconds upTo, uint32_t seed = 1);
    /// Whether anything written is still held.
    bool IsHolding() const;

    std::unique_ptr<engine::net::Stream> Connect(const std::string& host, std::uint16_t port) override
    {
        return _inner.Connect(host, port);
    }
    std::unique_ptr<engine::net::Listener> Listen(std::uint16_t port) override;
    bool Poll(Milliseconds patience = {}) override;

private:
    class HeldStream;
    class HeldListener;

    engine::net::Transport& _inner;
    engine::net::Clock _clock;
    Milliseconds _upTo{};
    engine::RandomStream _random{1};
    std::vector<HeldStream*> _streams;
};

} // namespace sandbox
