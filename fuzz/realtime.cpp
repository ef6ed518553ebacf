// Feeds arbitrary bytes to both ends of a real-time connection and to the receiver of every protocol.
// The first byte picks the target.

#include "engine/base/text.h"
#include "engine/net/client.h"
#include "engine/net/memory_transport.h"
#include "engine/net/server.h"
#include "net/protocol/battle_protocol.h"
#include "net/protocol/chat_protocol.h"
#include "net/protocol/match_protocol.h"
#include "net/protocol/peer_protocol.h"
#include "sandbox/chat/chat_relay.h"
#include "support/recording_host.h"

namespace {

using namespace engine::net;

/// Hands the bytes over a few at a time, so that frames are cut in all places.
void Trickle(Stream& stream, ByteView bytes, const std::function<void()>& pump)
{
    constexpr std::size_t kPiece = 13;
    while (!bytes.empty()) {
        const std::size_t size = std::min(kPiece, bytes.size());
        stream.Write(bytes.first(size));
        bytes = bytes.subspan(size);
        pump();
    }
}

template <class... Stubs>
void FeedReceivers(ByteView bytes)
{
    const auto feed = [bytes](Receiver&& receiver) {
        RecordingHost host;
        host.Attach(receiver);
        receiver.notifiesCalls = true;
        host.Deliver(bytes);
    };
    (feed(Stubs()), ...);
}

void FeedServer(ByteView bytes)
{
    MemoryTransport transport;
    Server server(transport, {});
    server.onWarning = [] {};
    server.onClientJoined = engine::Unowned([&](HostId client) { server.CreateGroup({&client, 1}); });
    // Every client is whoever its credential names, and leads every family, so that all the rules are reached.
    const sandbox::ChatRelay chat(
        server,
        {.accountOf =
             [&](HostId client) { return engine::ParseNumber<uint64_t>(server.Credential(client)).value_or(0); },
         .gradeIn = [](uint64_t, uint64_t) { return 4u; },
         .familyName = [](uint64_t) { return std::string("Owls"); },
         .nickname = [](uint64_t account) { return std::to_string(account); }});
    Trickle(*transport.Connect("", server.Port()), bytes, [&] { server.Pump(); });
    server.Pump();
}

void FeedClient(ByteView bytes)
{
    const auto transport = std::make_shared<MemoryTransport>();
    const std::unique_ptr<Listener> listener = transport->Listen(0);
    Milliseconds now{};
    Client client({.transport = transport, .clock = [&] { return now; }});
    client.onWarning = [] {};
    BT2C::Stub battle;
    C2C::Stub peers;
    client.Attach(battle);
    client.Attach(peers);
    client.Connect({.port = listener->Port(), .autoRecover = true});
    Trickle(*listener->Accept(), bytes, [&] {
        now += Milliseconds(100);
        client.Pump();
    });
    client.Pump();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    constexpr std::array kTargets = {
        FeedReceivers<C2BT::Stub, BT2C::Stub, C2C::Stub, CL2MM::Stub, MM2CL::Stub, C2S::Stub, S2C::Stub>,
        FeedServer,
        FeedClient,
    };
    if (size > 0)
        kTargets[data[0] % kTargets.size()]({data + 1, size - 1});
    return 0;
}
