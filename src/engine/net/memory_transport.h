#pragma once

#include "engine/net/transport.h"

#include <map>

namespace engine::net {

/// A network that lies in memory, for runs that must come out the same every time. What is written has arrived
/// at once. Host names are ignored: a port is the whole address.
class MemoryTransport final : public Transport {
public:
    std::unique_ptr<Stream> Connect(const std::string& host, std::uint16_t port) override;
    std::unique_ptr<Listener> Listen(std::uint16_t port) override;
    bool Poll(Milliseconds = {}) override { return false; }

private:
    class End;
    class Door;

    std::map<std::uint16_t, Door*> _doors;
    std::uint16_t _nextFreePort = 50000;
};

} // namespace engine::net
