#pragma once

#include "engine/net/server.h"
#include "engine/net/tls_transport.h"
#include "sandbox/delaying_transport.h"
#include "sandbox/service.h"

#include <map>
#include <string>
#include <string_view>

namespace sandbox {

/// A stand-in server that speaks one of the real-time protocols, on a free port. All of them prove themselves with
/// one certificate, which the sandbox makes on its first start and tells its clients to trust.
class RealtimeService : public Service {
public:
    static constexpr const char* kHost = "127.0.0.1";

    /// With `onServersClock`, clients synchronise with the sandbox's clock, which tests may move, rather than the
    /// machine's.
    explicit RealtimeService(Sandbox& sandbox, bool onServersClock = false);

    /// Takes the clients' messages, and cuts the connections whose account's session has ended since they joined.
    void Poll() override;
    void AddClientSettings(ClientSettings& settings) const override;
    bool HoldsBack() const override { return _delaying.IsHolding(); }

    /// Safe on any thread.
    uint16_t Port() const { return _port; }
    /// What a scripted player in a test must trust.
    const std::string& Certificate() const { return _identity.certificate; }

    /// For tests: drops every client, and turns new ones away until it is up again.
    void SetDown(bool down);
    /// For tests: as if its program had died. Every connection breaks without a word, and whoever connects is hung up
    /// on, until SetDown(false).
    void Die();
    /// For tests: holds back each message to the clients by a random stretch up to that long; zero stops it.
    void HoldBack(engine::net::Milliseconds upTo) { _delaying.HoldBack(upTo); }

    /// The account whose ticket the client joined with. Every client has one: a join without a good ticket is
    /// turned away.
    uint64_t AccountOf(engine::net::HostId client) const;

private:
    /// A good ticket of an account that is still signed in: one that has signed out is let in no more.
    bool _Admits(std::string_view ticket);
    void _CutEndedSessions();

    Sandbox& _sandbox;
    /// When each client was let in, in the order of the ends of sessions (`SessionEnds`): by its ticket until the
    /// next poll, then by the client.
    std::map<std::string, uint64_t, std::less<>> _admitted;
    std::map<engine::net::HostId, uint64_t> _joinedAt;
    uint64_t _endsSeen = 0;
    // These come first because the server is made from them.
    std::string _certificateFile;
    engine::net::Identity _identity;
    engine::net::TlsTransport& _transport;
    DelayingTransport _delaying;

public:
    engine::net::Server server;

private:
    const uint16_t _port;
};

} // namespace sandbox
