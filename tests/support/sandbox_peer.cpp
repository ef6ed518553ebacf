/*
 * Gives a scripted peer its account, made within a sandbox transaction, and a network whose clock
 * and waiting follow the engine's time and the sandbox.
 */
#include "support/sandbox_peer.h"

#include "engine/net/tls_transport.h"
#include "engine/scene/time.h"
#include "sandbox/rewards.h"
#include "sandbox/world.h"

namespace sandbox_peer {

// The id is copied out inside the transaction, so no reference into the world is kept after it.
uint64_t NewAccount(sandbox::Sandbox& sandbox, const std::string& nickname)
{
    uint64_t id = 0;
    sandbox.Transact([&](sandbox::World& world) {
        sandbox::Account& account = world.AddAccount(nickname);
        sandbox::GiveStarterKit(world, account);
        id = account.idx;
    });
    return id;
}

engine::net::Network NetworkTo(sandbox::Sandbox& sandbox, const sandbox::RealtimeService& server,
                               std::function<bool()> heldBack)
{
    using namespace engine::net;
    // The callbacks hold the sandbox by reference, so it must outlive the network. An empty
    // `heldBack` is tested before the call, as calling it would throw.
    return {.transport = std::make_shared<TlsTransport>(TlsOptions{.trustedCertificates = server.Certificate()}),
            .clock =
                [] { return std::chrono::round<Milliseconds>(std::chrono::duration<double>(engine::Time::RealNow())); },
            .lockStep = true,
            .whileWaiting = [&sandbox] { sandbox.Poll(); },
            .holdsBack = [&sandbox,
                          heldBack = std::move(heldBack)] { return sandbox.HoldsBack() || (heldBack && heldBack()); },
            .recorded = false};
}

// Id 7 with the arguments "1,2," gives "7 1,2,".
std::string HeardLine(engine::net::MessageId id, std::string_view arguments)
{
    return std::to_string(id) + " " + std::string(arguments);
}

} // namespace sandbox_peer
