#include "net/battle/game_network.h"

#include "core/debug.h"
#include "core/prelude.h"
#include "core/settings.h"
#include "engine/net/tls_transport.h"
#include "engine/scene/time.h"

using namespace engine::net;

namespace {

Global<std::shared_ptr<Transport>> replacement;
Global<std::function<void()>> whileWaiting;

Milliseconds EngineTime()
{
    return std::chrono::round<Milliseconds>(std::chrono::duration<double>(engine::Time::RealNow()));
}

/// A certificate file that cannot be used leaves the system's authorities in charge.
std::shared_ptr<Transport> MakeTlsTransport()
{
    const std::string& file = Settings::Current().serverCertificate;
    if (!file.empty()) {
        try {
            return std::make_shared<TlsTransport>(TlsOptions{.trustedCertificates = engine::Files::Read(file).value()});
        } catch (const std::exception&) {
            Debug::LogErrorFormat("The setting serverCertificate names no readable certificate: {0}", file);
        }
    }
    return std::make_shared<TlsTransport>();
}

} // namespace

Network GameNetwork::Current()
{
    if (*replacement)
        return {.transport = *replacement, .clock = EngineTime};

    const auto runServers = [] {
        if (*whileWaiting)
            (*whileWaiting)();
    };
    return {MakeTlsTransport(), EngineTime, engine::Clock::IsVirtual(), runServers};
}

void GameNetwork::SetTransport(std::shared_ptr<Transport> transport)
{
    replacement = std::move(transport);
}

void GameNetwork::SetWhileWaiting(std::function<void()> runServers)
{
    whileWaiting = std::move(runServers);
}
