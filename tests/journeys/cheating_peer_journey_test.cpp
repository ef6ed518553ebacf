// A peer that cheats, in the battle harness: each way in which a hostile client tried to win a battle, farm the league
// or stall another room is played here, against a real client where one can meet it and against the servers alone
// where the case is theirs. Whatever it sends, the battle's outcome, the profiles and the rooms are what an honest
// battle gives, and honest play beside it is never refused.
#include "battle/modes/net_controller_base.h"
#include "battle/roster/battle_player_manager.h"
#include "battle/roster/player.h"
#include "data/battle/player_info.h"
#include "engine/scene/time.h"
#include "engine/ui/localization.h"
#include "net/protocol/protocol_version.h"
#include "sandbox/battle/battle_rooms.h"
#include "sandbox/battle/battle_server.h"
#include "sandbox/battle/match_server.h"
#include "support/battle_peer.h"
#include "support/computer_battle.h"
#include "support/journey.h"
#include "support/muting_relay.h"
#include "support/peer_duel.h"
#include "support/profile_match.h"
#include "support/sandbox_peer.h"
#include "support/web_asks.h"

#include <boost/json/serialize.hpp>

namespace {

using namespace ZantoPacket;
using testing::SizeIs;

constexpr int kStartLoading = BT2C::Common::StartLoading;
constexpr int kAllLoaded = BT2C::Common::FinishLoadingAllUser;
constexpr int kBattleStart = BT2C::Common::BattleStart;
constexpr int kBattleEnd = BT2C::Common::BattleEnd;
constexpr int kPVEEnd = BT2C::Common::PVEEnd;
constexpr int kCancelBattle = BT2C::Common::CancelBattle;
constexpr int kEffectStarted = BT2C::Common::ReStartStatusEffect;
constexpr int kEffectEnded = BT2C::Common::ReEndStatusEffect;
/// The first step of the first spot, where a new account's story begins; its map group has two waves.
const boost::json::object kFirstStep{
    {"story_difficulty", 1}, {"story_chapter", 1}, {"story_spot", 1}, {"story_step", 1}};
constexpr int32_t kStoryMap = 103;
constexpr int32_t kFriendlyTeam = 1;
/// Of a battle result's "result".
constexpr int kWon = 2;
constexpr int kLost = 1;

/// What a battle's end can pay or charge.
struct Standing {
    uint32_t gold = 0;
    uint32_t gems = 0;
    uint32_t fame = 0;
    uint32_t exp = 0;
    uint32_t wins = 0;
    uint32_t losses = 0;
    size_t boxes = 0;
    auto operator<=>(const Standing&) const = default;
};

void PrintTo(const Standing& standing, std::ostream* out)
{
    *out << "gold " << standing.gold << ", gems " << standing.gems << ", fame " << standing.fame << ", exp "
         << standing.exp << ", wins " << standing.wins << ", losses " << standing.losses << ", boxes "
         << standing.boxes;
}

class CheatingPeerJourney : public Journey {
protected:
    sandbox::BattleServer& Server() { return sandbox.Find<sandbox::BattleServer>(); }
    /// The account of the client under test.
    uint64_t Me() { return sandbox.Account().idx; }

    Standing StandingOf(uint64_t account)
    {
        Standing standing;
        sandbox.Transact([&](sandbox::World& world) {
            const sandbox::Account& player = world.Load(account);
            standing = {player.gold, player.gems,   player.fame,           player.exp,
                        player.wins, player.losses, player.pvpBoxes.size()};
        });
        return standing;
    }

    std::optional<sandbox::BattleRoom> Room(const std::string& id)
    {
        const std::vector<sandbox::BattleRoom> rooms = RoomsOf(sandbox);
        const auto found = std::ranges::find(rooms, id, &sandbox::BattleRoom::id);
        return found == rooms.end() ? std::nullopt : std::optional(*found);
    }

    size_t Accounts()
    {
        size_t count = 0;
        sandbox.Transact([&](sandbox::World& world) { count = world.AllAccounts().size(); });
        return count;
    }

    /// The room was called off: ended for all with no winner, and its end call pays nothing.
    void ExpectCalledOff(const std::string& room, const BattlePeer& peer)
    {
        const std::optional<sandbox::BattleRoom> called = Room(room);
        ASSERT_TRUE(called);
        EXPECT_TRUE(called->Ended());
        EXPECT_EQ(called->winnerTeam, 0);
        EXPECT_THAT(boost::json::serialize(AskAs(sandbox, peer.account, WASAPI::END_PVP, {{"room_id", room}})),
                    testing::HasSubstr("called off"));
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

    void Settle(std::initializer_list<BattlePeer*> peers, int pumps = 40)
    {
        for (int pump = 0; pump < pumps; ++pump) {
            sandbox.Poll();
            for (BattlePeer* peer : peers)
                peer->Pump();
        }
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
        Server().EndRoom(match.room, kFriendlyTeam);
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

} // namespace

// 1. One report of hundreds of hits at the player's units takes what the cheat's gun could fire by the server's rows
// and clock; the rest is dropped and counted, and the duel goes on to the end that honest play gives it.
TEST_F(CheatingPeerJourney, AShotReportOfHundredsOfHitsTakesFromThePlayerOnlyWhatTheGunCouldFire)
{
    BattlePeer cheat(sandbox, "Cheat");
    player.EnterLobby();
    const Standing mineBefore = StandingOf(Me());
    const Standing cheatsBefore = StandingOf(cheat.account);
    StartDuelAgainst(player, sandbox, cheat);
    auto& server = Server();
    const std::string room = cheat.match->room;
    const UnitIDInfo mine = cheat.UnitsOf(cheat.player == 1 ? 2 : 1);
    const auto hp = [&](int32_t unit) { return *server.HitPoints(room, unit); };
    const float carFull = hp(mine.car_id);
    const float gunnerFull = hp(mine.shooter_id);
    cheat.Shoot(mine.car_id, DefenseTypeEnum::DefCarBody);
    player.Step(10);
    const float one = carFull - hp(mine.car_id);
    ASSERT_GT(one, 0);

    // A while later, an idle gun's shot, two more for latency and one that the gun's look-ahead brings (the pistol
    // fires every sixth of a second at the most that its loadout allows); the second report comes with the gun still
    // due.
    player.Wait(1.5);
    cheat.Shoot(mine.car_id, DefenseTypeEnum::DefCarBody, 600);
    cheat.Shoot(mine.shooter_id, DefenseTypeEnum::DefShooterBody, 600);
    player.Step(20);
    EXPECT_NEAR(carFull - hp(mine.car_id), one * 5, 0.01f);
    EXPECT_EQ(hp(mine.shooter_id), gunnerFull);
    EXPECT_EQ(server.RefusedIn(room)->early, 596 + 600);

    // A pistol's magazine holds twelve: without a reload the thirteenth and later shots are dropped.
    for (int shot = 0; shot < 14; ++shot) {
        player.Wait(1.5);
        cheat.Shoot(mine.car_id, DefenseTypeEnum::DefCarBody);
    }
    player.Step(10);
    EXPECT_EQ(server.RefusedIn(room)->empty, 14 - (12 - 5));
    EXPECT_NEAR(carFull - hp(mine.car_id), one * 12, 0.01f);

    // Shots in time, each from a full magazine, all count, and the duel goes on undecided.
    const int32_t refused = server.RefusedIn(room)->Total();
    cheat.ShootInTime(mine.car_id, DefenseTypeEnum::DefCarBody, 3);
    player.Step(20);
    EXPECT_NEAR(carFull - hp(mine.car_id), one * 15, 0.01f);
    EXPECT_EQ(server.RefusedIn(room)->Total(), refused);
    EXPECT_EQ(OpenBattleState(), BattleState::Duel);
    EXPECT_TRUE(cheat.ends.empty());
    EXPECT_NE(ErrorOf(AskAs(sandbox, cheat.account, WASAPI::END_PVP, {{"room_id", room}})), 0) << "no battle was won";

    // The player wins by the server's word, and each side is paid as for an honest duel.
    const int32_t myTeam = BattlePlayerManager::Instance()->GetUserPlayer()->playerInfo->playerData->teamNum;
    server.EndRoom(room, myTeam);
    LeaveTheResultForTheLobby(player);
    EXPECT_THAT(ProfileDifferences(sandbox.Account()), testing::IsEmpty());
    EXPECT_EQ(StandingOf(Me()).wins, mineBefore.wins + 1);
    EXPECT_EQ(StandingOf(Me()).losses, mineBefore.losses);
    cheat.WaitFor(kBattleEnd);
    EXPECT_EQ(cheat.Ask(WASAPI::END_PVP, {{"room_id", room}}).at("battle_result").at("result"), kLost);
    EXPECT_EQ(StandingOf(cheat.account).wins, cheatsBefore.wins);
    EXPECT_EQ(StandingOf(cheat.account).losses, cheatsBefore.losses + 1);
    EXPECT_EQ(Room(room)->winnerTeam, myTeam);
}

// 2. A skill counts only as its own rows allow, on the units and teams they allow, and an effect only as its layer's
// own skills and guns can lay it; an effect ends by its own condition or its bearer.
TEST_F(CheatingPeerJourney, ASkillCountsOnlyAsItsOwnRowsAllowAndAnEffectOnlyAsItsLayerCanLayIt)
{
    // Of the sample tables: a new player's Vera throws grenades, two charges of the blast's damage row; Rally lays
    // Adrenaline, a boon.
    constexpr int32_t kGrenade = 1;
    constexpr int32_t kBlast = 1;
    constexpr float kBlastOnAGunner = 260;
    constexpr int32_t kAdrenaline = 4011;
    constexpr int32_t kRally = 2;
    PeerDuel duel(sandbox);
    auto& [cheat, rival, server, room, theirs] = duel;
    const Standing before[] = {StandingOf(cheat.account), StandingOf(rival.account)};
    const float full = *server.HitPoints(room, theirs.shooter_id);
    const std::vector<SkillTarget> blasts(
        400, {.player_id_ = rival.player, .unit_id_ = theirs.shooter_id, .nDamageId_ = kBlast, .fDamage_Percent_ = 1});
    const auto taken = [&] { return full - *server.HitPoints(room, theirs.shooter_id); };

    cheat.SkillFire(999999, blasts);
    Settle({&cheat, &rival});
    EXPECT_EQ(taken(), 0) << "a skill that the player did not bring";
    cheat.SkillFire(kGrenade, blasts);
    Settle({&cheat, &rival});
    EXPECT_FLOAT_EQ(taken(), kBlastOnAGunner) << "each unit once a cast";
    cheat.SkillFire(kGrenade, blasts);
    cheat.SkillFire(kGrenade, blasts);
    Settle({&cheat, &rival});
    EXPECT_FLOAT_EQ(taken(), 2 * kBlastOnAGunner) << "the second charge, then none";
    EXPECT_EQ(server.RefusedIn(room)->skills, 1);
    EXPECT_EQ(server.RefusedIn(room)->skillTargets, 399 + 399 + 400);

    const int32_t rivals = theirs.shooter_id;
    const int32_t own = cheat.MyUnits().shooter_id;
    rival.SkillFire(kRally, {{.player_id_ = rival.player, .unit_id_ = rivals, .nSeid_ = kAdrenaline}});
    cheat.WaitFor(kEffectStarted, [&] { rival.Pump(); });
    cheat.StartStatusEffect(own, 0, 1001);
    cheat.StartStatusEffect(own, 0, 777777);
    cheat.EffectFire(777777, {{.unit_id = rivals, .statueEffectId = 1001}}, {});
    // A boon on the other side, and the end of the other player's own effect.
    cheat.EffectFire(kAdrenaline, {{.unit_id = rivals, .statueEffectId = kAdrenaline}},
                     {{.unit_id = rivals, .statueEffectId = kAdrenaline}});
    Settle({&cheat, &rival});
    EXPECT_EQ(rival.Count(kEffectStarted), 1) << "its own effect only";
    EXPECT_FALSE(rival.Heard(kEffectEnded));
    EXPECT_EQ(server.RefusedIn(room)->effects, 5);
    // Its bearer ends it.
    rival.EffectFire(kAdrenaline, {}, {{.unit_id = rivals, .statueEffectId = kAdrenaline}});
    cheat.WaitFor(kEffectEnded, [&] { rival.Pump(); });

    // Nothing was decided, and nothing paid.
    EXPECT_TRUE(cheat.ends.empty());
    EXPECT_EQ(Room(room)->state, sandbox::RoomState::Started);
    EXPECT_NE(ErrorOf(AskAs(sandbox, cheat.account, WASAPI::END_PVP, {{"room_id", room}})), 0);
    EXPECT_EQ(StandingOf(cheat.account), before[0]);
    EXPECT_EQ(StandingOf(rival.account), before[1]);
}

// A hit is reckoned with the boons in force on the gun that fired it, which the clients name by the gun's row: the
// server counts one laid on that gun while it lasts, and lays none of one gun's skill on another.
TEST_F(CheatingPeerJourney, AHeadShotCountsTheBoonLaidOnItsOwnGunWhileItLastsAndNotOneOnAnother)
{
    // Of the sample tables: gun 102 at its first level (row 10201) brings Deadeye, whose effect raises the head's
    // multiple by 15 hundredths of the gun's own; a new player's second gun is 201 (row 20101).
    constexpr uint32_t kDeadeyeGun = 102;
    constexpr int32_t kDeadeyeRow = 10201;
    constexpr int32_t kOtherRow = 20101;
    constexpr int32_t kDeadeye = 1041;
    BattlePeer shooter(sandbox, "Shooter");
    BattlePeer rival(sandbox, "Rival");
    sandbox.Transact([&](sandbox::World& world) {
        sandbox::Account& account = world.Load(shooter.account);
        sandbox::Grant(world, account, {{sandbox::RewardType::Gun, kDeadeyeGun, 1}});
        account.equippedGuns[0] = kDeadeyeGun;
    });
    MeetAndStart(sandbox, shooter, rival);
    auto& server = Server();
    const std::string room = shooter.match->room;
    const int32_t target = shooter.UnitsOf(rival.player).shooter_id;
    const int32_t own = shooter.MyUnits().shooter_id;
    const auto headShot = [&] {
        const float before = *server.HitPoints(room, target);
        shooter.ShootInTime(target, DefenseTypeEnum::DefShooterHead, 1);
        return before - *server.HitPoints(room, target);
    };
    const float plain = headShot();
    ASSERT_GT(plain, 0);

    // The gun beside it has a skill of its own, which lays another effect: the boon is not laid on it.
    shooter.StartStatusEffect(own, kOtherRow, kDeadeye);
    EXPECT_FLOAT_EQ(headShot(), plain);
    EXPECT_FALSE(shooter.Heard(kEffectStarted));
    EXPECT_EQ(server.RefusedIn(room)->effects, 1);

    shooter.StartStatusEffect(own, kDeadeyeRow, kDeadeye);
    shooter.WaitFor(kEffectStarted, [&] { rival.Pump(); });
    EXPECT_NEAR(headShot(), plain * 1.15f, 0.01f) << "the armour takes the same share of both";

    shooter.EffectFire(kDeadeye, {}, {{.unit_id = own, .gun_idx = kDeadeyeRow, .statueEffectId = kDeadeye}});
    shooter.WaitFor(kEffectEnded, [&] { rival.Pump(); });
    EXPECT_FLOAT_EQ(headShot(), plain) << "once it has ended";
    EXPECT_EQ(server.RefusedIn(room)->Total(), 1);
}

// 3. Each end call is taken only for its own kind of room, a solo one is fought only after its start call took the
// stamina, and a story step ends only as it was started.
TEST_F(CheatingPeerJourney, ARoomEndsOnlyByItsOwnKindsCallAndASoloOneIsFoughtOnlyAfterItsStartWasPaid)
{
    BattlePeer cheat(sandbox, "Cheat");
    cheat.EnterMatchServer();
    const Standing before = StandingOf(cheat.account);

    // A story or sponsor room comes from the matchmaker before its start request, which the client makes once it has
    // the room; until that request has paid for it, the battle server turns its join away.
    struct Case {
        BattleType type;
        GameMode mode;
        int32_t map;
        WASAPI end;
        boost::json::object body;
    };
    for (const Case& solo :
         {Case{BattleType::PVE_Story, GameMode::PVE, kStoryMap, WASAPI::END_STORY_BATTLE, kFirstStep},
          Case{BattleType::PVE_Sponsor, GameMode::PVE_SPONSOR, 0, WASAPI::END_SPONSOR, {{"sponsor_idx", 1}}}}) {
        SCOPED_TRACE(engine::EnumName(solo.type));
        cheat.Search(solo.type);
        const BattlePeer::Match match = cheat.WaitForMatch();
        ASSERT_EQ(match.code, 200);
        const size_t cancels = cheat.Count(kCancelBattle);
        cheat.Join(match, solo.mode, solo.map);
        WaitForAnother(cheat, kCancelBattle, cancels);
        EXPECT_FALSE(cheat.Heard(kStartLoading));
        EXPECT_TRUE(Server().LiveRooms().empty());
        EXPECT_NE(ErrorOf(AskAs(sandbox, cheat.account, WASAPI::END_PVP, {{"room_id", match.room}})), 0)
            << "a league win for a room with no rival";
        EXPECT_NE(ErrorOf(AskAs(sandbox, cheat.account, WASAPI::END_PVP_AI, {{"ai_room_id", match.room}})), 0);
        EXPECT_NE(ErrorOf(AskAs(sandbox, cheat.account, solo.end, solo.body)), 0) << "a battle never started";
    }

    // A battle against the computer ends by its own call only: the league's win against a person pays more.
    cheat.Ask(WASAPI::GET_AI_BOT_INFO);
    const std::string aiRoom = WinRoom(cheat, BattleType::PVP_AI, GameMode::PVP_AI, 0, kBattleEnd,
                                       [&] { cheat.Ask(WASAPI::START_PVP, {{"ai_battle", 2}}); });
    EXPECT_NE(ErrorOf(AskAs(sandbox, cheat.account, WASAPI::END_PVP, {{"room_id", aiRoom}})), 0);
    EXPECT_EQ(StandingOf(cheat.account), before);
    EXPECT_TRUE(Room(aiRoom) && Room(aiRoom)->Ended()) << "it waits for its own end call, and no other";
}

TEST_F(CheatingPeerJourney, AStoryStepEndsAsItWasStartedAndPaysAsAnHonestOne)
{
    BattlePeer player(sandbox, "Player");
    player.EnterMatchServer();
    player.Search(BattleType::PVE_Story);
    const BattlePeer::Match match = player.WaitForMatch();
    player.Ask(WASAPI::START_STORY_BATTLE, kFirstStep);
    player.Join(match, GameMode::PVE, kStoryMap);
    player.WaitFor(kStartLoading);
    Server().EndRoom(match.room, kFriendlyTeam);
    player.WaitFor(kPVEEnd);

    boost::json::object another = kFirstStep;
    another["story_step"] = 2;
    EXPECT_NE(ErrorOf(AskAs(sandbox, player.account, WASAPI::END_STORY_BATTLE, another)), 0);
    EXPECT_NE(ErrorOf(AskAs(sandbox, player.account, WASAPI::END_PVP, {{"room_id", match.room}})), 0);
    const auto ended = player.Ask(WASAPI::END_STORY_BATTLE, kFirstStep);
    EXPECT_EQ(ended.at("battle_result").at("result"), kWon) << "the step that was started, won";
    const Standing paid = StandingOf(player.account);
    AskAs(sandbox, player.account, WASAPI::END_STORY_BATTLE, kFirstStep);
    EXPECT_EQ(StandingOf(player.account), paid) << "an end asked for again pays nothing more";
}

// 4. Before the duel nobody can lose: a player who joins and then says nothing, or is never ready, or one who gives up
// waiting or is cut off before the duel begins, calls the battle off for both, and neither end call pays or charges
// anything.
TEST_F(CheatingPeerJourney, ARoomNotLoadedOrReadyInTimeOrLeftBeforeItsDuelIsCalledOffForAllWithNoResult)
{
    const auto loadBoth = [&](BattlePeer& loyal, BattlePeer& silent) {
        loyal.Join(*loyal.match, GameMode::PVP);
        silent.Join(*silent.match, GameMode::PVP);
        loyal.WaitFor(kStartLoading, [&] { silent.Pump(); });
        silent.WaitFor(kStartLoading, [&] { loyal.Pump(); });
        loyal.SendLoading(100);
        silent.SendLoading(100);
        loyal.WaitFor(kAllLoaded, [&] { silent.Pump(); });
        silent.WaitFor(kAllLoaded, [&] { loyal.Pump(); });
    };
    struct Case {
        const char* what;
        std::function<void(BattlePeer& loyal, BattlePeer& silent)> stall;
    };
    for (const Case& stalled : {
             Case{"joined and never loaded",
                  [&](BattlePeer& loyal, BattlePeer& silent) {
                      loyal.Join(*loyal.match, GameMode::PVP);
                      silent.Join(*silent.match, GameMode::PVP);
                      loyal.WaitFor(kStartLoading, [&] { silent.Pump(); });
                      loyal.SendLoading(100);
                      Settle({&loyal, &silent}, 20);
                      sandbox.clock.Advance(engine::TimeSpan::FromSeconds(31));
                      loyal.WaitFor(kCancelBattle);
                  }},
             Case{"loaded and never ready",
                  [&](BattlePeer& loyal, BattlePeer& silent) {
                      loadBoth(loyal, silent);
                      loyal.Ready();
                      Settle({&loyal, &silent}, 20);
                      sandbox.clock.Advance(engine::TimeSpan::FromSeconds(31));
                      loyal.WaitFor(kCancelBattle);
                  }},
             Case{"gave up while the other loaded",
                  [&](BattlePeer& loyal, BattlePeer& silent) {
                      loyal.Join(*loyal.match, GameMode::PVP);
                      silent.Join(*silent.match, GameMode::PVP);
                      loyal.WaitFor(kStartLoading, [&] { silent.Pump(); });
                      loyal.Exit();
                      silent.WaitFor(kCancelBattle, [&] { loyal.Pump(); });
                  }},
             Case{"left once loaded, the other ready",
                  [&](BattlePeer& loyal, BattlePeer& silent) {
                      loadBoth(loyal, silent);
                      loyal.Ready();
                      Settle({&loyal, &silent}, 20);
                      silent.Exit();
                      loyal.WaitFor(kCancelBattle, [&] { silent.Pump(); });
                  }},
             Case{"cut off once loaded",
                  [&](BattlePeer& loyal, BattlePeer& silent) {
                      loadBoth(loyal, silent);
                      silent.Vanish();
                      loyal.WaitFor(kCancelBattle);
                  }},
         }) {
        SCOPED_TRACE(stalled.what);
        BattlePeer loyal(sandbox, std::string("Loyal, ") + stalled.what);
        BattlePeer silent(sandbox, std::string("Silent, ") + stalled.what);
        loyal.EnterMatchServer();
        silent.EnterMatchServer();
        loyal.Search(BattleType::PVP_User);
        silent.Search(BattleType::PVP_User);
        loyal.WaitForMatch();
        silent.WaitForMatch();
        loyal.Ask(WASAPI::START_PVP);
        silent.Ask(WASAPI::START_PVP);
        const Standing before[] = {StandingOf(loyal.account), StandingOf(silent.account)};
        stalled.stall(loyal, silent);

        EXPECT_FALSE(loyal.Heard(kBattleStart));
        EXPECT_FALSE(loyal.Heard(kBattleEnd) || silent.Heard(kBattleEnd));
        for (BattlePeer* peer : {&loyal, &silent})
            ExpectCalledOff(loyal.match->room, *peer);
        EXPECT_EQ(StandingOf(loyal.account), before[0]);
        EXPECT_EQ(StandingOf(silent.account), before[1]);
    }
}

// 5. The room's host may ask for a spawn, but a room gets the computer's crews only as its waves list them; the next
// wave still comes as the server sends it.
TEST_F(CheatingPeerJourney, ARoomGetsTheComputersCrewsOnlyAsItsWavesListThem)
{
    BattlePeer cheat(sandbox, "Cheat");
    cheat.EnterMatchServer();
    cheat.Search(BattleType::PVE_TableBattle);
    const BattlePeer::Match match = cheat.WaitForMatch();
    cheat.Join(match, GameMode::PVE);
    cheat.WaitFor(kStartLoading);
    ASSERT_FALSE(cheat.firstWave.spawns.empty());
    cheat.SendLoading(100);
    cheat.WaitFor(kAllLoaded);
    cheat.Ready();
    cheat.WaitFor(kBattleStart);

    // The room's host asks for more of its wave's crews, and for crews that no wave lists.
    auto& server = Server();
    server.notesWhatItHears = true;
    const int32_t listed = cheat.firstWave.spawns.front().spawn_table_id;
    for (int ask = 0; ask < 1000; ++ask)
        cheat.AskForSpawn(2, ask % 2 == 0 ? listed : ask);
    cheat.SkillFire(1, {}, listed);
    // Heard a share a turn, as any flood is.
    for (int pump = 0; pump < 5000 && server.heard.size() < 1001; ++pump)
        Settle({&cheat}, 1);
    Settle({&cheat}, 20);
    EXPECT_FALSE(cheat.Heard(BT2C::Common::SpawnFromServer));
    EXPECT_EQ(server.RefusedIn(match.room)->spawns, 1001);

    // The next wave still comes as the server sends it, and the room ends as the waves do.
    server.SendNextWave(match.room);
    Settle({&cheat}, 20);
    EXPECT_TRUE(cheat.Heard(BT2C::Common::PVENewWave) || cheat.Heard(BT2C::Common::PVEEnd));
    EXPECT_TRUE(cheat.ends.empty() || cheat.ends.back().winner_team_id == kFriendlyTeam);
}

// 6. A client that never reads what the server sends it is cut once its queue passes the bound; the duel it was in
// ends as when a player leaves, and the other player is answered all along.
TEST_F(CheatingPeerJourney, APeerThatNeverReadsIsCutAndItsRivalWinsAsWhenAPlayerLeaves)
{
    BattlePeer honest(sandbox, "Honest");
    BattlePeer cheat(sandbox, "Cheat");
    MutingRelay hop(Server().Port());
    hop.RunAlone();
    MeetAndStart(sandbox, honest, cheat, hop.Port());
    const Standing before[] = {StandingOf(honest.account), StandingOf(cheat.account)};
    const std::string room = honest.match->room;

    // Objects for the room, which comes back to the cheat too: all of it waits at the server once the cheat stops
    // reading. The honest player reads what it is sent and hears the end. The cheat's pumps know that nothing comes
    // through the hop, and wait for no answer of the server's.
    hop.Mute();
    cheat.HearNoMoreFromTheBattleServer();
    const BattleData big{.battle_data_type = 1, .dummy_data = std::vector<std::uint8_t>(256 * 1024, 7)};
    constexpr int kMost = 400;
    int sent = 0;
    for (; sent < kMost && !honest.Heard(kBattleEnd); ++sent) {
        cheat.RelayBattleData(big);
        Settle({&cheat, &honest}, 2);
    }
    honest.WaitFor(kBattleEnd);
    EXPECT_LT(sent, kMost);
    EXPECT_EQ(honest.ends.at(0).winner_team_id, honest.MyUnits().team_id);
    EXPECT_EQ(honest.ends.at(0).EndState, BattleEndState::Disconnect);
    EXPECT_EQ(honest.Ask(WASAPI::END_PVP, {{"room_id", room}}).at("battle_result").at("result"), kWon);
    EXPECT_EQ(StandingOf(honest.account).wins, before[0].wins + 1);
    EXPECT_EQ(StandingOf(cheat.account).losses, before[1].losses + 1) << "the lost end is charged without a call";
    EXPECT_EQ(Room(room)->winnerTeam, honest.MyUnits().team_id);
}

// 7. An entry to the matchmaker costs no account, however often it comes, and each battle against the computer
// dresses the same bot again. A flood of entries is answered an allowance's worth, and its first refusal alone.
TEST_F(CheatingPeerJourney, EntriesCostNoAccountAndTheComputersBotIsUsedAgain)
{
    BattlePeer cheat(sandbox, "Cheat");
    cheat.EnterMatchServer();
    constexpr int kFlood = 50;
    for (int entry = 0; entry < kFlood; ++entry)
        cheat.EnterAgain();
    cheat.CancelSearch();
    cheat.WaitForMatchmaker(MM2CL::Common::Res_CancelMatchRequest);
    EXPECT_EQ(cheat.CountFromMatchmaker(MM2CL::Common::Res_EnterMatchServer),
              size_t(sandbox::MatchServer::kRequestBurst));
    EXPECT_EQ(cheat.CountFromMatchmaker(MM2CL::Common::Res_Error), 1u);

    FightTheComputer(cheat);
    const size_t accounts = Accounts();
    const Standing before = StandingOf(cheat.account);
    for (int battle = 0; battle < 3; ++battle)
        FightTheComputer(cheat);
    EXPECT_EQ(Accounts(), accounts) << "each battle against the computer dresses the same bot";
    EXPECT_EQ(StandingOf(cheat.account).wins, before.wins + 3) << "three honest wins";
    EXPECT_THAT(RoomsOf(sandbox), SizeIs(1)) << "only the last room, whose end was just answered";
}

// 8. Rooms go once their end is settled, and a flood of searches that are never joined leaves one.
TEST_F(CheatingPeerJourney, RoomsGoOnceSettledAndAFloodOfSearchesLeavesOne)
{
    BattlePeer honest(sandbox, "Honest");
    honest.EnterMatchServer();
    FightTheComputer(honest);

    // The matchmaker takes a search's worth and refuses the rest, answering the first refusal alone, and of the
    // rooms it made one waits, the newest.
    BattlePeer cheat(sandbox, "Cheat");
    cheat.EnterMatchServer();
    constexpr int kFlood = 50;
    for (int search = 0; search < kFlood; ++search)
        cheat.Search(BattleType::PVE_Story);
    cheat.CancelSearch();
    cheat.WaitForMatchmaker(MM2CL::Common::Res_CancelMatchRequest);
    EXPECT_EQ(cheat.CountFromMatchmaker(MM2CL::Common::MatchReply), size_t(sandbox::MatchServer::kRequestBurst));
    EXPECT_EQ(cheat.CountFromMatchmaker(MM2CL::Common::Res_Error), 1u);
    const auto cheats =
        std::ranges::count_if(RoomsOf(sandbox), [&](const auto& room) { return room.Expects(cheat.account); });
    EXPECT_EQ(cheats, 1);

    // An end that is never asked for is kept for as long as it may still be, and no longer; honest battles go on.
    const std::string unasked = WinRoom(honest, BattleType::PVE_Story, GameMode::PVE, kStoryMap, kPVEEnd,
                                        [&] { honest.Ask(WASAPI::START_STORY_BATTLE, kFirstStep); });
    sandbox.clock.Advance(sandbox::kEndCallWindow - engine::TimeSpan::FromSeconds(1));
    FightTheComputer(honest);
    EXPECT_TRUE(Room(unasked));
    sandbox.clock.Advance(engine::TimeSpan::FromSeconds(2));
    FightTheComputer(honest);
    EXPECT_FALSE(Room(unasked));
    EXPECT_EQ(StandingOf(honest.account).wins, 3u);
}

// 9. The battle server lets an ended room go once its end is settled, and its end calls are still answered.
TEST_F(CheatingPeerJourney, AnEndedRoomIsLetGoOnceItsEndIsSettledAndItsEndCallsAreStillAnswered)
{
    PeerDuel duel(sandbox);
    auto& [first, second, server, room, rival] = duel;
    server.EndRoom(room, 1);
    first.WaitFor(kBattleEnd, [&] { second.Pump(); });
    EXPECT_EQ(server.KeptRooms(), 1u) << "a client may still say something of it";
    sandbox.clock.Advance(server.keptAfterEnd);
    sandbox.Poll();
    EXPECT_EQ(server.KeptRooms(), 0u);
    EXPECT_FALSE(server.HitPoints(room, rival.shooter_id));
    EXPECT_EQ(first.Ask(WASAPI::END_PVP, {{"room_id", room}}).at("battle_result").at("result"), kWon);
    EXPECT_EQ(second.Ask(WASAPI::END_PVP, {{"room_id", room}}).at("battle_result").at("result"), kLost);
    EXPECT_EQ(StandingOf(first.account).wins, 1u);
    EXPECT_EQ(StandingOf(second.account).losses, 1u);
}

// 10. A battle server that takes the player's join and then says nothing: after the start's time limit the client
// shows the unstable connection and goes back to the lobby, and nothing is counted.
TEST_F(CheatingPeerJourney, AJoinThatTheBattleServerNeverAnswersEndsInTheUnstableDialogAndTheLobby)
{
    Server().withheld.insert(kStartLoading);
    player.EnterLobby();
    const Standing before = StandingOf(Me());
    OpenStoryBattleOnMap(kStoryMap);
    const uint64_t me = Me();
    const auto joinTaken = [&] {
        bool taken = false;
        sandbox.Transact([&](sandbox::World& world) {
            const sandbox::BattleRoom* room = sandbox::LastRoomOf(world, me, int32_t(BattleType::PVE_Story));
            taken = room && room->state == sandbox::RoomState::Loading;
        });
        return taken;
    };
    player.WaitUntil(joinTaken, "the join", 15);
    const float joined = engine::Time::Now();
    player.WaitFor("InfoPopup", NetControllerBase::_WAStimOutDuration + 10);
    constexpr double kRounding = 1e-3;
    EXPECT_GE(engine::Time::Now() - joined + kRounding, NetControllerBase::_WAStimOutDuration);
    EXPECT_THAT(player.Reads("InfoPopup"), testing::HasSubstr(engine::Localize("Info_Msg_UnstableServer")));
    player.Tap("InfoPopup/LABEL_OK");
    player.WaitForZone(GAME_ZONE_TYPE::Lobby, 30);
    player.WaitFor("LobbyMenuPopup");
    EXPECT_EQ(OpenBattleState(), BattleState::None);
    EXPECT_THAT(ProfileDifferences(sandbox.Account()), testing::IsEmpty());
    EXPECT_EQ(StandingOf(Me()).wins, before.wins);
    EXPECT_EQ(StandingOf(Me()).losses, before.losses);
}

// 11. A real-time ticket admits no more once its session has ended, however long it had still to run.
TEST_F(CheatingPeerJourney, ATicketAdmitsNoMoreOnceItsSessionHasEnded)
{
    BattlePeer cheat(sandbox, "Cheat");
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
    const std::string ticket = TicketOf(sandbox, cheat.account);
    EXPECT_EQ(tryToEnter(ticket), engine::net::ErrorType::Ok);
    cheat.Ask(WASAPI::LOGOUT);
    EXPECT_EQ(tryToEnter(ticket), engine::net::ErrorType::NotAdmitted) << "the ticket had minutes still to run";
    EXPECT_TRUE(std::ranges::none_of(RoomsOf(sandbox), [&](const auto& room) { return room.Expects(cheat.account); }));
}
