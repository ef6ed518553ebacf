#include "engine/base/numbers.h"
#include "sandbox/battle/battle_rooms.h"
#include "sandbox/battle/battle_server.h"
#include "sandbox/battle/match_server.h"
#include "sandbox/chat/chat_server.h"
#include "sandbox/family_chat.h"
#include "support/battle_peer.h"
#include "support/family_peer.h"
#include "support/peer_duel.h"
#include "support/web_asks.h"
#include "support/with_sandbox.h"

#include <boost/json/serialize.hpp>
#include <cmath>
#include <httplib.h>
#include <limits>

namespace {

using namespace ZantoPacket;
using testing::SizeIs;

constexpr int kRegistered = MM2CL::Common::Res_MatchRequest;
constexpr int kMatchError = MM2CL::Common::Res_Error;
constexpr int kStartLoading = BT2C::Common::StartLoading;
constexpr int kBattleStart = BT2C::Common::BattleStart;
constexpr int kBattleEnd = BT2C::Common::BattleEnd;
constexpr int kHPSync = BT2C::Common::HPSync;
constexpr int kRelayGunSwap = BT2C::Common::RelayGunSwap;
constexpr int kRelayShoot = BT2C::Common::RelayShoot;
constexpr int kCancelBattle = BT2C::Common::CancelBattle;
constexpr int kPlayerDead = BT2C::Common::PlayerDead;
constexpr int kRunaway = BT2C::Common::PlayerRunaway;
constexpr int kReLoading = BT2C::Common::ReLoadingState;
constexpr int kAllLoaded = BT2C::Common::FinishLoadingAllUser;
constexpr int kEffectStarted = BT2C::Common::ReStartStatusEffect;
constexpr int kEffectEnded = BT2C::Common::ReEndStatusEffect;
/// Of the sample tables: a gun's passive, which lasts, and the boost of a new player's Rally, which ends after eight
/// seconds.
constexpr int32_t kQuickHands = 1011;
constexpr int32_t kAdrenaline = 4011;
constexpr int32_t kRally = 2;
/// How long a new player's second gun, a machine gun, takes to take up: it fires once the swap has made it ready.
const engine::TimeSpan kSecondGunTakenUp = engine::TimeSpan::FromSeconds(0.5);

class BattleStandIn : public WithSandbox {
protected:
    /// The master row of the second gun that the peer's player has equipped: what a client names that gun by as it
    /// takes it up.
    uint32_t SecondGunRow(const BattlePeer& peer) { return GunRow(peer, 1); }
    /// The same of the gun in that place: the main gun, the second or the driver's.
    uint32_t GunRow(const BattlePeer& peer, size_t place)
    {
        uint32_t row = 0;
        sandbox.Transact([&](sandbox::World& world) {
            const sandbox::Account& me = world.Load(peer.account);
            const sandbox::Gun* gun = sandbox::Find(me.guns, me.equippedGuns.at(place));
            ASSERT_TRUE(gun);
            row = world.tables["gun_client"].Get({{"GunID", gun->id}, {"Level", gun->level}}).Number("ID");
        });
        return row;
    }
};

TEST_F(BattleStandIn, TwoSearchersMeetShareLoadingAndFightUntilOneDies)
{
    BattlePeer first(sandbox, "First");
    BattlePeer second(sandbox, "Second");
    MeetAndStart(sandbox, first, second);

    EXPECT_EQ(first.match->vs, second.account);
    EXPECT_EQ(second.match->vs, first.account);
    EXPECT_EQ(first.player, 1);
    EXPECT_EQ(second.player, 2);
    // The first to join runs the room.
    EXPECT_EQ(first.roomHost, first.account);
    EXPECT_EQ(second.roomHost, first.account);
    // Each hears its own progress and the other's, and everyone loaded once.
    EXPECT_EQ(first.Count(kReLoading), 2);
    EXPECT_EQ(second.Count(kAllLoaded), 1);

    const int32_t target = first.UnitsOf(second.player).shooter_id;
    const float before = *sandbox.Find<sandbox::BattleServer>().HitPoints(first.match->room, target);
    first.Shoot(target, DefenseTypeEnum::DefShooterHead);
    second.WaitFor(kHPSync, [&] { first.Pump(); });
    ASSERT_THAT(second.hitPoints, SizeIs(1));
    const DamageTypeUnit& hit = second.hitPoints[0].hpinfo_unit_list.at(0).damage_type_list.at(0);
    EXPECT_LT(hit.hp, before);
    EXPECT_EQ(hit.defense_type, DefenseTypeEnum::DefShooterHead);
    EXPECT_TRUE(first.Heard(kRelayShoot));

    auto& server = sandbox.Find<sandbox::BattleServer>();
    while (server.HitPoints(first.match->room, target) > 0) {
        first.ShootInTime(target, DefenseTypeEnum::DefShooterHead, 1);
        second.WaitFor(kHPSync, [&] { first.Pump(); });
        second.heard.clear();
    }
    first.WaitFor(kPlayerDead, [&] { second.Pump(); });
    // The fall is there to be seen before the battle ends.
    for (int pump = 0; pump < 10; ++pump) {
        sandbox.Poll();
        first.Pump();
    }
    EXPECT_TRUE(first.ends.empty());
    sandbox.clock.Advance(server.fallShownFor);
    first.WaitFor(kBattleEnd, [&] { second.Pump(); });
    second.WaitFor(kBattleEnd, [&] { first.Pump(); });
    EXPECT_EQ(first.ends.at(0).winner_team_id, 1);
    EXPECT_EQ(second.ends.at(0).loser_team_id, 2);
    // The end record tells where the damage came from: here only the first gun's shots, every hit at a head.
    const auto& histories = first.ends.at(0).BattleHistory_infos;
    ASSERT_THAT(histories, SizeIs(2));
    const auto& shooter = histories[0].nUserId == first.account ? histories[0] : histories[1];
    EXPECT_GT(shooter.nTotalDmg, 0);
    EXPECT_EQ(shooter.nTotalDmg_Shooter_1, shooter.nTotalDmg);
    EXPECT_EQ(shooter.nTotalDmg_Car_1, 0);
    EXPECT_FLOAT_EQ(shooter.fAccuracy_rate_1, 1);
    EXPECT_FLOAT_EQ(shooter.fHeadAccuracy_rate_1, 1);

    const auto won = first.Ask(WASAPI::END_PVP, {{"room_id", first.match->room}});
    const auto again = first.Ask(WASAPI::END_PVP, {{"room_id", first.match->room}});
    const auto lost = second.Ask(WASAPI::END_PVP, {{"room_id", first.match->room}});
    EXPECT_EQ(won.at("battle_result").at("result"), 2);
    EXPECT_EQ(again.at("battle_result"), won.at("battle_result"));
    EXPECT_EQ(lost.at("battle_result").at("result"), 1);
    // Badges by the performance table's rows: more than five heads, a win at full health, and within a minute; the
    // car was never hit. The loser earned none.
    EXPECT_EQ(won.at("battle_result").at("performance_ids"), (boost::json::array{1, 3, 4}));
    EXPECT_EQ(lost.at("battle_result").at("performance_ids"), boost::json::array{});
}

// At time-up the side with more of its hit points left wins, whichever seat it has. With as many left on each side,
// as when neither fired, nobody wins: each hears that it lost, and the league moves neither player's fame.
TEST_F(BattleStandIn, AtTimeUpMoreHitPointsLeftWinAndAsManyOnBothSidesAreNobodysWin)
{
    struct Case {
        const char* hurt;
        int32_t winner;
    };
    constexpr uint32_t kFame = 500;
    auto& server = sandbox.Find<sandbox::BattleServer>();
    server.battleTime = engine::TimeSpan::FromSeconds(30);
    int duel = 0;
    for (const Case& c : {Case{"nobody", 0}, Case{"the first", 2}, Case{"the second", 1}}) {
        SCOPED_TRACE(c.hurt);
        ++duel;
        BattlePeer first(sandbox, "First" + std::to_string(duel));
        BattlePeer second(sandbox, "Second" + std::to_string(duel));
        for (const uint64_t account : {first.account, second.account})
            sandbox.Transact([&](sandbox::World& world) { world.Load(account).fame = kFame; });
        MeetAndStart(sandbox, first, second);
        if (c.winner != 0)
            server.HitUnitOf((c.winner == 1 ? second : first).account, true, sandbox::BattleServer::Aimed::Car, 0.5f);
        for (int pump = 0; pump < 10; ++pump)
            sandbox.Poll(), first.Pump(), second.Pump();
        sandbox.clock.Advance(server.battleTime);
        first.WaitFor(kBattleEnd, [&] { second.Pump(); });
        second.WaitFor(kBattleEnd, [&] { first.Pump(); });
        for (const BattlePeer* peer : {&first, &second}) {
            const BattleEndInfo& end = peer->ends.at(0);
            EXPECT_EQ(end.winner_team_id, c.winner);
            EXPECT_EQ(end.loser_team_id, c.winner == 0 ? 0 : 3 - c.winner);
            EXPECT_EQ(end.EndState, BattleEndState::Normal);
            EXPECT_EQ(end.l_d_info.FromWhere, EnumLastDamageInfo::LDI_TIMEOVER);
        }

        for (BattlePeer* peer : {&first, &second}) {
            const bool won = c.winner == (peer == &first ? 1 : 2);
            const auto result = peer->Ask(WASAPI::END_PVP, {{"room_id", first.match->room}}).at("battle_result");
            EXPECT_EQ(result.at("result"), won ? 2 : 1);
            if (c.winner == 0) {
                EXPECT_EQ(result.at("reward_fame"), 0);
                EXPECT_EQ(result.at("new_fame"), kFame);
            } else {
                EXPECT_EQ(result.at("reward_fame").to_number<int64_t>() > 0, won);
            }
        }
    }
}

TEST_F(BattleStandIn, AWreckedCarEarnsItsWreckerABadgeAndALateWinNoneForSpeed)
{
    PeerDuel duel(sandbox);
    auto& [first, second, server, room, rival] = duel;
    ASSERT_TRUE(server.SetHitPoints(room, rival.car_id, 0));
    sandbox.clock.Advance(engine::TimeSpan::FromSeconds(61));
    server.EndRoom(room, 1);
    first.WaitFor(kBattleEnd, [&] { second.Pump(); });

    const auto won = first.Ask(WASAPI::END_PVP, {{"room_id", room}});
    const auto lost = second.Ask(WASAPI::END_PVP, {{"room_id", room}});
    EXPECT_EQ(won.at("battle_result").at("performance_ids"), (boost::json::array{2, 3}));
    EXPECT_EQ(lost.at("battle_result").at("performance_ids"), boost::json::array{});
}

TEST_F(BattleStandIn, TheHitControlLeavesAUnitItsShareAndAGunnersFallEndsTheDuelOnceItIsShown)
{
    PeerDuel duel(sandbox);
    auto& [first, second, server, room, rival] = duel;
    const float carFull = *server.HitPoints(room, rival.car_id);
    httplib::Client web(sandbox.web.Address());
    sandbox.Transact([&](sandbox::World& world) { world.State<sandbox::Seat>() = {.account = first.account}; });
    EXPECT_EQ(web.Post("/control/battle/hit", httplib::Params{{"side", "rival"}, {"left", "1.5"}})->status, 400);
    EXPECT_EQ(web.Post("/control/battle/hit", httplib::Params{{"unit", "wheel"}, {"left", ".5"}})->status, 400);
    EXPECT_EQ(web.Post("/control/battle/hit", httplib::Params{{"left", "half"}})->status, 400);

    // The answer repeats the share as it was asked.
    const auto asked = web.Post("/control/battle/hit", httplib::Params{{"side", "rival"}, {"left", "0.2"}});
    ASSERT_EQ(asked->status, 200);
    EXPECT_EQ(boost::json::parse(asked->body).at("left").as_double(), 0.2);
    EXPECT_NE(asked->body.find("\"left\":0.2}"), std::string::npos) << asked->body;
    second.WaitFor(kHPSync, [&] { first.Pump(); });
    second.heard.clear();
    ASSERT_EQ(web.Post("/control/battle/hit", httplib::Params{{"side", "rival"}, {"left", ".5"}})->status, 200);
    second.WaitFor(kHPSync, [&] { first.Pump(); });
    EXPECT_EQ(server.HitPoints(room, rival.car_id), carFull / 2);
    // A duel's wrecked car burns on under its crew, who fight on.
    ASSERT_EQ(web.Post("/control/battle/hit", httplib::Params{{"side", "rival"}, {"left", "0"}})->status, 200);
    second.WaitFor(kPlayerDead, [&] { first.Pump(); });
    EXPECT_GT(server.HitPoints(room, rival.shooter_id), 0);

    ASSERT_EQ(
        web.Post("/control/battle/hit", httplib::Params{{"side", "rival"}, {"unit", "gunner"}, {"left", "0"}})->status,
        200);
    second.heard.clear();
    second.WaitFor(kPlayerDead, [&] { first.Pump(); });
    EXPECT_EQ(server.HitPoints(room, rival.shooter_id), 0);
    // The winner leaving while the fall is shown does not turn the battle round.
    first.Exit();
    second.WaitFor(kRunaway, [&] { first.Pump(); });
    EXPECT_TRUE(second.ends.empty()) << "the fall is there to be seen first";
    sandbox.clock.Advance(server.fallShownFor);
    second.WaitFor(kBattleEnd);
    EXPECT_EQ(second.ends.at(0).winner_team_id, first.MyUnits().team_id);
    EXPECT_EQ(second.ends.at(0).EndState, BattleEndState::Normal);
}

TEST_F(BattleStandIn, TheEndControlEndsOnlyARunningBattleOfThePlayerForTheSideItNames)
{
    BattlePeer first(sandbox, "First");
    BattlePeer second(sandbox, "Second");
    httplib::Client web(sandbox.web.Address());
    EXPECT_EQ(web.Post("/control/battle/end")->status, 400) << "nobody has signed in";
    // The player is whoever signed in last: here the second peer.
    sandbox.Transact([&](sandbox::World& world) { world.State<sandbox::Seat>() = {.account = second.account}; });
    MeetAndLoad(sandbox, first, second);
    const auto early = web.Post("/control/battle/end");
    EXPECT_EQ(early->status, 400) << "the battle has not started";
    EXPECT_THAT(early->body, testing::HasSubstr("no running battle"));

    first.Ready();
    second.Ready();
    first.WaitFor(kBattleStart, [&] { second.Pump(); });
    second.WaitFor(kBattleStart, [&] { first.Pump(); });
    EXPECT_EQ(web.Post("/control/battle/end", httplib::Params{{"winner", "both"}})->status, 400);
    // The rival's win is the first peer's.
    ASSERT_EQ(web.Post("/control/battle/end", httplib::Params{{"winner", "rival"}})->status, 200);
    first.WaitFor(kBattleEnd, [&] { second.Pump(); });
    ASSERT_THAT(first.ends, SizeIs(1));
    EXPECT_EQ(first.ends[0].winner_team_id, first.MyUnits().team_id);
    EXPECT_EQ(first.ends[0].loser_team_id, second.MyUnits().team_id);
}

TEST_F(BattleStandIn, AGunTakenUpAsTheClientsNameItDealsTheDamageThatIsCountedForIt)
{
    PeerDuel duel(sandbox);
    auto& [first, second, server, room, rival] = duel;
    const int32_t target = first.UnitsOf(second.player).shooter_id;
    const int32_t gunner = first.MyUnits().shooter_id;

    // A client names the gun that it takes up by the gun's master row, one a gun and level.
    const uint32_t row = SecondGunRow(first);
    ASSERT_NE(row, 0u);
    first.Swap(gunner, int32_t(row));
    second.WaitFor(kRelayGunSwap, [&] { first.Pump(); });
    sandbox.clock.Advance(kSecondGunTakenUp);
    first.Shoot(target, DefenseTypeEnum::DefShooterHead);
    second.WaitFor(kHPSync, [&] { first.Pump(); });

    server.EndRoom(first.match->room, 1);
    first.WaitFor(kBattleEnd, [&] { second.Pump(); });
    const auto& histories = first.ends.at(0).BattleHistory_infos;
    ASSERT_THAT(histories, SizeIs(2));
    const auto& shooter = histories[0].nUserId == first.account ? histories[0] : histories[1];
    EXPECT_GT(shooter.nTotalDmg_Shooter_2, 0) << "the hit was the second gun's";
    EXPECT_EQ(shooter.nTotalDmg_Shooter_1, 0);
}

TEST_F(BattleStandIn, TheEndRecordCountsTheDamageThatTheHitPointsTookAndItsRowsAddUpToItsTotal)
{
    PeerDuel duel(sandbox);
    auto& [first, second, server, room, rival] = duel;
    const int32_t gunner = first.MyUnits().shooter_id;
    first.Swap(gunner, int32_t(SecondGunRow(first)));
    second.WaitFor(kRelayGunSwap, [&] { first.Pump(); });
    const auto hit = [&](int32_t count) {
        const float before = *server.HitPoints(room, rival.car_id);
        for (int32_t shot = 0; shot < count; ++shot) {
            first.ShootInTime(rival.car_id, DefenseTypeEnum::DefCarBody, 1);
            second.WaitFor(kHPSync, [&] { first.Pump(); });
            second.heard.clear();
        }
        return before - *server.HitPoints(room, rival.car_id);
    };
    // The automatic's round, after the car's armour, takes a part of a point: a duel's hundreds of them once lost
    // that part each in the count, and its totals fell short of what the gauges had shown taken.
    const float one = hit(1);
    ASSERT_NE(one, std::floor(one));
    const float taken = one + hit(20);

    server.EndRoom(room, 1);
    first.WaitFor(kBattleEnd, [&] { second.Pump(); });
    const auto& histories = first.ends.at(0).BattleHistory_infos;
    ASSERT_THAT(histories, SizeIs(2));
    const auto& shooter = histories[0].nUserId == first.account ? histories[0] : histories[1];
    EXPECT_EQ(shooter.nTotalDmg_Car_2, engine::RoundToInt(taken));
    EXPECT_EQ(shooter.nTotalDmg, shooter.nTotalDmg_Car_2);
}

TEST_F(BattleStandIn, TheGunnersButtonSkillsAreNamedInTheEndRecordUsedOrNotAndTheGrenadeKeepsToItsRow)
{
    // A new player's Vera brings Chain Spark on the gun's button and Rally on the character's; the starter guns' own
    // skills have no button.
    constexpr int32_t kChainSpark = 5;
    BattlePeer first(sandbox, "First");
    BattlePeer second(sandbox, "Second");
    MeetAndStart(sandbox, first, second);
    const int32_t gunner = first.MyUnits().shooter_id;
    constexpr int32_t kGrenade = 1;
    first.EndSkill(gunner, 0, kGrenade);
    first.EndSkill(gunner, 0, kRally);
    first.EndSkill(gunner, 0, kRally);
    second.EndSkill(second.MyUnits().driver_id, 0, kQuickHands);
    first.Pump();
    second.Pump();

    sandbox.Find<sandbox::BattleServer>().EndRoom(first.match->room, 1);
    first.WaitFor(kBattleEnd, [&] { second.Pump(); });
    const auto& histories = first.ends.at(0).BattleHistory_infos;
    ASSERT_THAT(histories, SizeIs(2));
    const bool firstIsFirst = histories[0].nUserId == first.account;
    const auto& user = firstIsFirst ? histories[0] : histories[1];
    const auto& other = firstIsFirst ? histories[1] : histories[0];
    EXPECT_EQ(user.nSkillId_1, kChainSpark) << "a skill not used is named too";
    EXPECT_EQ(user.nSkillId_2, kRally) << "a skill used keeps its button's row";
    EXPECT_EQ(user.nTotal_Skill_dmg_Shooter_2, 0);
    EXPECT_EQ(other.nSkillId_1, kChainSpark) << "the driver's skill has a row of its own";
    EXPECT_EQ(other.nSkillId_2, kRally);
}

// The chain spark's object jumps on from each strike to another of the struck side, twice: against a story wave of two
// crews it strikes the first car, the second, and the first again, each strike a report. A unit struck twice running,
// or a third time, is a claim that no chain makes.
TEST_F(BattleStandIn, AChainSparkThatComesBackToTheCarItStruckFirstStrikesItAgainAsOftenAsItsChainMay)
{
    constexpr int32_t kChainSpark = 5;
    constexpr uint32_t kSparkRow = 2;
    constexpr float kSparkOnACar = 140;
    PeerDuel duel(sandbox);
    auto& [first, second, server, room, rival] = duel;
    const float full = *server.HitPoints(room, rival.car_id);
    const float gunnerFull = *server.HitPoints(room, rival.shooter_id);
    const auto strike = [&](int32_t unit) {
        first.SkillFire(kChainSpark, {{.player_id_ = second.player,
                                       .unit_id_ = unit,
                                       .skill_id_ = kChainSpark,
                                       .nDamageId_ = int32_t(kSparkRow),
                                       .fDamage_Percent_ = 1}});
        for (int pump = 0; pump < 20; ++pump) {
            sandbox.Poll();
            first.Pump();
            second.Pump();
        }
    };
    strike(rival.car_id);
    strike(rival.car_id);
    EXPECT_FLOAT_EQ(full - *server.HitPoints(room, rival.car_id), kSparkOnACar)
        << "a chain never strikes what it leaves";
    EXPECT_EQ(server.RefusedIn(room)->skillTargets, 1);
    strike(rival.shooter_id);
    EXPECT_LT(*server.HitPoints(room, rival.shooter_id), gunnerFull) << "the chain jumps on";
    strike(rival.car_id);
    EXPECT_FLOAT_EQ(full - *server.HitPoints(room, rival.car_id), 2 * kSparkOnACar) << "and comes back";
    EXPECT_EQ(server.RefusedIn(room)->skillTargets, 1);
    strike(rival.shooter_id);
    strike(rival.car_id);
    EXPECT_FLOAT_EQ(full - *server.HitPoints(room, rival.car_id), 2 * kSparkOnACar) << "no chain comes back twice";
    EXPECT_EQ(server.RefusedIn(room)->skillTargets, 2);
}

TEST_F(BattleStandIn, AHitOfALightGunOnArmourStillTakesHitPoints)
{
    PeerDuel duel(sandbox);
    auto& [first, second, server, room, rival] = duel;
    const int32_t gunner = first.MyUnits().shooter_id;
    const int32_t car = first.UnitsOf(second.player).car_id;

    // The second gun, the automatic one, does less a round than the car's armour.
    const uint32_t row = SecondGunRow(first);
    first.Swap(gunner, int32_t(row));
    second.WaitFor(kRelayGunSwap, [&] { first.Pump(); });
    sandbox.clock.Advance(kSecondGunTakenUp);
    const float before = *server.HitPoints(room, car);
    first.Shoot(car, DefenseTypeEnum::DefCarBody);
    second.WaitFor(kHPSync, [&] { first.Pump(); });
    EXPECT_LT(*server.HitPoints(room, car), before);
}

// Of the sample tables no gun's round is critical by chance: a critical claim counts only once the gunner's own
// Critical Rounds has refilled its gun, and then strikes by the gun's critical multiple.
TEST_F(BattleStandIn, ACriticalRoundCountsOnlyFromTheGunnersCriticalRefillAndTakesItsGunsCriticalMultiple)
{
    /// Rosa, whose second skill is Critical Rounds.
    constexpr uint32_t kRosa = 3;
    constexpr int32_t kCriticalRounds = 4;
    BattlePeer first(sandbox, "First");
    BattlePeer second(sandbox, "Second");
    sandbox.Transact([&](sandbox::World& world) {
        sandbox::Account& me = world.Load(first.account);
        sandbox::Grant(world, me, {{sandbox::RewardType::Character, kRosa, 1}});
        me.shooter = kRosa;
    });
    MeetAndStart(sandbox, first, second);
    auto& server = sandbox.Find<sandbox::BattleServer>();
    const std::string& room = first.match->room;
    const int32_t gunner = first.UnitsOf(second.player).shooter_id;
    // The starting pistol's critical rounds strike one and a half times as hard.
    constexpr float kCriticalMultiplier = 1.5f;

    const auto lossOf = [&](bool isCritical) {
        sandbox.clock.Advance(engine::TimeSpan::FromSeconds(1));
        const float before = *server.HitPoints(room, gunner);
        const size_t syncs = second.Count(kHPSync);
        first.Shoot(gunner, DefenseTypeEnum::DefShooterBody, 1, isCritical);
        for (int pump = 0; pump < 200 && second.Count(kHPSync) == syncs; ++pump) {
            first.Pump();
            second.Pump();
        }
        return before - *server.HitPoints(room, gunner);
    };
    const float plain = lossOf(false);
    ASSERT_GT(plain, 0);
    EXPECT_FLOAT_EQ(lossOf(true), plain) << "no round of the gun's own is critical";
    EXPECT_EQ(server.RefusedIn(room)->criticals, 1);
    EXPECT_EQ(server.RefusedIn(room)->Total(), 1) << "the shot itself counts";

    first.EndSkill(first.MyUnits().car_id, 0, kCriticalRounds);
    for (int pump = 0; pump < 40; ++pump)
        sandbox.Poll(), first.Pump(), second.Pump();
    EXPECT_EQ(server.RefusedIn(room)->skills, 1) << "the gunner's skill, claimed by the car";
    EXPECT_FLOAT_EQ(lossOf(true), plain);

    first.EndSkill(first.MyUnits().shooter_id, 0, kCriticalRounds);
    first.WaitFor(BT2C::Common::ReEndSkill, [&] { second.Pump(); });
    EXPECT_NEAR(lossOf(true), plain * kCriticalMultiplier, 0.01f);
    EXPECT_EQ(server.RefusedIn(room)->criticals, 2);
}

TEST_F(BattleStandIn, HitPointsSetForATestAreToldToTheRoomAndAGunnerAtZeroIsDead)
{
    PeerDuel duel(sandbox);
    auto& [first, second, server, room, rival] = duel;

    ASSERT_TRUE(server.SetHitPoints(room, rival.car_id, 30));
    second.WaitFor(kHPSync, [&] { first.Pump(); });
    const HPInfoUnit& car = second.hitPoints.at(0).hpinfo_unit_list.at(0);
    EXPECT_EQ(car.unit_info.unit_id, rival.car_id);
    EXPECT_EQ(car.damage_type_list.at(0).hp, 30);
    EXPECT_EQ(*server.HitPoints(room, rival.car_id), 30);

    // Beyond the maximum it is full; a critical head record carries its kinds.
    const float full = *server.HitPoints(room, rival.shooter_id);
    ASSERT_TRUE(server.SetHitPoints(room, rival.shooter_id, full + 50));
    EXPECT_EQ(*server.HitPoints(room, rival.shooter_id), full);
    ASSERT_TRUE(server.SetHitPoints(
        room, rival.shooter_id, 1,
        {.attack_type = AttackTypeEnum::AtkCritical, .defense_type = DefenseTypeEnum::DefShooterHead}));
    for (int pump = 0; pump < 1000 && first.hitPoints.size() < 3; ++pump) {
        first.Pump();
        second.Pump();
    }
    const DamageTypeUnit& head = first.hitPoints.back().hpinfo_unit_list.at(0).damage_type_list.at(0);
    EXPECT_EQ(head.attack_type, AttackTypeEnum::AtkCritical);
    EXPECT_EQ(head.defense_type, DefenseTypeEnum::DefShooterHead);

    ASSERT_TRUE(server.SetHitPoints(room, rival.shooter_id, 0));
    first.WaitFor(kPlayerDead, [&] { second.Pump(); });
    EXPECT_FALSE(server.SetHitPoints(room, rival.shooter_id, 10)) << "the dead stay dead";
    EXPECT_FALSE(server.SetHitPoints(room, 9999, 10));
    EXPECT_FALSE(server.SetHitPoints("no such room", rival.car_id, 10));
}

TEST_F(BattleStandIn, AGunnerLeftUnhitGetsHitPointsBackUpToItsShareAndACarNone)
{
    // Of the sample tables: the starting shooter regenerates up to 60% of its hit points, from 3 s after a hit.
    constexpr float kShare = 0.6f;
    PeerDuel duel(sandbox);
    BattlePeer& first = duel.first;
    BattlePeer& second = duel.second;
    sandbox::BattleServer& server = duel.server;
    const std::string& room = duel.room;
    const ZantoPacket::UnitIDInfo& rival = duel.rival;
    const float full = *server.HitPoints(room, rival.shooter_id);
    const float carFull = *server.HitPoints(room, rival.car_id);
    const auto wait = [&](double seconds) {
        for (double waited = 0; waited < seconds; waited += 0.25) {
            sandbox.clock.Advance(engine::TimeSpan::FromSeconds(0.25));
            sandbox.Poll();
            first.Pump();
            second.Pump();
        }
    };
    const auto gunner = [&] { return *server.HitPoints(room, rival.shooter_id); };

    ASSERT_TRUE(server.SetHitPoints(room, rival.shooter_id, full * 0.2f));
    ASSERT_TRUE(server.SetHitPoints(room, rival.car_id, carFull * 0.2f));
    wait(2.5);
    EXPECT_EQ(gunner(), full * 0.2f) << "nothing comes back before the start time";
    wait(1.5);
    const float coming = gunner();
    EXPECT_GT(coming, full * 0.2f);
    EXPECT_LT(coming, full * kShare);
    // Another hit holds it back for as long again.
    ASSERT_TRUE(server.SetHitPoints(room, rival.shooter_id, coming - 10));
    wait(2.5);
    EXPECT_EQ(gunner(), coming - 10);
    wait(60);
    EXPECT_FLOAT_EQ(gunner(), full * kShare);
    EXPECT_EQ(*server.HitPoints(room, rival.car_id), carFull * 0.2f);
    // The room was told, with how far the gauge may still fill.
    const DamageTypeUnit& told = second.hitPoints.back().hpinfo_unit_list.at(0).damage_type_list.at(0);
    EXPECT_FLOAT_EQ(told.hp, full * kShare);
    EXPECT_FLOAT_EQ(told.hp_regen_max, full * kShare);

    // Above its share a gunner keeps what it has; at none it stays down.
    ASSERT_TRUE(server.SetHitPoints(room, rival.shooter_id, full * 0.9f));
    wait(10);
    EXPECT_EQ(gunner(), full * 0.9f);
    ASSERT_TRUE(server.SetHitPoints(room, rival.shooter_id, 0));
    wait(10);
    EXPECT_EQ(gunner(), 0);
}

TEST_F(BattleStandIn, CoverIsRelayedToTheOtherClientsOfTheRoomOnly)
{
    constexpr int kRelayHideStart = BT2C::Common::RelayHideStart;
    constexpr int kRelayHideEnd = BT2C::Common::RelayHideEnd;
    constexpr int kRelayStand = BT2C::Common::RelayStand;
    BattlePeer first(sandbox, "First");
    BattlePeer second(sandbox, "Second");
    MeetAndStart(sandbox, first, second);
    const ZantoPacket::UnitIDInfo mine = first.MyUnits();
    first.Stand(mine.shooter_id);
    first.HideStart(mine.shooter_id);
    first.HideEnd(mine.driver_id);
    for (const int id : {kRelayStand, kRelayHideStart, kRelayHideEnd})
        second.WaitFor(id, [&] { first.Pump(); });
    EXPECT_FALSE(first.Heard(kRelayStand) || first.Heard(kRelayHideStart) || first.Heard(kRelayHideEnd));
    // A player speaks only for its own units.
    second.Stand(mine.shooter_id);
    second.Stand(second.MyUnits().shooter_id);
    first.WaitFor(kRelayStand, [&] { second.Pump(); });
    EXPECT_EQ(first.Count(kRelayStand), 1) << "only the second, about the second's own gunner";
}

TEST_F(BattleStandIn, AMessageForAnotherPlayerOrFromOutsideTheRoomIsDropped)
{
    BattlePeer first(sandbox, "First");
    BattlePeer second(sandbox, "Second");
    MeetAndStart(sandbox, first, second);

    // A shot that claims to be the other player's, at its own shooter.
    const UnitIDInfo mine = first.MyUnits();
    first.player = second.player;
    first.Shoot(mine.shooter_id, DefenseTypeEnum::DefShooterHead);
    first.player = 1;
    for (int pump = 0; pump < 50; ++pump) {
        sandbox.Poll();
        first.Pump();
        second.Pump();
    }
    EXPECT_FALSE(first.Heard(kHPSync));
    EXPECT_FALSE(second.Heard(kRelayShoot));

    // A message about a unit that names none is dropped as one about another's unit.
    first.ReloadEnd(0, 5);
    first.Swap(0, int32_t(SecondGunRow(first)));
    first.HideStart(0);
    for (int pump = 0; pump < 50; ++pump) {
        sandbox.Poll();
        first.Pump();
        second.Pump();
    }
    EXPECT_FALSE(second.Heard(BT2C::Common::RelayReloadEnd));
    EXPECT_FALSE(second.Heard(kRelayGunSwap));
    EXPECT_FALSE(second.Heard(BT2C::Common::RelayHideStart));
    EXPECT_THAT(sandbox.Find<sandbox::BattleServer>().LiveRooms(), SizeIs(1));
}

TEST_F(BattleStandIn, APelletAtAPartItsTargetHasNotOrAtNoNumberIsNeitherTakenNorShown)
{
    PeerDuel duel(sandbox);
    auto& [first, second, server, room, rival] = duel;
    const float car = *server.HitPoints(room, rival.car_id);
    const float gunner = *server.HitPoints(room, rival.shooter_id);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each a shot of its own, heard an interval after the last.
    const auto fire = [&](const std::vector<BattlePeer::Shot>& shots) {
        sandbox.clock.Advance(engine::TimeSpan::FromSeconds(1.5));
        first.Fire(shots);
        for (int pump = 0; pump < 50; ++pump)
            sandbox.Poll(), first.Pump();
    };
    fire({{.unit = rival.car_id, .part = DefenseTypeEnum::DefShooterHead}});
    fire({{.unit = rival.shooter_id, .part = DefenseTypeEnum::DefCarEngine}});
    fire({{.unit = rival.shooter_id, .part = DefenseTypeEnum::DefShooterBody, .x = nan}});
    fire({{.unit = rival.shooter_id,
           .part = DefenseTypeEnum::DefShooterBody,
           .y = std::numeric_limits<float>::infinity()}});
    // An honest shot after them lands, and is the only one that the rival is shown.
    fire({{.unit = rival.car_id, .part = DefenseTypeEnum::DefCarEngine}});
    second.WaitFor(kRelayShoot, [&] { first.Pump(); });

    EXPECT_LT(*server.HitPoints(room, rival.car_id), car);
    EXPECT_EQ(*server.HitPoints(room, rival.shooter_id), gunner);
    EXPECT_EQ(second.Count(kRelayShoot), 1);
    EXPECT_EQ(second.Count(kHPSync), 1);
    EXPECT_EQ(server.RefusedIn(room)->parts, 4);
    EXPECT_EQ(server.RefusedIn(room)->Total(), 4);
}

TEST_F(BattleStandIn, AFallenGunnersCrewFiresNoMoreOnceNoShotCanHaveLeftBeforeTheFall)
{
    PeerDuel duel(sandbox);
    auto& [first, second, server, room, rival] = duel;
    server.fallShownFor = engine::TimeSpan::FromSeconds(30);
    const UnitIDInfo mine = first.MyUnits();
    const float car = *server.HitPoints(room, mine.car_id);
    const auto fire = [&](engine::TimeSpan after) {
        sandbox.clock.Advance(after);
        second.Fire({{.unit = mine.car_id, .part = DefenseTypeEnum::DefCarEngine}});
        for (int pump = 0; pump < 50; ++pump)
            sandbox.Poll(), second.Pump(), first.Pump();
    };
    ASSERT_TRUE(server.SetHitPoints(room, rival.shooter_id, 0));
    first.WaitFor(kPlayerDead, [&] { second.Pump(); });
    // A shot that left as the gunner fell is heard a moment later, and lands.
    fire(engine::TimeSpan::FromSeconds(0.1));
    const float afterInFlight = *server.HitPoints(room, mine.car_id);
    EXPECT_LT(afterInFlight, car);
    // Those heard seconds on left from a body that was down.
    fire(engine::TimeSpan::FromSeconds(5));
    second.Fire({{.unit = mine.car_id, .part = DefenseTypeEnum::DefCarEngine}});
    for (int pump = 0; pump < 50; ++pump)
        sandbox.Poll(), second.Pump(), first.Pump();
    EXPECT_EQ(*server.HitPoints(room, mine.car_id), afterInFlight);
    EXPECT_EQ(first.Count(kRelayShoot), 1);
    EXPECT_EQ(server.RefusedIn(room)->fallen, 2);
    EXPECT_EQ(server.RefusedIn(room)->Total(), 2);
}

TEST_F(BattleStandIn, AReloadThatEndsSoonerAfterTheLastShotThanTheGunCanReloadRefillsNothing)
{
    // Of the sample tables: a new player's pistol holds twelve rounds and reloads in 42 frames, a tenth less with its
    // own Quick Hands: 1.26 seconds, the magazine going in near their end.
    constexpr int32_t kMagazine = 12;
    constexpr int kRelayReloadEnd = BT2C::Common::RelayReloadEnd;
    PeerDuel duel(sandbox);
    auto& [first, second, server, room, rival] = duel;
    const int32_t gunner = first.MyUnits().shooter_id;
    const auto settle = [&] {
        for (int pump = 0; pump < 50; ++pump)
            sandbox.Poll(), first.Pump(), second.Pump();
    };
    const auto shoot = [&] {
        sandbox.clock.Advance(engine::TimeSpan::FromSeconds(0.5));
        first.Fire({{.unit = rival.car_id, .part = DefenseTypeEnum::DefCarBody}});
        settle();
    };
    for (int shot = 0; shot < kMagazine; ++shot)
        shoot();
    const float emptied = *server.HitPoints(room, rival.car_id);
    // Refilled at once, the magazine would fire on.
    first.ReloadEnd(gunner, kMagazine);
    shoot();
    EXPECT_EQ(*server.HitPoints(room, rival.car_id), emptied);
    EXPECT_EQ(server.RefusedIn(room)->reloads, 1);
    EXPECT_EQ(server.RefusedIn(room)->empty, 1);
    EXPECT_FALSE(second.Heard(kRelayReloadEnd));
    // Once a reload could have ended, it is taken and told.
    sandbox.clock.Advance(engine::TimeSpan::FromSeconds(1.26 - 0.5));
    first.ReloadEnd(gunner, kMagazine);
    shoot();
    EXPECT_LT(*server.HitPoints(room, rival.car_id), emptied);
    EXPECT_EQ(second.Count(kRelayReloadEnd), 1);
    EXPECT_EQ(server.RefusedIn(room)->Total(), 2);
}

TEST_F(BattleStandIn, ASwapToAGunThatTheUnitDoesNotHoldIsNotToldToTheOthers)
{
    PeerDuel duel(sandbox);
    auto& [first, second, server, room, rival] = duel;
    const int32_t gunner = first.MyUnits().shooter_id;
    constexpr int32_t kNoSuchGun = 987'654;
    first.Swap(gunner, kNoSuchGun);
    // A car holds no gun.
    first.Swap(first.MyUnits().car_id, int32_t(SecondGunRow(first)));
    first.Swap(gunner, int32_t(SecondGunRow(first)));
    second.WaitFor(kRelayGunSwap, [&] { first.Pump(); });
    EXPECT_EQ(second.Count(kRelayGunSwap), 1);
    EXPECT_EQ(server.RefusedIn(room)->swaps, 2);
}

// A client says that it swaps as the swap's animation starts, and the gun that it takes up is ready, to fire or to be
// put away, near the animation's end. A cheat could otherwise swap back and forth to fire both guns at once.
TEST_F(BattleStandIn, AGunTakenUpNeitherFiresNorIsPutAwayBeforeTheSwapCouldHaveMadeItReady)
{
    // Of the sample tables: a new player's second gun, a machine gun, takes 0.5 s to take up and fires ten rounds a
    // second, some more with its player's Rally: it is ready at 0.49 s, less the 0.3 s or so allowed a shot of it.
    PeerDuel duel(sandbox);
    auto& [first, second, server, room, rival] = duel;
    const int32_t gunner = first.MyUnits().shooter_id;
    const int32_t mainGun = int32_t(GunRow(first, 0));
    const float car = *server.HitPoints(room, rival.car_id);
    const auto settle = [&] {
        for (int pump = 0; pump < 50; ++pump)
            sandbox.Poll(), first.Pump(), second.Pump();
    };
    first.Swap(gunner, int32_t(SecondGunRow(first)));
    settle();
    sandbox.clock.Advance(engine::TimeSpan::FromSeconds(0.1));
    first.Fire({{.unit = rival.car_id, .part = DefenseTypeEnum::DefCarBody}});
    first.Swap(gunner, mainGun);
    settle();
    EXPECT_EQ(*server.HitPoints(room, rival.car_id), car);
    EXPECT_EQ(second.Count(kRelayGunSwap), 1);
    EXPECT_EQ(server.RefusedIn(room)->early, 1);
    EXPECT_EQ(server.RefusedIn(room)->swaps, 1);
    // Later in the swap, the gun fires, and is put away.
    sandbox.clock.Advance(engine::TimeSpan::FromSeconds(0.2));
    first.Fire({{.unit = rival.car_id, .part = DefenseTypeEnum::DefCarBody}});
    first.Swap(gunner, mainGun);
    second.WaitFor(kRelayShoot, [&] { first.Pump(); });
    settle();
    EXPECT_LT(*server.HitPoints(room, rival.car_id), car);
    EXPECT_EQ(second.Count(kRelayGunSwap), 2);
    EXPECT_EQ(server.RefusedIn(room)->Total(), 2);
}

TEST_F(BattleStandIn, ACallBetweenClientsGoesOnOnlyForThePlayerAndUnitItsSenderActsFor)
{
    constexpr int kAim = C2C::Common::RelayAimDirection;
    constexpr int kZoom = C2C::Common::RelayZoomInfo;
    constexpr int kReload = C2C::Common::RelayReload;
    constexpr int kSkillStart = C2C::Common::RelaySkillStart;
    constexpr int kSkillStep = C2C::Common::RelaySkillRelayInfo;
    constexpr int kEmote = C2C::Common::RelayEmoji;
    PeerDuel duel(sandbox);
    auto& [first, second, server, room, rival] = duel;
    const UnitIDInfo mine = first.MyUnits();
    constexpr int32_t kSkill = 1;

    // For the rival's units, in the rival's name.
    const int32_t own = first.player;
    first.player = second.player;
    first.Aim(rival.shooter_id, 0.5f, 0.5f);
    first.Zoom(rival.shooter_id, true);
    first.Reload(rival.shooter_id);
    first.StartSkill(rival.shooter_id, 0, kSkill);
    first.RelaySkill(rival.shooter_id, 0, kSkill, {});
    first.player = own;
    // In its own name, for a unit of the rival's; and an aim at no point.
    first.Zoom(rival.shooter_id, true);
    first.StartSkill(rival.car_id, 0, kSkill);
    first.Emote(1, second.player);
    first.Aim(mine.shooter_id, std::numeric_limits<float>::quiet_NaN(), 0);
    // Then each as an honest client sends it, the emote last.
    first.Aim(mine.shooter_id, 0.5f, 0.5f);
    first.Zoom(mine.shooter_id, true);
    first.Reload(mine.shooter_id);
    first.StartSkill(mine.shooter_id, 0, kSkill);
    first.RelaySkill(mine.shooter_id, 0, kSkill, {});
    first.Emote(1);
    second.WaitFor(kEmote, [&] { first.Pump(); });

    for (const int id : {kAim, kZoom, kReload, kSkillStart, kSkillStep, kEmote})
        EXPECT_EQ(second.Count(id), 1) << id;
    EXPECT_EQ(server.RefusedIn(room)->relays, 9);
    // A battle object names no player, and goes on.
    first.RelayBattleData({.battle_data_type = 1});
    second.WaitFor(C2C::Common::RelayBattleData, [&] { first.Pump(); });
}

TEST_F(BattleStandIn, AStartedEffectReachesEveryoneAndOneWithATimeOutIsEndedWhenItsTimeIsUp)
{
    BattlePeer first(sandbox, "First");
    BattlePeer second(sandbox, "Second");
    MeetAndStart(sandbox, first, second);
    const int32_t shooter = first.MyUnits().shooter_id;
    auto& server = sandbox.Find<sandbox::BattleServer>();
    const std::string room = first.match->room;

    first.StartStatusEffect(shooter, 0, kQuickHands);
    // An active skill's effect comes with the report of its use, not for the asking nor as the work of an effect that
    // does not lead on to it.
    first.StartStatusEffect(shooter, 0, kAdrenaline);
    first.EffectFire(kQuickHands, {{.unit_id = shooter, .statueEffectId = kAdrenaline}}, {});
    first.SkillFire(kRally, {{.player_id_ = first.player, .unit_id_ = shooter, .nSeid_ = kAdrenaline}});
    second.WaitFor(kEffectStarted, [&] { first.Pump(); });
    first.WaitFor(kEffectStarted, [&] { second.Pump(); });
    EXPECT_EQ(second.Count(kEffectStarted), 2);
    EXPECT_EQ(server.RefusedIn(room)->effects, 2);
    // Someone else's unit is not the sender's to ask for.
    second.StartStatusEffect(shooter, 0, kQuickHands);

    sandbox.clock.Advance(engine::TimeSpan::FromSeconds(7));
    for (int pump = 0; pump < 20; ++pump) {
        sandbox.Poll();
        first.Pump();
        second.Pump();
    }
    EXPECT_FALSE(first.Heard(kEffectEnded));
    EXPECT_EQ(first.Count(kEffectStarted), 2);
    sandbox.clock.Advance(engine::TimeSpan::FromSeconds(2));
    second.WaitFor(kEffectEnded, [&] { first.Pump(); });
    first.WaitFor(kEffectEnded, [&] { second.Pump(); });
    EXPECT_EQ(second.Count(kEffectEnded), 1);
    // The passive lasts.
    sandbox.clock.Advance(engine::TimeSpan::FromSeconds(60));
    for (int pump = 0; pump < 20; ++pump) {
        sandbox.Poll();
        first.Pump();
        second.Pump();
    }
    EXPECT_EQ(second.Count(kEffectEnded), 1);
}

TEST_F(BattleStandIn, ASearcherLeftAloneIsSentForAnAIOnlyAfterThePairingWait)
{
    BattlePeer alone(sandbox, "Alone");
    alone.EnterMatchServer();
    alone.Search(BattleType::PVP_User);
    alone.WaitForMatchmaker(kRegistered);
    for (int pump = 0; pump < 50; ++pump)
        sandbox.Poll(), alone.Pump();
    EXPECT_FALSE(alone.match);

    sandbox.clock.Advance(sandbox.Find<sandbox::MatchServer>().pairingWait);
    const BattlePeer::Match reply = alone.WaitForMatch();
    EXPECT_EQ(reply.code, 400);
    EXPECT_EQ(reply.room, "");
    EXPECT_FALSE(sandbox.Find<sandbox::MatchServer>().IsSearching(alone.account));
}

TEST_F(BattleStandIn, TheBotsRoomIsMatchedJoinedAndAnsweredOnceItEnds)
{
    BattlePeer player(sandbox, "Player");
    const auto bot = player.Ask(WASAPI::GET_AI_BOT_INFO);
    const std::string room(bot.at("ai_room_id").as_string());
    const auto botAccount = bot.at("battle_account").at("account_idx").to_number<uint64_t>();

    player.EnterMatchServer();
    player.Search(BattleType::PVP_AI);
    const BattlePeer::Match match = player.WaitForMatch();
    EXPECT_EQ(match.code, 200);
    EXPECT_EQ(match.room, room);
    EXPECT_EQ(match.vs, botAccount);

    player.Ask(WASAPI::START_PVP, {{"ai_battle", 2}});
    player.Join(match, GameMode::PVP_AI);
    player.WaitFor(kStartLoading);
    ASSERT_THAT(player.spawns.spawns_, SizeIs(2));
    EXPECT_EQ(player.spawns.spawns_[1].spawn_type, SpawnTypeEnum::User_ai);
    EXPECT_EQ(player.spawns.spawns_[1].spawn_id, botAccount);
    EXPECT_EQ(player.roomHost, player.account);

    EXPECT_EQ(ErrorOf(AskAs(sandbox, player.account, WASAPI::END_PVP_AI, {{"ai_room_id", room}})), 1);
    sandbox.Find<sandbox::BattleServer>().EndRoom(room, 1);
    player.WaitFor(kBattleEnd);
    const auto first = player.Ask(WASAPI::END_PVP_AI, {{"ai_room_id", room}});
    EXPECT_EQ(first.at("battle_result").at("result"), 2);
    EXPECT_EQ(player.Ask(WASAPI::END_PVP_AI, {{"ai_room_id", room}}).at("battle_result"), first.at("battle_result"));
}

TEST_F(BattleStandIn, AJoinToARoomThatDoesNotExpectThePlayerIsCancelledAndAnUnopenedTypeRefused)
{
    BattlePeer player(sandbox, "Player");
    player.EnterMatchServer();
    player.Search(BattleType::NONE);
    player.WaitForMatchmaker(kMatchError);
    EXPECT_FALSE(player.HeardFromMatchmaker(kRegistered));

    player.Join({.room = "room-none", .port = sandbox.Find<sandbox::BattleServer>().Port()}, GameMode::PVP);
    player.WaitFor(kCancelBattle);
    EXPECT_THAT(player.heard.back(), testing::HasSubstr("1001"));
}

TEST_F(BattleStandIn, ARoomNotFilledInTimeIsCancelledAndARunawayLoses)
{
    BattlePeer first(sandbox, "First");
    BattlePeer second(sandbox, "Second");
    first.EnterMatchServer();
    second.EnterMatchServer();
    first.Search(BattleType::PVP_User);
    second.Search(BattleType::PVP_User);
    const BattlePeer::Match match = first.WaitForMatch();
    second.WaitForMatch();
    first.Join(match, GameMode::PVP);
    for (int pump = 0; pump < 20; ++pump)
        sandbox.Poll(), first.Pump();
    sandbox.clock.Advance(engine::TimeSpan::FromSeconds(31));
    first.WaitFor(kCancelBattle);
    EXPECT_THAT(first.heard.back(), testing::HasSubstr("2006"));

    BattlePeer third(sandbox, "Third");
    BattlePeer fourth(sandbox, "Fourth");
    MeetAndStart(sandbox, third, fourth);
    fourth.Exit();
    third.WaitFor(kBattleEnd, [&] { fourth.Pump(); });
    EXPECT_TRUE(third.Heard(kRunaway));
    EXPECT_EQ(third.ends.at(0).winner_team_id, 1);
    EXPECT_EQ(third.ends.at(0).EndState, BattleEndState::Disconnect);
}

TEST_F(BattleStandIn, APlayerAwayFromTheDuelForTooLongLosesAndStillHearsTheEnd)
{
    BattlePeer first(sandbox, "First");
    BattlePeer second(sandbox, "Second");
    MeetAndStart(sandbox, first, second);
    second.ToTheBackground(true);
    first.Pump(), second.Pump();
    sandbox.Poll();
    // Saying so again is no new start of its time away.
    sandbox.clock.Advance(engine::TimeSpan::FromSeconds(6));
    second.ToTheBackground(true);
    for (int pump = 0; pump < 20; ++pump)
        sandbox.Poll(), first.Pump(), second.Pump();
    EXPECT_FALSE(second.Heard(kBattleEnd));
    sandbox.clock.Advance(engine::TimeSpan::FromSeconds(5));
    second.WaitFor(kBattleEnd, [&] { first.Pump(); });
    first.WaitFor(kBattleEnd, [&] { second.Pump(); });
    EXPECT_EQ(second.ends.at(0).winner_team_id, 1);
    EXPECT_EQ(first.ends.at(0).loser_team_id, 2);
    EXPECT_EQ(second.ends.at(0).EndState, BattleEndState::Disconnect);
}

// A client's game stands still in the background: what it says to come from there, it never sent. A cheat could
// otherwise fight on while its time limit and its away time were held.
TEST_F(BattleStandIn, WhatAClientSaysWhileItIsInTheBackgroundIsNeitherTakenNorShown)
{
    PeerDuel duel(sandbox);
    auto& [first, second, server, room, rival] = duel;
    const int32_t gunner = first.MyUnits().shooter_id;
    const float car = *server.HitPoints(room, rival.car_id);
    const auto settle = [&] {
        for (int pump = 0; pump < 50; ++pump)
            sandbox.Poll(), first.Pump(), second.Pump();
    };
    first.ToTheBackground(true);
    sandbox.clock.Advance(engine::TimeSpan::FromSeconds(2));
    first.Fire({{.unit = rival.car_id, .part = DefenseTypeEnum::DefCarBody}});
    first.Swap(gunner, int32_t(SecondGunRow(first)));
    first.Aim(gunner, 0.5f, 0.5f);
    first.StartStatusEffect(gunner, 0, kQuickHands);
    settle();
    EXPECT_EQ(*server.HitPoints(room, rival.car_id), car);
    EXPECT_EQ(second.Count(kRelayShoot) + second.Count(kRelayGunSwap) + second.Count(C2C::Common::RelayAimDirection) +
                  second.Count(kEffectStarted),
              0);
    EXPECT_EQ(server.RefusedIn(room)->away, 4);
    // Back, it is heard again.
    first.ToTheBackground(false);
    first.Fire({{.unit = rival.car_id, .part = DefenseTypeEnum::DefCarBody}});
    second.WaitFor(kRelayShoot, [&] { first.Pump(); });
    EXPECT_LT(*server.HitPoints(room, rival.car_id), car);
    EXPECT_EQ(server.RefusedIn(room)->Total(), 4);
}

// A story battle's client tells the server when its clock runs out, which it starts after its own count-down and holds
// while it is in the background; one that never tells is ended when no honest client could still be counting, as the
// time-up would have ended it.
TEST_F(BattleStandIn, AStoryBattleWhoseClientNeverSaysItsTimeIsUpIsLostOnceNoClockCouldStillRun)
{
    constexpr int kPVEEnd = BT2C::Common::PVEEnd;
    auto& server = sandbox.Find<sandbox::BattleServer>();
    server.pveTimeLimitSeconds = 60;
    BattlePeer player(sandbox, "Player");
    const BattlePeer::Match match = player.StartStoryBattle();
    const auto wait = [&](double seconds) {
        for (int pump = 0; pump < 20; ++pump)
            sandbox.Poll(), player.Pump();
        sandbox.clock.Advance(engine::TimeSpan::FromSeconds(seconds));
        for (int pump = 0; pump < 20; ++pump)
            sandbox.Poll(), player.Pump();
    };
    // Eight seconds away hold its clock for as long.
    wait(10);
    player.ToTheBackground(true);
    wait(8);
    player.ToTheBackground(false);
    wait(60 - 18 + server.timeUpWait.TotalSeconds() + 7);
    EXPECT_FALSE(player.Heard(kPVEEnd)) << "its clock may still run";
    EXPECT_EQ(server.RefusedIn(match.room)->overtime, 0);
    wait(2);
    player.WaitFor(kPVEEnd);
    EXPECT_EQ(player.ends.at(0).winner_team_id, 2);
    EXPECT_EQ(player.ends.at(0).EndState, BattleEndState::Normal);
    EXPECT_EQ(server.RefusedIn(match.room)->overtime, 1);
    const auto ended =
        player.Ask(WASAPI::END_STORY_BATTLE,
                   {{"story_difficulty", 1}, {"story_chapter", 1}, {"story_spot", 1}, {"story_step", 1}});
    EXPECT_EQ(ended.at("battle_result").at("result"), 1) << "lost, as at its time-up";
}

// A sign-out ends the session and every real-time connection that came in with it: a duel then ends as a cut
// connection does. Signed in again, the player connects again and stays.
TEST_F(BattleStandIn, ASignOutCutsTheAccountsConnectionsAndASignInAfterItConnectsAgain)
{
    PeerDuel duel(sandbox);
    auto& [first, second, server, room, rival] = duel;
    FamilyPeer chatter(sandbox, "Chatter");
    chatter.Connect();
    auto& matchmaker = sandbox.Find<sandbox::MatchServer>();
    auto& chat = sandbox.Find<sandbox::ChatServer>();
    const auto settle = [&] {
        for (int pump = 0; pump < 40; ++pump)
            sandbox.Poll(), first.Pump(), second.Pump(), chatter.Pump();
    };
    settle();
    const size_t matched = matchmaker.server.Clients().size();
    const size_t chatting = chat.server.Clients().size();
    const size_t fighting = server.server.Clients().size();

    first.Ask(WASAPI::LOGOUT);
    chatter.Ask(WASAPI::LOGOUT);
    second.WaitFor(kBattleEnd, [&] {
        first.Pump();
        chatter.Pump();
    });
    EXPECT_EQ(second.ends.at(0).winner_team_id, 2);
    EXPECT_EQ(second.ends.at(0).EndState, BattleEndState::Disconnect);
    settle();
    EXPECT_EQ(matchmaker.server.Clients().size(), matched - 1);
    EXPECT_EQ(chat.server.Clients().size(), chatting - 1);
    EXPECT_EQ(server.server.Clients().size(), fighting - 1);

    // A peer's next call signs it in again, as a login would.
    first.EnterMatchServer();
    chatter.Connect();
    settle();
    EXPECT_EQ(matchmaker.server.Clients().size(), matched);
    EXPECT_EQ(chat.server.Clients().size(), chatting);
    first.Search(BattleType::PVE_TableBattle);
    EXPECT_EQ(first.WaitForMatch().code, 200);
}

} // namespace

TEST_F(BattleStandIn, ATableBattleIsFoughtOnTheMapItsCallChoseAndAStartOrEndNeedsItsOwnBattle)
{
    BattlePeer player(sandbox, "Player");
    const auto info = player.Ask(WASAPI::GET_TABLE_BATTLE_MATCH_SERVER_INFO);
    const auto map = info.at("map_id").to_number<uint32_t>();
    EXPECT_EQ(info.at("port").as_string(), std::to_string(sandbox.Find<sandbox::MatchServer>().Port()));

    // Nothing was matched yet, so there is no story battle to start.
    EXPECT_NE(ErrorOf(AskAs(sandbox, player.account, WASAPI::START_STORY_BATTLE,
                            {{"story_difficulty", 1}, {"story_chapter", 1}, {"story_spot", 1}, {"story_step", 1}})),
              0);

    player.EnterMatchServer();
    player.Search(BattleType::PVE_TableBattle);
    const BattlePeer::Match match = player.WaitForMatch();
    ASSERT_EQ(match.code, 200);
    const std::vector<sandbox::BattleRoom> rooms = RoomsOf(sandbox);
    const auto room = std::ranges::find(rooms, match.room, &sandbox::BattleRoom::id);
    ASSERT_NE(room, rooms.end());
    EXPECT_EQ(room->map, map);

    // A sponsor challenge is started only by its number.
    EXPECT_NE(ErrorOf(AskAs(sandbox, player.account, WASAPI::START_SPONSOR, {{"sponsor_idx", 0}})), 0);
}

TEST_F(BattleStandIn, TheTutorialsTableBattlesAreFoughtInTurnOnTheTableMaps)
{
    constexpr uint32_t kFirstBattle = 1;
    const auto mapAsked = [&](uint32_t firstBattleStatus) {
        BattlePeer player(sandbox, "Player" + std::to_string(firstBattleStatus));
        sandbox.Transact([&](sandbox::World& world) {
            sandbox::Obtain(world.Load(player.account).tutorials, kFirstBattle).status = firstBattleStatus;
        });
        return player.Ask(WASAPI::GET_TABLE_BATTLE_MATCH_SERVER_INFO).at("map_id").to_number<uint32_t>();
    };
    EXPECT_EQ(mapAsked(sandbox::Tutorial::kPlaying), 301u);
    EXPECT_EQ(mapAsked(sandbox::Tutorial::kCleared), 302u) << "the second battle's, once the first is cleared";
}

TEST_F(BattleStandIn, AChallengerMayWithdrawATakenUpChallengeOnlyUntilItIsFought)
{
    FamilyPeer owner(sandbox, "Owner");
    FamilyPeer taker(sandbox, "Taker");
    taker.Join(owner.Found("Night Owls"));
    const auto challenge = [&] {
        const auto posted = owner.Ask(WASAPI::FAMILY_BATTLE_REQUEST, {{"request_msg", "Now."}});
        const uint64_t row = posted.at("family_chat").at("family_chat_idx").to_number<uint64_t>();
        taker.Ask(WASAPI::FAMILY_BATTLE_ACCEPT, {{"family_chat_idx", row}});
        return row;
    };

    // The owner's match failed after the challenge was taken up.
    const uint64_t unfought = challenge();
    EXPECT_EQ(
        ErrorOf(AskAs(sandbox, taker.account, WASAPI::FAMILY_BATTLE_REQUEST_CANCLE, {{"family_chat_idx", unfought}})),
        1)
        << "only the challenger may";
    EXPECT_NO_THROW(owner.Ask(WASAPI::FAMILY_BATTLE_REQUEST_CANCLE, {{"family_chat_idx", unfought}}));

    const uint64_t fought = challenge();
    sandbox.Transact([&](sandbox::World& world) { sandbox::EndFriendlyBattle(world, fought, true); });
    EXPECT_NE(
        ErrorOf(AskAs(sandbox, owner.account, WASAPI::FAMILY_BATTLE_REQUEST_CANCLE, {{"family_chat_idx", fought}})), 0);
}

TEST_F(BattleStandIn, ASponsorsChallengeIsFoughtWithTheGunsItIssuesNotThoseTheAccountHasEquipped)
{
    // In the samples Fridays are days of any guns, on which the player fills the challenge's three places.
    constexpr int kFriday = 5;
    constexpr uint32_t kLongshore = 401;
    engine::DateTime day = sandbox.clock.Now().Date().AddDays(1).AddHours(12);
    while (day.DayOfWeek() != kFriday)
        day = day.AddDays(1);
    sandbox.clock.Set(day);

    BattlePeer player(sandbox, "Player");
    std::vector<uint32_t> equipped;
    sandbox.Transact([&](sandbox::World& world) {
        sandbox::Account& me = world.Load(player.account);
        me.guns.push_back({.id = kLongshore, .level = 1, .cards = 1});
        equipped = me.equippedGuns;
    });
    ASSERT_EQ(equipped.size(), 3u);
    ASSERT_NE(equipped.at(0), kLongshore);
    const uint32_t idx = player.Ask(WASAPI::GET_SPONSOR)
                             .at("sponsor")
                             .as_array()
                             .at(0)
                             .as_object()
                             .at("sponsor_idx")
                             .to_number<uint32_t>();
    // The issued main gun is one the account owns but has not equipped; the others are the equipped second and
    // driver's guns.
    const std::vector<uint32_t> issued{kLongshore, equipped.at(1), equipped.at(2)};
    for (uint32_t slot = 1; slot <= issued.size(); ++slot)
        player.Ask(WASAPI::SET_SPONSOR_GUN,
                   {{"sponsor_idx", idx}, {"gun_slot_number", slot}, {"gun_master_id", issued.at(slot - 1)}});

    player.EnterMatchServer();
    player.Search(BattleType::PVE_Sponsor);
    const BattlePeer::Match match = player.WaitForMatch();
    ASSERT_EQ(match.code, 200);
    player.Ask(WASAPI::START_SPONSOR, {{"sponsor_idx", idx}});
    player.Join(match, ZantoPacket::GameMode::PVE_SPONSOR);
    player.WaitFor(kStartLoading);
    player.SendLoading(100);
    player.WaitFor(kAllLoaded);
    player.Ready();
    player.WaitFor(kBattleStart);

    // A client names the gun that it takes up by the gun's master row: the issued gun is in the gunner's hands, the
    // equipped main gun that the challenge left out is not.
    const auto rowOf = [&](uint32_t gun) {
        int32_t row = 0;
        sandbox.Transact([&](sandbox::World& world) {
            row = int32_t(world.tables["gun_client"].Get({{"GunID", gun}, {"Level", 1}}).Number("ID"));
        });
        return row;
    };
    auto& server = sandbox.Find<sandbox::BattleServer>();
    const int32_t gunner = player.MyUnits().shooter_id;
    const auto swapTo = [&](uint32_t gun) {
        player.Swap(gunner, rowOf(gun));
        for (int pump = 0; pump < 50; ++pump) {
            sandbox.Poll();
            player.Pump();
        }
        return server.RefusedIn(match.room)->swaps;
    };
    EXPECT_EQ(swapTo(kLongshore), 0) << "the issued gun";
    EXPECT_EQ(swapTo(equipped.at(0)), 1) << "the equipped main gun that the challenge left out";
}
