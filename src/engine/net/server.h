#pragma once

#include "engine/base/handler_chain.h"
#include "engine/net/channel.h"
#include "engine/net/host.h"

#include <list>
#include <map>

namespace engine::net {

struct ServerOptions {
    /// 0 picks a free one.
    std::uint16_t port = 0;
    std::string version{};
    /// The clock that clients synchronise with.
    Clock clock = SteadyTime;
    /// Stretches the greeting's and the recovery's time-outs; a server on the machine's clock takes the patience.
    double patience = 1;
    /// Whether a client that joins with this credential may come in. Without it, anyone may.
    std::function<bool(std::string_view credential)> admits{};
};

/// The listening side. It admits clients, keeps their place while they recover, and relays calls within groups,
/// stamped with their true sender. Every callback and every message comes from inside `Pump`.
class Server final : public Host {
public:
    static constexpr Milliseconds kGreetingTimeOut{10'000};
    /// Somewhat longer than a client keeps trying.
    static constexpr Milliseconds kRecoveryTimeOut{20'000};
    /// How many frames of one client are handled in one `Pump`: what a client sends past that waits for the next, so
    /// that one who floods the server delays the others by no more than its share. Room for several frames' worth of
    /// an honest client's calls.
    static constexpr int kFramesPerTurn = 64;
    /// How often the warnings about one client's calls are told: the first in each such time, and with the next one
    /// told, how many were not. A client that floods the server with bad calls costs it a line now and then, not one
    /// a call.
    static constexpr Milliseconds kWarningInterval{1'000};

    /// Throws when the port cannot be had.
    Server(Transport& transport, ServerOptions options);
    ~Server() override;

    std::uint16_t Port() const { return _listener->Port(); }
    void Pump();

    /// Targets are clients or groups.
    bool Send(HostList targets, Delivery delivery, const Message& message) override;

    std::vector<HostId> Clients() const;
    /// What the client presented when it joined; empty for one that is not a member.
    const std::string& Credential(HostId client) const;
    /// Sends a client away for good.
    void Close(HostId client, std::string_view comment);
    /// Breaks a client's connection without a word, as a failing network would.
    void Cut(HostId client);
    /// While it is off, whoever connects is hung up on.
    void SetAdmitting(bool admitting) { _admitting = admitting; }

    /// A group lives until its last member has left.
    HostId CreateGroup(HostList members);
    void JoinGroup(HostId client, HostId group);
    void LeaveGroup(HostId client, HostId group);

    Callback<HostId> onClientJoined;
    Callback<HostId> onClientLeft;
    /// Asked before a client's call is relayed to its group, with the call (its id and arguments); a false answer
    /// drops it for the other clients. Everything is relayed while it is unset.
    HandlerChain<HostId, ByteView> mayRelay;

private:
    Milliseconds _Stretched(Milliseconds timeOut) const
    {
        return Milliseconds{Milliseconds::rep(double(timeOut.count()) * _options.patience)};
    }

    struct Visitor {
        Channel channel;
        Milliseconds arrivedAt;
    };

    struct Member {
        Channel channel;
        /// The secret with which the client may come back; 0 when it asked for no recovery.
        std::uint64_t ticket = 0;
        std::string credential;
        std::optional<Milliseconds> offlineSince;
        bool closed = false;
        /// Frames handled in this `Pump`.
        int heardInTurn = 0;
        /// When a warning about its calls was last told, and how many have not been since.
        std::optional<Milliseconds> warnedAt;
        int untold = 0;
    };

    bool _HearVisitors();
    void _Admit(Channel& visitor, Frame& hello);
    void _Readmit(Channel& visitor, std::uint64_t ticket, std::uint64_t received);
    bool _Hear(HostId id, Member& member);
    void _Route(HostId sender, Message& body);
    bool _Forward(HostId sender, HostList targets, Delivery delivery, ByteView message);
    std::vector<HostId> _Recipients(HostId sender, HostList targets) const;
    bool _ShareGroup(HostId first, HostId second) const;
    void _RemoveClosed();
    void _WarnOfCallFormatted(HostId sender, fmt::string_view format, fmt::format_args arguments) override;
    HostId _NewId() { return HostId{++_lastId}; }

    Transport& _transport;
    ServerOptions _options;
    std::unique_ptr<Listener> _listener;
    bool _admitting = true;
    std::list<Visitor> _visitors;
    std::map<HostId, Member> _members;
    std::map<HostId, std::vector<HostId>> _groups;
    std::int32_t _lastId = static_cast<std::int32_t>(HostId::Server);
};

} // namespace engine::net
