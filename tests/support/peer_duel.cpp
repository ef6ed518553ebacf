/*
 * Brings two scripted peers from the search for a match to a started duel, all on the calling
 * thread. Because neither peer has a thread of its own, each wait of one pumps the other.
 * `MeetAndStart` builds on `MeetAndLoad`, and `PeerDuel` on both.
 */
#include "support/peer_duel.h"

#include "sandbox/battle/battle_server.h"
#include "support/web_asks.h"

#include <gtest/gtest.h>

using namespace ZantoPacket;

void MeetAndLoad(sandbox::Sandbox& sandbox, BattlePeer& first, BattlePeer& second, uint16_t secondsPort)
{
    first.EnterMatchServer();
    second.EnterMatchServer();
    first.Search(BattleType::PVP_User);
    second.Search(BattleType::PVP_User);
    const BattlePeer::Match a = first.WaitForMatch();
    BattlePeer::Match b = second.WaitForMatch();
    // Only the second peer's port is replaced, and 0 keeps the one that the match gave.
    b.port = secondsPort != 0 ? secondsPort : b.port;
    ASSERT_EQ(a.code, 200);
    ASSERT_EQ(a.room, b.room);
    // Each player starts the battle on the web for itself, and only once.
    first.Ask(WASAPI::START_PVP);
    second.Ask(WASAPI::START_PVP);
    // A repeated start for the same account has to come back with an error.
    EXPECT_NE(ErrorOf(AskAs(sandbox, first.account, WASAPI::START_PVP)), 0);
    first.Join(a, GameMode::PVP);
    second.Join(b, GameMode::PVP);
    first.WaitFor(BT2C::Common::StartLoading, [&] { second.Pump(); });
    second.WaitFor(BT2C::Common::StartLoading, [&] { first.Pump(); });
    // Both report full loading before either waits for the message that everyone has finished.
    for (BattlePeer* peer : {&first, &second})
        peer->SendLoading(100);
    first.WaitFor(BT2C::Common::FinishLoadingAllUser, [&] { second.Pump(); });
    second.WaitFor(BT2C::Common::FinishLoadingAllUser, [&] { first.Pump(); });
}

void MeetAndStart(sandbox::Sandbox& sandbox, BattlePeer& first, BattlePeer& second, uint16_t secondsPort)
{
    MeetAndLoad(sandbox, first, second, secondsPort);
    first.Ready();
    second.Ready();
    first.WaitFor(BT2C::Common::BattleStart, [&] { second.Pump(); });
    second.WaitFor(BT2C::Common::BattleStart, [&] { first.Pump(); });
}

PeerDuel::PeerDuel(sandbox::Sandbox& sandbox)
    : first(sandbox, "First"), second(sandbox, "Second"), server(sandbox.Find<sandbox::BattleServer>())
{
    MeetAndStart(sandbox, first, second);
    // Read only now, since the match and the rival's units come out of the meeting above.
    room = first.match->room;
    rival = first.UnitsOf(second.player);
}

std::vector<sandbox::BattleRoom> RoomsOf(sandbox::Sandbox& sandbox)
{
    std::vector<sandbox::BattleRoom> rooms;
    // Copied inside the transaction, so the caller holds a snapshot that later changes to the
    // world do not touch.
    sandbox.Transact([&](sandbox::World& world) { rooms = world.State<sandbox::BattleRooms>().all; });
    return rooms;
}
