#pragma once

#include "core/prelude.h"
#include "engine/net/client.h"

/// A connection as a match wants it: tried again and again from `Connect` until it stands or is called off, and
/// never restarted by itself once it has stood. Time-outs are the match's own business.
class ServerLink : public engine::Object {
public:
    explicit ServerLink(Callback<> onJoined);

    /// Reports the join at once when the connection already stands. `onFailure` gets the error number of each
    /// attempt that fails.
    void Connect(engine::net::ConnectOptions options, Callback<int32_t> onFailure);
    /// Drops an attempt at once, and leaves a server in the next frame, so that this frame's messages still go out.
    void Disconnect();
    bool IsLeaving() const { return _leaveAfterFrame.has_value(); }
    /// Call once a frame.
    void Pump();

    engine::net::Client client;

private:
    void _OnJoinCompleted(const engine::net::Error& error);

    engine::net::ConnectOptions _options;
    Callback<> _onJoined;
    Callback<int32_t> _onConnectFailureCallback;
    bool _requestConnect = false;
    std::optional<int64_t> _leaveAfterFrame;
};
