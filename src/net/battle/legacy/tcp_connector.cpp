/*
 * Opens a TCP connection without blocking the frame and sends length-prefixed payloads over it.
 * SetupSocket creates the socket and hooks ConnectCallback into the input phase, which polls until
 * the connection stands or fails and then unhooks itself. Writes are dropped unless the state is
 * Connected.
 */
#include "net/battle/legacy/tcp_connector.h"

#include "core/debug.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"

#include <utility>

namespace {

Event<>& EachFrame()
{
    return engine::World::On(engine::Phase::Input);
}

} // namespace

void TCPConnector::SetupSocket(const std::string& ip, int32_t port)
{
    serverIp = ip;
    serverPort = port;
    // Removes the polling of an earlier attempt, which would otherwise run twice a frame.
    EachFrame().RemoveAll(this);
    try {
        // Without this check the cast below would turn port 65536 into 0.
        if (!std::in_range<uint16_t>(port))
            throw std::out_of_range("No such port");
        mySocket.emplace(ip, static_cast<uint16_t>(port));
    } catch (const std::exception& error) {
        Debug::LogError(Format("SetupSocket Error : {0}", error.what()));
        return;
    }
    state = SocketState::Connecting;
    EachFrame().Add(this, &TCPConnector::ConnectCallback);
    Debug::Log(Format("Setup {0} Socket : {1}:{2}", serverName, ip, port));
}

void TCPConnector::ConnectCallback()
{
    try {
        if (!mySocket->PollConnected())
            return;
        state = SocketState::Connected;
        Debug::Log("Connected to " + serverName);
    } catch (const std::exception& error) {
        Debug::LogError(Format("ConnectCallback Error :{0}", error.what()));
    }
    // Reached on success and on failure alike; only a pending connection returns early and is
    // polled again.
    EachFrame().RemoveAll(this);
}

void TCPConnector::Send(engine::net::ByteView bytes, bool mine)
{
    // Set before the checks, so it also moves for packets that are not written.
    lastSendTime = engine::Time::Now();
    if (bytes.size() > kMaxPayloadSize) {
        Debug::LogErrorFormat("A packet of {0} bytes is too large for {1}", bytes.size(), serverName);
        return;
    }
    if (!mine)
        return;
    engine::net::Message frame;
    // The length counts its own two bytes: a payload of 5 gives 7, and the largest, 65533, gives
    // 65535, the most that 16 bits hold.
    frame.Write(static_cast<uint16_t>(bytes.size() + sizeof(uint16_t)));
    frame.WriteRaw(bytes);
    _Write(frame.Data());
}

void TCPConnector::FlushWriter()
{
    _Write({});
}

void TCPConnector::_Write(engine::net::ByteView bytes)
{
    if (!mySocket || state != SocketState::Connected)
        return;
    try {
        mySocket->Write(bytes);
    } catch (const std::exception& error) {
        Debug::LogErrorFormat("Could not write to {0}: {1}", serverName, error.what());
    }
}

void TCPConnector::Disconnect()
{
    Debug::Log("Disconnected to " + serverName);
    // Polling has to stop before the socket goes, because ConnectCallback uses it without checking
    // that it exists.
    EachFrame().RemoveAll(this);
    mySocket.reset();
    state = SocketState::Idle;
}
