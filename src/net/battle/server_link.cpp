/*
 * Turns a wish to be connected into repeated attempts, made from the per-frame pump until a join
 * succeeds or the wish is withdrawn. Leaving an established connection is put off to a later
 * frame, and a new wish waits until that is done.
 */
#include "net/battle/server_link.h"

#include "engine/scene/time.h"
#include "net/battle/game_network.h"
#include "net/protocol/protocol_version.h"
#include "net/web/was_client.h"

using engine::net::ConnectionState;

ServerLink::ServerLink(Callback<> onJoined) : client(GameNetwork::Current()), _onJoined(std::move(onJoined))
{
    client.onJoinCompleted = {this, &ServerLink::_OnJoinCompleted};
}

void ServerLink::Connect(engine::net::ConnectOptions options, Callback<int32_t> onFailure)
{
    // A connection that is about to be left does not count as joined; the request is kept and
    // served after the leave.
    if (client.State() == ConnectionState::Connected && !_leaveAfterFrame) {
        _onJoined();
        return;
    }
    const bool addressChanged = options.host != _options.host || options.port != _options.port;
    if (client.State() == ConnectionState::Connecting && addressChanged)
        client.Disconnect();

    _options = std::move(options);
    _options.version = kProtocolVersion;
    _options.credential = WASClient::Instance()->Ticket();
    _onConnectFailureCallback = std::move(onFailure);
    _requestConnect = true;
}

void ServerLink::Disconnect()
{
    _requestConnect = false;
    if (client.State() == ConnectionState::Connecting)
        client.Disconnect();
    else if (client.State() == ConnectionState::Connected && !_leaveAfterFrame)
        _leaveAfterFrame = engine::Time::Frame();
}

void ServerLink::Pump()
{
    // A leave asked for in frame 10 happens in the pump of frame 11, which may then connect again
    // at once.
    if (_leaveAfterFrame && engine::Time::Frame() > *_leaveAfterFrame) {
        _leaveAfterFrame.reset();
        client.Disconnect();
    }
    client.Pump();
    if (_requestConnect && !_leaveAfterFrame)
        client.Connect(_options);
}

void ServerLink::_OnJoinCompleted(const engine::net::Error& error)
{
    if (error) {
        // The request stays set, so the next pump tries again.
        _onConnectFailureCallback(static_cast<int32_t>(error.type));
        return;
    }
    _requestConnect = false;
    _onJoined();
}
