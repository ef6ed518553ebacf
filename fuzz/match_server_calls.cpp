// Sends any run of calls, as one signed-in player's client would send them over its connection to the matchmaker,
// while another player searches for a duel. The players are signed in and entered once. The input is a run of calls,
// each a byte that picks its kind, a byte that gives the length of its arguments and those arguments, as the call
// carries them after its id. The servers' polls and both clients' pumps run after each call, on a clock that moves
// 20 ms a call.
//
// After each run the other player still searches, unless it was paired, and then with the sender alone; the world
// keeps a bounded number of rooms, and every room that the sender's calls made names the sender. Then both searches
// are called off and the other's made again.

#include "engine/base/log.h"
#include "net/protocol/match_protocol.h"
#include "sandbox/battle/battle_rooms.h"
#include "sandbox/battle/match_server.h"
#include "support/battle_peer.h"
#include "support/peer_duel.h"
#include "support/temporary_folder.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

using namespace ZantoPacket;

/// More rooms than the two players' searches could ever keep at once.
constexpr size_t kMostRooms = 64;

void Fail(const std::string& why)
{
    std::fprintf(stderr, "%s\n", why.c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const TemporaryFolder folder;
    static sandbox::Sandbox servers{sandbox::Options{.data = folder.Path()}};
    static auto& matchmaker = []() -> sandbox::MatchServer& {
        engine::Log::PrintFrom(engine::LogLevel::Exception);
        auto& server = servers.Find<sandbox::MatchServer>();
        // The other's search waits for a partner however long a run takes.
        server.pairingWait = engine::TimeSpan::FromHours(10'000);
        return server;
    }();
    // The sender is the sandbox's first account, so that the seeds may name it.
    static BattlePeer me(servers, "Sender");
    static BattlePeer other(servers, "Searcher");
    static const bool entered = [] {
        me.EnterMatchServer();
        other.EnterMatchServer();
        other.Search(BattleType::PVP_User);
        other.WaitForMatchmaker(MM2CL::Common::Res_MatchRequest);
        return true;
    }();
    (void)entered;
    const auto settle = [](int pumps) {
        for (int pump = 0; pump < pumps; ++pump) {
            servers.Poll();
            me.Pump();
            other.Pump();
        }
    };

    for (size_t at = 0; at + 1 < size;) {
        const auto id = uint16_t(CL2MM::Common::kIds[data[at] % CL2MM::Common::kIds.size()]);
        const size_t length = std::min<size_t>(data[at + 1], size - at - 2);
        engine::net::Bytes call(sizeof id + length);
        std::memcpy(call.data(), &id, sizeof id);
        std::memcpy(call.data() + sizeof id, data + at + 2, length);
        at += 2 + length;
        me.SendToMatchmakerAsIs(call);
        servers.clock.Advance(engine::TimeSpan::FromSeconds(0.02));
        settle(1);
    }
    settle(3);

    const std::vector<sandbox::BattleRoom> rooms = RoomsOf(servers);
    if (rooms.size() > kMostRooms)
        Fail("the world keeps " + std::to_string(rooms.size()) + " rooms");
    for (const sandbox::BattleRoom& room : rooms) {
        if (!room.Expects(me.account))
            Fail("a room that the sender's calls made names only others: " + room.id);
    }
    const bool searching = matchmaker.IsSearching(other.account);
    if (!searching && (!other.match || other.match->vs != me.account))
        Fail("the other's search was ended by another's calls");

    // Set back: both searches called off, and the other's made again.
    me.CancelSearch();
    other.CancelSearch();
    settle(3);
    other.match.reset();
    other.heardFromMatchmaker.clear();
    me.match.reset();
    me.heardFromMatchmaker.clear();
    // A new search, past the allowance that the sender's calls may have spent of the other's connection as of its own.
    servers.clock.Advance(engine::TimeSpan::FromSeconds(5 * sandbox::MatchServer::kRequestEvery.TotalSeconds()));
    other.Search(BattleType::PVP_User);
    other.WaitForMatchmaker(MM2CL::Common::Res_MatchRequest);
    return 0;
}
