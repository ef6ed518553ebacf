// A peer that cheats: it calls the ends of battles it never paid for or never fought in that kind of room, floods the
// matchmaker, keeps its ticket after signing out. What it gets is what an honest battle gives, and honest play is
// never refused.
#include "net/protocol/protocol_version.h"
#include "sandbox/battle/battle_rooms.h"
#include "sandbox/battle/battle_server.h"
#include "sandbox/battle/match_server.h"
#include "sandbox/sessions.h"
#include "support/battle_peer.h"
#include "support/sandbox_peer.h"
#include "support/web_asks.h"
#include "support/with_sandbox.h"

namespace {

using namespace ZantoPacket;
using testing::SizeIs;

constexpr int kStartLoading = BT2C::Common::StartLoading;
constexpr int kPVEEnd = BT2C::Common::PVEEnd;
constexpr int kBattleEnd = BT2C::Common::BattleEnd;
/// The first step of the first spot, where a new account's story begins; its map group has two waves.
const boost::json::object kFirstStep{
    {"story_difficulty", 1}, {"story_chapter", 1}, {"story_spot", 1}, {"story_step", 1}};
constexpr int32_t kStoryMap = 103;
constexpr int32_t kFriendlyTeam = 1;

/// What a battle's end can pay.
struct Standing {
    uint32_t gold = 0;
    uint32_t gems = 0;
    uint32_t fame = 0;
    uint32_t exp = 0;
    uint32_t wins = 0;
    size_t boxes = 0;
    auto operator<=>(const Standing&) const = default;
};

void PrintTo(const Standing& standing, std::ostream* out)
{
    *out << "gold " << standing.gold << ", gems " << standing.gems << ", fame " << standing.fame << ", exp "
         << standing.exp << ", wins " << standing.wins << ", boxes " << standing.boxes;
}

class HostilePeer : public WithSandbox {
protected:
    Standing StandingOf(uint64_t account)
    {
        Standing standing;
        sandbox.Transact([&](sandbox::World& world) {
            const sandbox::Account& player = world.Load(account);
            standing = {player.gold, player.gems, player.fame, player.exp, player.wins, player.pvpBoxes.size()};
        });
        return standing;
    }

    std::vector<sandbox::BattleRoom> Rooms()
    {
        std::vector<sandbox::BattleRoom> rooms;
        sandbox.Transact([&](sandbox::World& world) { rooms = world.State<sandbox::BattleRooms>().all; });
        return rooms;
    }

    size_t Accounts()
    {
        size_t count = 0;
        sandbox.Transact([&](sandbox::World& world) { count = world.AllAccounts().size(); });
        return count;
    }

    /// Pumps until the peer has heard one more message of that id than it had.
    void WaitForAnother(BattlePeer& peer, int messageId, size_t heardBefore)
    {
        for (int pump = 0; pump < 5000 && peer.Count(messageId) == heardBefore; ++pump) {
            peer.Pump();
            sandbox.Poll();
        }
        ASSERT_GT(peer.Count(messageId), heardBefore) << messageId;
    }

    /// A room of that type from the matchmaker, joined and fought to a win by the battle server's word. `start` is
    /// the web's start request, if the room is started there.
    std::string WinRoom(BattlePeer& peer, BattleType type, GameMode mode, int32_t map, int end = kPVEEnd,
                        const std::function<void()>& start = {})
    {
        peer.Search(type);
        const BattlePeer::Match match = peer.WaitForMatch();
        EXPECT_EQ(match.code, 200);
        if (start)
            start();
        const size_t loadings = peer.Count(kStartLoading);
        const size_t ends = peer.Count(end);
        peer.Join(match, mode, map);
        WaitForAnother(peer, kStartLoading, loadings);
        sandbox.Find<sandbox::BattleServer>().EndRoom(match.room, kFriendlyTeam);
        WaitForAnother(peer, end, ends);
        return match.room;
    }

    /// A battle against the computer as its client fights it, from the bot's profile to the end's answer.
    std::string FightTheComputer(BattlePeer& peer)
    {
        const auto bot = peer.Ask(WASAPI::GET_AI_BOT_INFO);
        const std::string room = WinRoom(peer, BattleType::PVP_AI, GameMode::PVP_AI, 0, kBattleEnd,
                                         [&] { peer.Ask(WASAPI::START_PVP, {{"ai_battle", 2}}); });
        peer.Ask(WASAPI::END_PVP_AI, {{"ai_room_id", room}});
        EXPECT_EQ(std::string(bot.at("ai_room_id").as_string()), room);
        return room;
    }
};

TEST_F(HostilePeer, ARoomEndsOnlyByItsOwnKindsCallAndASoloOneOnlyAfterItsStartWasPaid)
{
    BattlePeer cheat(sandbox, "Cheat");
    cheat.EnterMatchServer();
    const Standing before = StandingOf(cheat.account);

    // A story room that the matchmaker gave and no start request paid for, won on the battle server.
    const std::string story = WinRoom(cheat, BattleType::PVE_Story, GameMode::PVE, kStoryMap);
    EXPECT_NE(ErrorOf(AskAs(sandbox, cheat.account, WASAPI::END_PVP, {{"room_id", story}})), 0)
        << "a league win for a room with no rival";
    EXPECT_NE(ErrorOf(AskAs(sandbox, cheat.account, WASAPI::END_PVP_AI, {{"ai_room_id", story}})), 0);
    EXPECT_NE(ErrorOf(AskAs(sandbox, cheat.account, WASAPI::END_STORY_BATTLE, kFirstStep)), 0)
        << "a step that was never started";
    const std::string sponsor = WinRoom(cheat, BattleType::PVE_Sponsor, GameMode::PVE_SPONSOR, 0);
    EXPECT_NE(ErrorOf(AskAs(sandbox, cheat.account, WASAPI::END_SPONSOR, {{"sponsor_idx", 1}})), 0);
    EXPECT_NE(ErrorOf(AskAs(sandbox, cheat.account, WASAPI::END_PVP, {{"room_id", sponsor}})), 0);

    // A battle against the computer ends by its own call only: the league's win against a person pays more.
    cheat.Ask(WASAPI::GET_AI_BOT_INFO);
    const std::string aiRoom = WinRoom(cheat, BattleType::PVP_AI, GameMode::PVP_AI, 0, kBattleEnd,
                                       [&] { cheat.Ask(WASAPI::START_PVP, {{"ai_battle", 2}}); });
    EXPECT_NE(ErrorOf(AskAs(sandbox, cheat.account, WASAPI::END_PVP, {{"room_id", aiRoom}})), 0);
    EXPECT_EQ(StandingOf(cheat.account), before);
}

TEST_F(HostilePeer, AStoryStepEndsAsItWasStartedAndPaysAsAnHonestOne)
{
    BattlePeer player(sandbox, "Player");
    player.EnterMatchServer();
    player.Search(BattleType::PVE_Story);
    const BattlePeer::Match match = player.WaitForMatch();
    player.Ask(WASAPI::START_STORY_BATTLE, kFirstStep);
    player.Join(match, GameMode::PVE, kStoryMap);
    player.WaitFor(kStartLoading);
    sandbox.Find<sandbox::BattleServer>().EndRoom(match.room, kFriendlyTeam);
    player.WaitFor(kPVEEnd);

    boost::json::object another = kFirstStep;
    another["story_step"] = 2;
    EXPECT_NE(ErrorOf(AskAs(sandbox, player.account, WASAPI::END_STORY_BATTLE, another)), 0);
    EXPECT_NE(ErrorOf(AskAs(sandbox, player.account, WASAPI::END_PVP, {{"room_id", match.room}})), 0);
    const auto ended = player.Ask(WASAPI::END_STORY_BATTLE, kFirstStep);
    EXPECT_EQ(ended.at("battle_result").at("result"), 2) << "the step that was started, won";
}

TEST_F(HostilePeer, RoomsGoOnceSettledAndBotsAreUsedAgain)
{
    BattlePeer player(sandbox, "Player");
    player.EnterMatchServer();
    FightTheComputer(player);
    const size_t accounts = Accounts();
    for (int battle = 0; battle < 3; ++battle)
        FightTheComputer(player);
    EXPECT_EQ(Accounts(), accounts) << "each battle against the computer dresses the same bot";
    EXPECT_THAT(Rooms(), SizeIs(1)) << "only the last room, whose end was just answered";

    // A flood of searches that are never joined: the matchmaker takes a search's worth and refuses the rest, and of
    // the rooms it made one waits, the newest.
    BattlePeer flooder(sandbox, "Flooder");
    flooder.EnterMatchServer();
    constexpr int kFlood = 50;
    for (int search = 0; search < kFlood; ++search)
        flooder.Search(BattleType::PVE_Story);
    const auto answered = [&] {
        return flooder.CountFromMatchmaker(MM2CL::Common::MatchReply) +
               flooder.CountFromMatchmaker(MM2CL::Common::Res_Error);
    };
    for (int pump = 0; pump < 5000 && answered() < size_t(kFlood); ++pump) {
        flooder.Pump();
        sandbox.Poll();
    }
    EXPECT_EQ(flooder.CountFromMatchmaker(MM2CL::Common::MatchReply), size_t(sandbox::MatchServer::kRequestBurst));
    const auto flooders =
        std::ranges::count_if(Rooms(), [&](const auto& room) { return room.Expects(flooder.account); });
    EXPECT_EQ(flooders, 1);

    // An end that is never asked for is kept for as long as it may still be, and no longer.
    const std::string unasked = WinRoom(player, BattleType::PVE_Story, GameMode::PVE, kStoryMap);
    sandbox.clock.Advance(sandbox::kEndCallWindow - engine::TimeSpan::FromSeconds(1));
    FightTheComputer(player);
    EXPECT_TRUE(std::ranges::any_of(Rooms(), [&](const auto& room) { return room.id == unasked; }));
    sandbox.clock.Advance(engine::TimeSpan::FromSeconds(2));
    FightTheComputer(player);
    EXPECT_TRUE(std::ranges::none_of(Rooms(), [&](const auto& room) { return room.id == unasked; }));
}

TEST_F(HostilePeer, ATicketAdmitsNoMoreOnceItsSessionHasEnded)
{
    BattlePeer player(sandbox, "Player");
    const auto tryToEnter = [&](const std::string& ticket) {
        engine::net::Client client(sandbox_peer::NetworkTo(sandbox, sandbox.Find<sandbox::MatchServer>()));
        client.onWarning = [] {};
        std::optional<engine::net::ErrorType> joined;
        client.onJoinCompleted = engine::Unowned([&](const engine::net::Error& error) { joined = error.type; });
        client.Connect({.host = sandbox::RealtimeService::kHost,
                        .port = sandbox.Find<sandbox::MatchServer>().Port(),
                        .version = kProtocolVersion,
                        .credential = ticket});
        for (int pump = 0; pump < 5000 && !joined; ++pump) {
            sandbox.Poll();
            client.Pump();
        }
        client.Dispose();
        return joined;
    };
    const std::string ticket = TicketOf(sandbox, player.account);
    EXPECT_EQ(tryToEnter(ticket), engine::net::ErrorType::Ok);
    player.Ask(WASAPI::LOGOUT);
    EXPECT_EQ(tryToEnter(ticket), engine::net::ErrorType::NotAdmitted) << "the ticket had minutes still to run";
}

} // namespace
