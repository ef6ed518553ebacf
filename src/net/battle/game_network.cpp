/*
 * Puts together the network that battle connections run on: a transport, the engine's clock and
 * hooks for waiting. A transport set from outside takes precedence; otherwise TLS is used, with
 * the certificate named in the settings if there is one.
 */
#include "net/battle/game_network.h"

#include "core/debug.h"
#include "core/prelude.h"
#include "core/settings.h"
#include "engine/base/date_time.h"
#include "engine/net/frame_pace.h"
#include "engine/net/tls_transport.h"
#include "engine/scene/time.h"

using namespace engine::net;

namespace {

Global<std::shared_ptr<Transport>> replacement;
Global<std::function<void()>> whileWaiting;
Global<std::function<bool()>> heldBack;

Milliseconds EngineTime()
{
    // Seconds become whole milliseconds by rounding, so 1.2346 s is 1235 ms.
    return std::chrono::round<Milliseconds>(std::chrono::duration<double>(engine::Time::RealNow()));
}

/// Fails every connection at once with the reason that it was made for.
class RefusingTransport final : public Transport {
public:
    explicit RefusingTransport(std::string reason) : _reason(std::move(reason)) {}

    std::unique_ptr<Stream> Connect(const std::string&, std::uint16_t) override
    {
        return std::make_unique<Refused>(_reason);
    }
    std::unique_ptr<Listener> Listen(std::uint16_t) override { throw std::logic_error(_reason); }
    bool Poll(Milliseconds) override { return false; }

private:
    struct Refused final : Stream {
        // The failure is set on construction, so the stream is already failed when the caller
        // receives it.
        explicit Refused(std::string reason) { _failure = {ErrorType::UntrustedServer, std::move(reason)}; }
        void Write(ByteView) override {}
    };

    std::string _reason;
};

/// Trusts only the certificate that the settings name. One that cannot be used stops every connection rather
/// than leave the system's authorities to vouch for the servers.
std::shared_ptr<Transport> MakeTlsTransport()
{
    const std::string& file = Settings::Current().serverCertificate;
    if (file.empty())
        return std::make_shared<TlsTransport>();
    try {
        // An unreadable file makes `value()` throw, which lands in the same handler as a
        // certificate that the transport rejects by throwing.
        return std::make_shared<TlsTransport>(TlsOptions{.trustedCertificates = engine::Files::Read(file).value()});
    } catch (const std::exception&) {
        const std::string reason = Format("The setting serverCertificate names no readable certificate: {0}", file);
        Debug::LogError(reason);
        return std::make_shared<RefusingTransport>(reason);
    }
}

} // namespace

Network GameNetwork::Current()
{
    // A replacement comes with the clock alone; the lock step, the waiting hooks and the round
    // trip setting keep their defaults.
    if (*replacement)
        return {.transport = *replacement, .clock = EngineTime};

    // The two hooks look at the globals when called, not now, so a later `SetWhileWaiting` also
    // reaches networks handed out earlier. An unset function is skipped, and an unset `heldBack`
    // counts as false.
    const auto runServers = [] {
        if (*whileWaiting)
            (*whileWaiting)();
    };
    const auto holdsBack = [] { return *heldBack && (*heldBack)(); };
    return {.transport = MakeTlsTransport(),
            .clock = EngineTime,
            .lockStep = engine::net::FramesRunAhead(),
            .whileWaiting = runServers,
            .holdsBack = holdsBack,
            .streamRoundTrips = !engine::Clock::IsVirtual()};
}

void GameNetwork::SetTransport(std::shared_ptr<Transport> transport)
{
    // Takes effect from the next `Current`; a null pointer brings TLS back.
    replacement = std::move(transport);
}

void GameNetwork::SetWhileWaiting(std::function<void()> runServers, std::function<bool()> holdsBack)
{
    whileWaiting = std::move(runServers);
    heldBack = std::move(holdsBack);
}
