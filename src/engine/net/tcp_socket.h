#pragma once

#include "engine/net/message.h"

#include <memory>

namespace engine::net {

/// A plain IPv4 connection that only sends, with no delay and no fragmenting. Failures throw std::runtime_error.
class TcpSocket {
public:
    /// Resolves the name, which may block, and starts to connect to its first address.
    TcpSocket(const std::string& host, std::uint16_t port);
    ~TcpSocket();

    /// Whether the connection has come about by now.
    bool PollConnected();

    void Write(ByteView bytes);
    /// Sends what the system had no room for earlier.
    void Flush();

private:
    struct State;
    std::unique_ptr<State> _state;
};

} // namespace engine::net
