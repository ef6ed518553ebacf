#pragma once

#include "core/prelude.h"
#include "engine/net/tcp_socket.h"

/// The connection of the older packet format: plain TCP, each payload after a 16-bit length that counts itself.
/// Nothing in the game uses it.
class TCPConnector : public engine::Object {
public:
    enum class SocketState { Idle, Connecting, Connected };
    static constexpr size_t kMaxPayloadSize = 65'533;

    explicit TCPConnector(std::string name) : serverName(std::move(name)) {}

    /// Writes only while connected, and only the player's own (`mine`) packets.
    void Send(engine::net::ByteView bytes, bool mine);
    void FlushWriter();
    void Disconnect();

    std::string serverName;
    std::string serverIp;
    int32_t serverPort = 0;
    SocketState state = SocketState::Idle;
    /// The game time of the last call to `Send`.
    float lastSendTime = 0;

private:
    /// Starts to connect; the frame loop finishes it. A failure is logged and leaves the state as it is.
    void SetupSocket(const std::string& ip, int32_t port);

    void ConnectCallback();
    void _Write(engine::net::ByteView bytes);

    std::optional<engine::net::TcpSocket> mySocket;
};
