#include "net/protocol/battle_protocol.h"
#include "net/protocol/peer_protocol.h"
#include "sandbox/battle/battle_server.h"
#include "sandbox/world.h"
#include "support/battle_peer.h"
#include "support/peer_duel.h"
#include "support/recording_host.h"
#include "support/with_sandbox.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <random>

// What a hostile client can send the battle server: the calls of an honest duel cut, stretched and overwritten, and
// calls that no honest client makes. None may break the server, reach the other client unchecked, or cost the server
// more than its bounds allow.

namespace {

using namespace ZantoPacket;
using engine::net::Bytes;

/// Of the sample tables: a gun's passive, which lasts, and the boost of a new player's Rally.
constexpr int32_t kQuickHands = 1011;
constexpr int32_t kAdrenaline = 4011;
constexpr int32_t kRally = 2;

class HostileTraffic : public WithSandbox {
protected:
    void Settle(PeerDuel& duel, int pumps = 3) { Settle(duel.first, duel.second, pumps); }
    void Settle(BattlePeer& first, BattlePeer& second, int pumps = 1)
    {
        for (int pump = 0; pump < pumps; ++pump) {
            sandbox.Poll();
            first.Pump();
            second.Pump();
        }
    }

    /// The calls that the first player of the duel makes as an honest client would, recorded as they went out: shots,
    /// a reload, a swap and back, cover, an effect and its work, a skill, and the calls to the other client.
    std::vector<BattlePeer::Said> RecordHonestCalls(PeerDuel& duel)
    {
        BattlePeer& me = duel.first;
        const UnitIDInfo mine = me.MyUnits();
        const UnitIDInfo& rival = duel.rival;
        me.keepsWhatItSays = true;
        me.Fire({{.unit = rival.car_id, .part = DefenseTypeEnum::DefCarBody}});
        me.Fire(
            {{.unit = rival.shooter_id, .part = DefenseTypeEnum::DefShooterHead, .x = 0.3f, .y = 0.6f}, {.unit = 0}});
        me.Reload(mine.shooter_id);
        me.ReloadEnd(mine.shooter_id, 12);
        me.HideStart(mine.shooter_id);
        me.HideEnd(mine.shooter_id);
        me.Stand(mine.shooter_id);
        me.StartStatusEffect(mine.shooter_id, 0, kQuickHands);
        me.EffectFire(kQuickHands,
                      {{.player_id = me.player, .unit_id = mine.shooter_id, .statueEffectId = kQuickHands}},
                      {{.player_id = me.player, .unit_id = mine.shooter_id, .statueEffectId = kQuickHands}});
        me.StartSkill(mine.shooter_id, 0, kRally);
        me.SkillFire(
            kRally,
            {{.player_id_ = me.player, .unit_id_ = mine.shooter_id, .nSeid_ = kAdrenaline},
             {.player_id_ = duel.second.player, .unit_id_ = rival.shooter_id, .nDamageId_ = 1, .fDamage_Percent_ = 1}});
        me.RelaySkill(mine.shooter_id, 0, kRally,
                      {.datatype = 1, .SkillRelayData_list_ = {{"target", "23"}, {"point", "0.5,0.25"}}});
        me.EndSkill(mine.shooter_id, 0, kRally);
        me.Aim(mine.shooter_id, 0.5f, 0.5f);
        me.Zoom(mine.shooter_id, true);
        me.Emote(2);
        me.RelayBattleData({.battle_data_type = 3, .dummy_data = {1, 2, 3, 4, 5, 6, 7, 8}});
        me.SendLoading(100);
        me.Ready();
        me.AskForSpawn(2, 1);
        me.CheckRoundTrip();
        me.keepsWhatItSays = false;
        Settle(duel, 10);
        return std::exchange(me.said, {});
    }

    /// The row of the second gun that the peer's player has equipped: what a client names that gun by.
    int32_t SecondGunRow(const BattlePeer& peer)
    {
        int32_t row = 0;
        sandbox.Transact([&](sandbox::World& world) {
            const sandbox::Account& me = world.Load(peer.account);
            const sandbox::Gun* gun = sandbox::Find(me.guns, me.equippedGuns.at(1));
            row = int32_t(world.tables["gun_client"].Get({{"GunID", gun->id}, {"Level", gun->level}}).Number("ID"));
        });
        return row;
    }

    static uint16_t IdOf(const Bytes& call)
    {
        uint16_t id = 0;
        std::memcpy(&id, call.data(), std::min(call.size(), sizeof id));
        return id;
    }
};

/// The values that a field at its limits takes: counts and ids at the ends of their range, and floats that are no
/// numbers or are out of every range.
const std::array<uint32_t, 10> kEdges{0,
                                      0xFFFF'FFFF,
                                      0x8000'0000,
                                      0x7FFF'FFFF,
                                      0x0010'0000,
                                      std::bit_cast<uint32_t>(std::numeric_limits<float>::quiet_NaN()),
                                      std::bit_cast<uint32_t>(std::numeric_limits<float>::infinity()),
                                      std::bit_cast<uint32_t>(-std::numeric_limits<float>::infinity()),
                                      std::bit_cast<uint32_t>(std::numeric_limits<float>::max()),
                                      std::bit_cast<uint32_t>(-1.0f)};

/// One honest call, spoiled in one of the ways that a hostile client may.
Bytes Spoil(Bytes call, std::mt19937& random, const std::vector<uint16_t>& ids)
{
    const auto pick = [&](size_t below) { return below == 0 ? 0 : size_t(random() % below); };
    switch (random() % 6) {
    case 0: // a bit flipped
        if (!call.empty())
            call[pick(call.size())] ^= uint8_t(1u << (random() % 8));
        break;
    case 1: // a field at its limits, anywhere after the id
        if (call.size() >= 6) {
            const uint32_t edge = kEdges[pick(kEdges.size())];
            std::memcpy(call.data() + 2 + pick(call.size() - 5), &edge, sizeof edge);
        }
        break;
    case 2: // cut short
        call.resize(pick(call.size()));
        break;
    case 3: // more after it
        for (size_t extra = 1 + pick(64); extra > 0; --extra)
            call.push_back(uint8_t(random()));
        break;
    case 4: // the arguments of one call under the id of another
        if (call.size() >= 2) {
            const uint16_t id = ids[pick(ids.size())];
            std::memcpy(call.data(), &id, sizeof id);
        }
        break;
    default: // a run of it again, in the middle
        if (call.size() > 2) {
            const size_t from = 2 + pick(call.size() - 2);
            const size_t length = 1 + pick(call.size() - from);
            const Bytes run(call.begin() + std::ptrdiff_t(from), call.begin() + std::ptrdiff_t(from + length));
            call.insert(call.begin() + std::ptrdiff_t(from), run.begin(), run.end());
        }
        break;
    }
    return call;
}

TEST_F(HostileTraffic, SpoiledCallsOfAnHonestDuelBreakNothingAndLeaveEveryUnitsHitPointsANumberInItsRange)
{
    PeerDuel duel(sandbox);
    auto& [first, second, server, room, rival] = duel;
    const std::vector<BattlePeer::Said> honest = RecordHonestCalls(duel);
    ASSERT_GE(honest.size(), 20u);
    // What would end the duel or hold its clock is left out: those calls have cases of their own.
    std::vector<uint16_t> ids;
    for (const auto id : C2BT::Common::kIds)
        if (id != C2BT::Common::Exit && id != C2BT::Common::IsAppBackGround && id != C2BT::Common::TimeUpFromClient)
            ids.push_back(id);
    for (const auto id : C2C::Common::kIds)
        ids.push_back(id);

    // The shots that keep their target strike it: the units are healed now and then, so that the duel goes on.
    std::map<int32_t, float> whole;
    for (const UnitIDInfo& units : {first.MyUnits(), rival})
        for (const int32_t unit : {units.shooter_id, units.driver_id, units.car_id})
            whole[unit] = *server.HitPoints(room, unit);
    constexpr int kHealEvery = 10;
    std::mt19937 random(20270103);
    constexpr int kRounds = 600;
    for (int round = 0; round < kRounds; ++round) {
        if (round % kHealEvery == 0)
            for (const auto& [unit, hp] : whole)
                server.SetHitPoints(room, unit, hp);
        const BattlePeer::Said& call = honest[random() % honest.size()];
        const Bytes spoiled = Spoil(call.call, random, ids);
        // A spoiled id may name one of those left out.
        if (spoiled.size() >= 2 && std::ranges::find(ids, IdOf(spoiled)) == ids.end() &&
            std::ranges::find(C2BT::Common::kIds, IdOf(spoiled)) != C2BT::Common::kIds.end())
            continue;
        first.SendAsIs(spoiled, call.toRoom);
        sandbox.clock.Advance(engine::TimeSpan::FromSeconds(0.02));
        Settle(duel, 1);
    }
    Settle(duel, 10);

    ASSERT_THAT(server.LiveRooms(), testing::ElementsAre(room));
    for (const UnitIDInfo& units : {first.MyUnits(), rival}) {
        for (const int32_t unit : {units.shooter_id, units.driver_id, units.car_id}) {
            const std::optional<float> hp = server.HitPoints(room, unit);
            ASSERT_TRUE(hp) << unit;
            EXPECT_TRUE(std::isfinite(*hp) && *hp >= 0 && *hp <= whole.at(unit)) << unit << ": " << *hp;
        }
    }
    for (const HPInfo& sync : second.hitPoints)
        for (const HPInfoUnit& unit : sync.hpinfo_unit_list)
            for (const DamageTypeUnit& hit : unit.damage_type_list)
                EXPECT_TRUE(std::isfinite(hit.hp) && std::isfinite(hit.target_x) && std::isfinite(hit.shot_time));
    // The server still answers.
    first.heard.clear();
    first.CheckRoundTrip();
    first.WaitFor(BT2C::Common::ReRTTCheck, [&] { second.Pump(); });
}

TEST_F(HostileTraffic, TheCallsOfOneDuelSentFromAnotherRoomBeforeEnteringOrAfterLeavingReachNoOneElse)
{
    PeerDuel duel(sandbox);
    const std::vector<BattlePeer::Said> honest = RecordHonestCalls(duel);
    BattlePeer third(sandbox, "Third");
    BattlePeer fourth(sandbox, "Fourth");
    BattlePeer outsider(sandbox, "Outsider");
    MeetAndStart(sandbox, third, fourth);
    outsider.EnterMatchServer();
    auto& server = duel.server;
    const std::string other = third.match->room;
    const auto hitPoints = [&](const std::string& room, const UnitIDInfo& units) {
        return std::vector{*server.HitPoints(room, units.shooter_id), *server.HitPoints(room, units.driver_id),
                           *server.HitPoints(room, units.car_id)};
    };
    const auto before = hitPoints(duel.room, duel.rival);
    const auto otherBefore = hitPoints(other, third.MyUnits());
    const auto replay = [&](BattlePeer& sender) {
        for (const BattlePeer::Said& call : honest)
            sender.SendAsIs(call.call, call.toRoom);
        Settle(duel, 20);
        for (int pump = 0; pump < 20; ++pump)
            third.Pump(), fourth.Pump(), outsider.Pump();
    };
    // The first player's calls name the first player of a room, whom the other room's second player does not act for
    // (a battle object names nobody, and goes to its sender's own room); a client that never entered a room, and one
    // that has left its own, act for nobody.
    const size_t heard = duel.second.heard.size();
    const int32_t refused = server.RefusedIn(duel.room)->Total();
    replay(fourth);
    replay(outsider);
    EXPECT_EQ(hitPoints(other, third.MyUnits()), otherBefore);
    fourth.Exit();
    third.WaitFor(BT2C::Common::BattleEnd, [&] { fourth.Pump(); });
    third.heard.clear();
    replay(fourth);

    EXPECT_EQ(hitPoints(duel.room, duel.rival), before);
    EXPECT_EQ(duel.second.heard.size(), heard) << "nothing reached the first room";
    EXPECT_EQ(server.RefusedIn(duel.room)->Total(), refused);
    // Nothing that it said after leaving was taken; what is relayed goes on to the room's clients while the room is
    // kept, for them to drop, as a call on its way at the end does.
    for (const int id : {BT2C::Common::RelayShoot, BT2C::Common::HPSync, BT2C::Common::RelayGunSwap,
                         BT2C::Common::RelayReloadEnd, BT2C::Common::ReStartStatusEffect, BT2C::Common::RelayHideStart})
        EXPECT_FALSE(third.Heard(id)) << id;
}

TEST_F(HostileTraffic, ACallToTheRoomThatIsNoneOfTheClientsCallsToOneAnotherReachesNobody)
{
    PeerDuel duel(sandbox);
    auto& [first, second, server, room, rival] = duel;
    // The server's word on hit points and a shot report, sent to the room as if they were calls between the clients.
    RecordingHost writer;
    BT2C::Proxy serverCalls;
    C2BT::Proxy clientCalls;
    writer.Attach(serverCalls);
    writer.Attach(clientCalls);
    serverCalls.HPSync(engine::net::HostId::Server, engine::net::Delivery::SecureReliable, room,
                       {.hpinfo_unit_list = {
                            {.unit_info = {.unit_id = first.MyUnits().shooter_id}, .damage_type_list = {{.hp = 0}}}}});
    clientCalls.Shoot(engine::net::HostId::Server, engine::net::Delivery::SecureReliable,
                      {.player_id = first.player, .unit_id = first.MyUnits().shooter_id}, {});
    for (const Bytes& call : writer.sent)
        first.SendAsIs(call, true);
    first.Emote(1);
    second.WaitFor(C2C::Common::RelayEmoji, [&] { first.Pump(); });

    for (const char* id : {"4516", "4009"})
        EXPECT_THAT(second.warnings, testing::Not(testing::Contains(testing::HasSubstr(id))));
    EXPECT_EQ(server.RefusedIn(room)->relays, 2);
    EXPECT_EQ(server.RefusedIn(room)->Total(), 2);
}

TEST_F(HostileTraffic, ASkillReportLaysEachOfItsEffectsOnceAUnitAndOnlyOnAGunThatTheUnitHolds)
{
    PeerDuel duel(sandbox);
    auto& [first, second, server, room, rival] = duel;
    const int32_t gunner = first.MyUnits().shooter_id;
    const int32_t secondGun = SecondGunRow(first);
    constexpr int32_t kNoSuchGun = 987'654;
    const SkillTarget onGunner{.player_id_ = first.player, .unit_id_ = gunner, .nSeid_ = kAdrenaline};
    SkillTarget onHeldGun = onGunner;
    onHeldGun.gun_id_ = secondGun;
    SkillTarget onNoGun = onGunner;
    onNoGun.gun_id_ = kNoSuchGun;
    first.SkillFire(kRally, {onGunner, onGunner, onHeldGun, onNoGun, onGunner, onHeldGun});
    second.WaitFor(BT2C::Common::ReStartStatusEffect, [&] { first.Pump(); });

    ASSERT_THAT(second.effectsStarted, testing::SizeIs(1));
    const std::vector<StatusEffectTarget>& laid = second.effectsStarted[0].StatusEffectTarget_list;
    ASSERT_THAT(laid, testing::SizeIs(2));
    EXPECT_EQ(laid[0].gun_idx, 0);
    EXPECT_EQ(laid[1].gun_idx, secondGun);
    EXPECT_EQ(server.RefusedIn(room)->effects, 4);
    EXPECT_EQ(server.RefusedIn(room)->Total(), 4);
}

// A gun's passive that is asked for again while it is in force is laid anew, and the one before ends then: a shot heard
// within its look-ahead of that end is reckoned with either, never with both. Asked for many times at once, it raised
// the gun's stat once for each ask.
TEST_F(HostileTraffic, AGunsPassiveAskedForManyTimesAtOnceRaisesItsShotsAsOnce)
{
    // Of the sample tables: a gun whose passive raises what a shot at a car's engine takes.
    constexpr uint32_t kLandlord = 203;
    constexpr int32_t kEngineBreaker = 1051;
    BattlePeer first(sandbox, "First");
    BattlePeer second(sandbox, "Second");
    int32_t row = 0;
    sandbox.Transact([&](sandbox::World& world) {
        sandbox::Account& me = world.Load(first.account);
        sandbox::Obtain(me.guns, kLandlord).cards = 1;
        me.equippedGuns.at(0) = kLandlord;
        row = int32_t(world.tables["gun_client"].Get({{"GunID", kLandlord}, {"Level", 1}}).Number("ID"));
    });
    MeetAndStart(sandbox, first, second);
    auto& server = sandbox.Find<sandbox::BattleServer>();
    const std::string room = first.match->room;
    const int32_t gunner = first.MyUnits().shooter_id;
    const int32_t car = first.UnitsOf(second.player).car_id;
    const float whole = *server.HitPoints(room, car);
    const auto shotAfterAsking = [&](int asks) {
        server.SetHitPoints(room, car, whole);
        // Past the look-ahead of every ask before, and the gun's interval.
        sandbox.clock.Advance(engine::TimeSpan::FromSeconds(1.5));
        for (int ask = 0; ask < asks; ++ask)
            first.StartStatusEffect(gunner, row, kEngineBreaker);
        const size_t relayed = second.Count(BT2C::Common::RelayShoot);
        first.Shoot(car, DefenseTypeEnum::DefCarEngine);
        for (int pump = 0; pump < 1000 && second.Count(BT2C::Common::RelayShoot) == relayed; ++pump)
            Settle(first, second);
        EXPECT_GT(second.Count(BT2C::Common::RelayShoot), relayed) << "the shot was taken";
        return whole - *server.HitPoints(room, car);
    };
    const float plain = shotAfterAsking(0);
    const float once = shotAfterAsking(1);
    ASSERT_GT(once, plain) << "the passive raises the shot";
    EXPECT_FLOAT_EQ(shotAfterAsking(20), once);
    EXPECT_EQ(server.RefusedIn(room)->effects, 0);
}

// A story battle is fought on one of the story's maps, whatever map its join names: one of no story lists no waves, so
// that the battle had nothing to fight and its first shot won it.
TEST_F(HostileTraffic, AStoryBattleJoinedOnAMapOfNoStoryIsFoughtOnAStorysMapAndNotWonByAShotAtNothing)
{
    constexpr int32_t kDuelsMap = 1;
    BattlePeer player(sandbox, "Player");
    const BattlePeer::Match match = player.StartStoryBattle(kDuelsMap);
    EXPECT_THAT(player.firstWave.spawns, testing::Not(testing::IsEmpty()));

    player.Fire({{.unit = 0}});
    for (int pump = 0; pump < 20; ++pump) {
        sandbox.clock.Advance(engine::TimeSpan::FromSeconds(0.5));
        sandbox.Poll();
        player.Pump();
    }
    EXPECT_FALSE(player.Heard(BT2C::Common::PVEEnd));
    EXPECT_THAT(sandbox.Find<sandbox::BattleServer>().LiveRooms(), testing::ElementsAre(match.room));
}

} // namespace
