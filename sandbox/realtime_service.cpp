/*
 * Runs a real-time server that lets in clients with a good ticket and a live session, and cuts
 * them once that session has ended. Admission notes the current count of session ends under the
 * ticket; the next poll moves that mark to the client's id, and later polls compare it with newer
 * ends. The server sits on a delaying transport over TLS, whose identity is kept in the data
 * folder between starts.
 */
#include "sandbox/realtime_service.h"

#include "engine/base/format.h"
#include "engine/base/log.h"
#include "engine/base/patience.h"
#include "engine/base/text.h"
#include "net/protocol/protocol_version.h"
#include "sandbox/sandbox.h"
#include "sandbox/sessions.h"

#include <cstdio>
#include <set>

namespace sandbox {

namespace {

using engine::Files;
using engine::net::Identity;

constexpr const char* kCertificateFile = "certificate.pem";
constexpr const char* kKeyFile = "private_key.pem";

// Both files must be there. If either is missing, a new pair replaces them, since a key and a
// certificate only work together.
Identity LoadOrMakeIdentity(const engine::Path& folder)
{
    const std::optional<std::string> certificate = Files::Read(folder / kCertificateFile);
    const std::optional<std::string> key = Files::Read(folder / kKeyFile);
    if (certificate && key)
        return {*certificate, *key};

    // The names must cover the host that clients connect to, 127.0.0.1.
    const Identity identity = Identity::Generate("DNS:localhost,IP:127.0.0.1");
    Files::Write(folder / kKeyFile, identity.privateKey);
    std::filesystem::permissions(folder / kKeyFile,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    Files::Write(folder / kCertificateFile, identity.certificate);
    return identity;
}

// The clock holds a reference to the sandbox and must not outlive it. It reads the time at each
// call, so a moved clock shows at once.
engine::net::Clock ServersClock(const Sandbox& sandbox)
{
    return [&sandbox] {
        return engine::net::Milliseconds{sandbox.clock.Now().Ticks() / engine::TimeSpan::kTicksPerMillisecond};
    };
}

} // namespace

bool RealtimeService::_Admits(std::string_view ticket)
{
    const std::optional<uint64_t> account = TicketAccount(_sandbox.signing.tickets, ticket, _sandbox.clock.Now());
    bool signedIn = false;
    // Sessions end within transactions too, so that the mark is of the session that let the client in.
    if (account) {
        _sandbox.Transact([&](World& world) {
            signedIn = HasSession(world, *account);
            // Read in the same transaction as the session check. Taken later, the mark could
            // already count an end that came in between, and that client would never be cut.
            _admitted[std::string(ticket)] = _sandbox.sessionEnds.Now();
        });
    }
    return signedIn;
}

// Each member is built from those before it, so the order of declaration in the header matters.
// The certificate's path is made absolute so that it still holds in a process with another working
// directory.
RealtimeService::RealtimeService(Sandbox& sandbox, bool onServersClock)
    : _sandbox(sandbox),
      _certificateFile(std::filesystem::absolute(sandbox.options.data / kCertificateFile).string()),
      _identity(LoadOrMakeIdentity(sandbox.options.data)),
      _transport(sandbox.RealtimeTransport(_identity)),
      _delaying(_transport, ServersClock(sandbox)),
      server(_delaying, {.version = kProtocolVersion,
                         .clock = onServersClock ? ServersClock(sandbox) : engine::net::SteadyTime,
                         .patience = onServersClock ? 1 : engine::Patience(),
                         .admits = [this](std::string_view ticket) { return _Admits(ticket); }}),
      _port(server.Port())
{
    // The engine's log belongs to the client's thread.
    server.onWarning = [](const std::string& warning) { std::fprintf(stderr, "sandbox: %s\n", warning.c_str()); };
}

// Pumping comes first, so that clients who join in it get their marks in the same poll.
void RealtimeService::Poll()
{
    server.Pump();
    _CutEndedSessions();
}

void RealtimeService::_CutEndedSessions()
{
    // A client let in after the last end that was looked at can only be cut by a later one.
    const uint64_t now = _sandbox.sessionEnds.Now();
    // With no new marks and no new ends, nothing can have changed. If the count was 7 and still
    // is, the pass is skipped; at 8 it runs.
    if (_admitted.empty() && now == _endsSeen)
        return;
    _endsSeen = now;
    const std::vector<engine::net::HostId> clients = server.Clients();
    const std::set<engine::net::HostId> present(clients.begin(), clients.end());
    // Without this, a client given a departed one's id would inherit its old mark.
    std::erase_if(_joinedAt, [&](const auto& joined) { return !present.contains(joined.first); });
    for (const engine::net::HostId client : clients) {
        // A client that has a mark keeps it, even if its ticket is used for another join.
        const auto admitted = _admitted.find(server.Credential(client));
        if (admitted != _admitted.end() && !_joinedAt.contains(client))
            _joinedAt[client] = admitted->second;
    }
    _admitted.clear();
    // Collected first and cut afterwards, because erasing from the map inside the loop over it
    // would break the loop.
    std::vector<engine::net::HostId> ended;
    for (const auto& [client, joinedAt] : _joinedAt) {
        if (_sandbox.sessionEnds.EndedSince(AccountOf(client), joinedAt))
            ended.push_back(client);
    }
    for (const engine::net::HostId client : ended) {
        engine::Log::Info(engine::Format("Cut connection {0} of account {1} on port {2}: its session has ended",
                                         int(client), AccountOf(client), _port));
        server.Close(client, "The session has ended");
        _joinedAt.erase(client);
    }
}

void RealtimeService::AddClientSettings(ClientSettings& settings) const
{
    settings["serverCertificate"] = _certificateFile;
}

// The account is the ticket's text before the first dot: "42.abc" gives 42. Text that is no number
// gives 0.
uint64_t RealtimeService::AccountOf(engine::net::HostId client) const
{
    // Checked when it joined; a ticket that has run out since still says who it was.
    const std::string& ticket = server.Credential(client);
    return engine::ParseNumber<uint64_t>(ticket.substr(0, ticket.find('.'))).value_or(0);
}

void RealtimeService::SetDown(bool down)
{
    // Admission stops before anyone is dropped, so a client that reconnects at once is turned
    // away.
    server.SetAdmitting(!down);
    if (down) {
        for (const engine::net::HostId client : server.Clients())
            server.Close(client, "The server is going down");
    }
}

// Unlike SetDown, this cuts connections without giving the clients a reason.
void RealtimeService::Die()
{
    server.SetAdmitting(false);
    for (const engine::net::HostId client : server.Clients())
        server.Cut(client);
}

} // namespace sandbox
