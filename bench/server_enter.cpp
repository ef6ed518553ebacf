#include "bench/bench.h"
#include "engine/net/client.h"
#include "engine/net/tls_transport.h"
#include "net/protocol/match_protocol.h"
#include "net/protocol/protocol_version.h"
#include "sandbox/battle/match_server.h"
#include "sandbox/sandbox.h"
#include "sandbox/sessions.h"
#include "support/temporary_folder.h"
#include "support/web_asks.h"

#include <cstdio>
#include <stdexcept>

namespace {

using namespace engine::net;

constexpr int kPatience = 200'000;

/// A sandbox that knows so many accounts, each made by a login that left its session open, as players who signed in
/// once and never signed out.
class ManyAccounts {
public:
    explicit ManyAccounts(int accounts) : sandbox(sandbox::Options{.data = _data.Path()})
    {
        sandbox.Transact([&](sandbox::World& world) {
            for (int made = 0; made < accounts; ++made) {
                const uint64_t idx = world.AddAccount("Player" + std::to_string(made)).idx;
                sandbox::OpenSession(world, idx, false);
                entering = idx;
            }
        });
        _ticket = TicketOf(sandbox, entering);
        _transport = std::make_shared<TlsTransport>(
            TlsOptions{.trustedCertificates = sandbox.Find<sandbox::MatchServer>().Certificate()});
    }

    /// One account's way in, as its client makes it: connects to the matchmaker with its ticket, enters and hears the
    /// answer; and leaves again, so that the next comes in as new.
    void Enter()
    {
        Client client({.transport = _transport, .recorded = false});
        CL2MM::Proxy toMatch;
        MM2CL::Stub fromMatch;
        client.Attach(toMatch);
        client.Attach(fromMatch);
        client.onWarning = [] {};
        bool entered = false;
        fromMatch.Res_EnterMatchServer.Add(engine::Unowned([&] { return entered = true; }));
        client.Connect({.host = sandbox::RealtimeService::kHost,
                        .port = sandbox.Find<sandbox::MatchServer>().Port(),
                        .version = kProtocolVersion,
                        .credential = _ticket});
        _Until([&] { return client.State() != ConnectionState::Connecting; }, client);
        if (client.State() != ConnectionState::Connected)
            throw std::runtime_error("The matchmaker did not let the account in");
        toMatch.EnterMatchServer(HostId::Server, Delivery::SecureReliable, entering, 0, 0);
        _Until([&] { return entered; }, client);
        if (!entered)
            throw std::runtime_error("The matchmaker never answered the entry");
        client.Dispose();
        sandbox.Poll();
    }

private:
    TemporaryFolder _data;

public:
    sandbox::Sandbox sandbox;
    uint64_t entering = 0;

private:
    void _Until(const std::function<bool()>& condition, Client& client)
    {
        for (int pump = 0; pump < kPatience && !condition(); ++pump) {
            client.Pump();
            sandbox.Poll();
        }
    }

    std::string _ticket;
    std::shared_ptr<TlsTransport> _transport;
};

} // namespace

/// What one account's entry to the matchmaker costs when the sandbox knows 100,000 accounts, over the same when it
/// knows 10: the way in should not walk the accounts, nor what they share.
BENCH("server-enter")
{
    constexpr int kFew = 10;
    constexpr int kMany = 100'000;
    ManyAccounts few(kFew);
    const double fewSeconds = bench::Seconds([&] { few.Enter(); });
    ManyAccounts many(kMany);
    const double manySeconds = bench::Seconds([&] { many.Enter(); });
    std::fprintf(stderr, "server-enter: %.3f ms at %d accounts, %.3f ms at %d\n", fewSeconds * 1e3, kFew,
                 manySeconds * 1e3, kMany);
    return manySeconds / fewSeconds;
}
