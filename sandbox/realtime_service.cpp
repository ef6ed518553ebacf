#include "sandbox/realtime_service.h"

#include "engine/base/patience.h"
#include "engine/base/text.h"
#include "net/protocol/protocol_version.h"
#include "sandbox/sandbox.h"
#include "sandbox/sessions.h"

#include <cstdio>

namespace sandbox {

namespace {

using engine::Files;
using engine::net::Identity;

constexpr const char* kCertificateFile = "certificate.pem";
constexpr const char* kKeyFile = "private_key.pem";

Identity LoadOrMakeIdentity(const engine::Path& folder)
{
    const std::optional<std::string> certificate = Files::Read(folder / kCertificateFile);
    const std::optional<std::string> key = Files::Read(folder / kKeyFile);
    if (certificate && key)
        return {*certificate, *key};

    const Identity identity = Identity::Generate("DNS:localhost,IP:127.0.0.1");
    Files::Write(folder / kKeyFile, identity.privateKey);
    std::filesystem::permissions(folder / kKeyFile,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    Files::Write(folder / kCertificateFile, identity.certificate);
    return identity;
}

engine::net::Clock ServersClock(const Sandbox& sandbox)
{
    return [&sandbox] {
        return engine::net::Milliseconds{sandbox.clock.Now().Ticks() / engine::TimeSpan::kTicksPerMillisecond};
    };
}

/// A good ticket of an account that is still signed in: one that has signed out is let in no more.
bool Admits(Sandbox& sandbox, std::string_view ticket)
{
    const std::optional<uint64_t> account = TicketAccount(sandbox.signing.tickets, ticket, sandbox.clock.Now());
    bool signedIn = false;
    if (account)
        sandbox.Transact([&](World& world) { signedIn = HasSession(world, *account); });
    return signedIn;
}

} // namespace

RealtimeService::RealtimeService(Sandbox& sandbox, bool onServersClock)
    : _certificateFile(std::filesystem::absolute(sandbox.options.data / kCertificateFile).string()),
      _identity(LoadOrMakeIdentity(sandbox.options.data)),
      _transport({.identity = _identity}),
      _delaying(_transport, ServersClock(sandbox)),
      server(_delaying, {.version = kProtocolVersion,
                         .clock = onServersClock ? ServersClock(sandbox) : engine::net::SteadyTime,
                         .patience = onServersClock ? 1 : engine::Patience(),
                         .admits = [&sandbox](std::string_view ticket) { return Admits(sandbox, ticket); }}),
      _port(server.Port())
{
    // The engine's log belongs to the client's thread.
    server.onWarning = [](const std::string& warning) { std::fprintf(stderr, "sandbox: %s\n", warning.c_str()); };
}

void RealtimeService::AddClientSettings(ClientSettings& settings) const
{
    settings["serverCertificate"] = _certificateFile;
}

uint64_t RealtimeService::AccountOf(engine::net::HostId client) const
{
    // Checked when it joined; a ticket that has run out since still says who it was.
    const std::string& ticket = server.Credential(client);
    return engine::ParseNumber<uint64_t>(ticket.substr(0, ticket.find('.'))).value_or(0);
}

void RealtimeService::SetDown(bool down)
{
    server.SetAdmitting(!down);
    if (down) {
        for (const engine::net::HostId client : server.Clients())
            server.Close(client, "The server is going down");
    }
}

void RealtimeService::Die()
{
    server.SetAdmitting(false);
    for (const engine::net::HostId client : server.Clients())
        server.Cut(client);
}

} // namespace sandbox
