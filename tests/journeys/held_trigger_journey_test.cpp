#include "battle/guns/battle_gun_manager.h"
#include "battle/guns/gun_base.h"
#include "battle/guns/magazine.h"
#include "battle/hud/gauges/hp_gauge.h"
#include "battle/roster/battle_player_manager.h"
#include "battle/roster/player.h"
#include "battle/units/health_system.h"
#include "battle/units/shooters/shooter_base.h"
#include "data/battle/gun_info.h"
#include "data/battle/player_info.h"
#include "data/battle/unit_info.h"
#include "engine/device/input.h"
#include "engine/ui/button.h"
#include "engine/ui/widget.h"
#include "sandbox/account.h"
#include "sandbox/battle/battle_server.h"
#include "support/battle_players.h"
#include "support/computer_battle.h"
#include "support/journey.h"

#include <map>

namespace {

constexpr uint32_t kStitcher = 201; ///< An automatic gun of 30 rounds, ten shots a second.
constexpr uint32_t kDoorman = 301;
constexpr uint32_t kRagtime = 202; ///< Another automatic gun, of 50 rounds.
constexpr uint32_t kTopLevel = 12;
/// Frames of a pause that ends a burst: two of its intervals.
constexpr int32_t kBurstGapFrames = 12;

using BattlePlayers::Id;
using BattlePlayers::Me;
using BattlePlayers::Rival;

/// What one gunner's gun was seen to fire on this client, and what the server heard of it, frame by frame.
struct Tally {
    explicit Tally(Ref<ShooterBase> shooter) : shooter(std::move(shooter)) {}

    /// Counts the rounds that left the magazine this frame, and the reports that reached the server since the last.
    void Frame(const std::vector<sandbox::BattleServer::HeardShot>& heard)
    {
        const Ref<GunBase> gun = shooter->selectedGun();
        const int32_t left = gun && gun->magazine ? gun->magazine->GetCurMagazineSize() : -1;
        ++_sinceShot;
        if (_left >= 0 && left >= 0 && left < _left) {
            fired += _left - left;
            _run = _sinceShot <= kBurstGapFrames ? _run + 1 : 1;
            longestRun = std::max(longestRun, _run);
            _sinceShot = 0;
        }
        _left = left;
        size_t arrived = 0;
        for (; _read < heard.size(); ++_read) {
            if (heard[_read].shooter.unit_id != Id(*shooter))
                continue;
            ++arrived;
            reports.push_back(heard[_read].bullets);
        }
        mostInOnePoll = std::max(mostInOnePoll, arrived);
    }

    int32_t ShotsReported() const
    {
        int32_t shots = 0;
        for (const ZantoPacket::BulletInfo& report : reports)
            shots += report.unit_count;
        return shots;
    }

    Ref<ShooterBase> shooter;
    int32_t fired = 0;
    /// The most shots of one pull of the trigger: rounds that left the magazine with no longer pause between them than
    /// a few of the gun's intervals.
    int32_t longestRun = 0;
    std::vector<ZantoPacket::BulletInfo> reports;
    size_t mostInOnePoll = 0;

private:
    int32_t _left = -1;
    int32_t _run = 0;
    int32_t _sinceShot = 0;
    size_t _read = 0;
};

/// The duel against the computer, which this client hosts: both gunners carry an automatic gun.
class HeldTriggerJourney : public RecordedJourney {
protected:
    void EnterDuel(uint32_t second = kDoorman)
    {
        AsDeveloper();
        EquipShootersGuns(sandbox, kStitcher, second);
        // At its top level a round gets through a car's armour.
        sandbox.EditPlayer(
            [](sandbox::World&, sandbox::Account& me) { sandbox::Obtain(me.guns, kStitcher).level = kTopLevel; });
        player.EnterLobby().Tap("LobbyMenuPopup/Battle").WaitFor("ReadyForBattlePopup").Tap("AIBattle");
        WaitForBattleState(player, BattleState::Duel, 60);
        room = server().LiveRooms().at(0);
        server().notesWhatItHears = true;
    }

    sandbox::BattleServer& server() { return sandbox.Find<sandbox::BattleServer>(); }

    /// Heals the unit on the server whenever the rival's fire has taken it below a third, so that a long hold of the
    /// trigger is not cut short by the duel's end.
    void KeepStanding(const Ref<ShooterBase>& unit)
    {
        const int32_t id = Id(*unit);
        const float full = unit->health->maxHP;
        player.eachFrame = [this, id, full] {
            if (server().HitPoints(room, id).value_or(full) < full * 0.3f)
                server().SetHitPoints(room, id, full);
        };
    }

    float ServerHitPoints(const Ref<ZANTO::Player>& whose)
    {
        float sum = 0;
        whose->RunFunctionAllUnit([&](Unit& unit) { sum += server().HitPoints(room, Id(unit)).value_or(0); });
        return sum;
    }

    std::string room;
};

/// Each report carries one entry per pellet of the shots that it counts, and the rounds those shots spent.
void ExpectWhole(const std::vector<ZantoPacket::BulletInfo>& reports, const cGunStat& stat, std::string_view whose)
{
    for (const ZantoPacket::BulletInfo& report : reports) {
        EXPECT_GE(report.unit_count, 1) << whose << ": a report is never sent empty";
        EXPECT_EQ(report.unit_list.size(), size_t(report.unit_count * stat.bulletCountAtOnce)) << whose;
        EXPECT_EQ(report.spend_count, report.unit_count * stat.usageBulletCountAtOnce) << whose;
    }
}

} // namespace

TEST_F(HeldTriggerJourney, HeldTriggersHereAndOfTheComputerFireEveryRoundAndReportItOnceAFrame)
{
    EnterDuel();
    const Ref<ShooterBase> mine = Me()->GetMainShooter();
    const Ref<ShooterBase> theirs = Rival()->GetMainShooter();
    const Ref<GunBase> gun = mine->selectedGun();
    ASSERT_TRUE(gun && gun->magazine && gun->gunInfo->stat);
    ASSERT_EQ(gun->gunInfo->stat->burstsCount, 0) << "automatic";
    const int32_t full = gun->magazine->GetCurMagazineSize();
    const int32_t myUnit = Id(*mine);
    const float myFull = mine->health->maxHP;
    const uint64_t me = sandbox.Account().idx;

    Tally mineSeen{mine};
    Tally theirsSeen{theirs};
    player.afterFrame = [&](double) {
        mineSeen.Frame(server().shotsHeard);
        theirsSeen.Frame(server().shotsHeard);
    };
    // The sandbox's server keeps the player's gunner alive, as a medic would, so that both sides fire on.
    player.eachFrame = [&] {
        if (server().HitPoints(room, myUnit).value_or(myFull) < myFull * 0.3f)
            server().SetHitPoints(room, myUnit, myFull);
    };

    // The gunner rises and holds the trigger down until the magazine is empty and reloads by itself.
    const float theirsBefore = ServerHitPoints(Rival());
    player.Tap("FirePanel/Cover").Wait(1.5f);
    player.Hold("FirePanel/Fire");
    player.WaitUntil([&] { return gun->magazine->GetCurMagazineSize() == 0; }, "the magazine emptied", 10);
    player.Look("held-trigger-firing");
    player.WaitUntil([&] { return gun->IsReloading(); }, "the reload", 3);
    player.Release();
    player.WaitUntil([&] { return !gun->IsReloading(); }, "the reload's end", 10);
    player.Wait(0.5f);
    EXPECT_EQ(gun->magazine->GetCurMagazineSize(), full) << "a whole new magazine";

    EXPECT_EQ(mineSeen.fired, full);
    EXPECT_EQ(mineSeen.ShotsReported(), full) << "every round reported";
    EXPECT_GE(mineSeen.reports.size(), 2u);
    EXPECT_EQ(mineSeen.mostInOnePoll, 1u) << "one report a frame at most";
    ExpectWhole(mineSeen.reports, *gun->gunInfo->stat, "mine");
    std::vector<int32_t> reloads;
    for (const sandbox::BattleServer::HeardReload& reload : server().reloadsHeard) {
        if (reload.unit.unit_id == myUnit)
            reloads.push_back(reload.count);
    }
    EXPECT_EQ(reloads, std::vector<int32_t>{full}) << "one refill of the whole magazine";

    // The server's hit points move the computer's gauges.
    const float theirsAfter = ServerHitPoints(Rival());
    EXPECT_LT(theirsAfter, theirsBefore) << "the shots struck";
    float shown = 0;
    Rival()->RunFunctionAllUnit([&](Unit& unit) { shown += unit.health ? unit.health->currentHP() : 0; });
    EXPECT_FLOAT_EQ(shown, theirsAfter);
    bool lowered = false;
    Rival()->RunFunctionAllUnit([&](Unit& unit) {
        lowered = lowered || (unit.health && unit.health->hpGauge && unit.health->hpGauge->targetVal < 1);
    });
    EXPECT_TRUE(lowered) << "a gauge of theirs fell";

    // The computer's gunner, which this client drives, holds its trigger for runs of several shots, and this client
    // reports them in its name, once a frame at most.
    player.WaitUntil([&] { return theirsSeen.longestRun >= 3 && theirsSeen.fired >= 10; }, "the computer's bursts", 60);
    player.afterFrame = {};
    player.eachFrame = {};
    EXPECT_EQ(theirsSeen.mostInOnePoll, 1u);
    EXPECT_NEAR(theirsSeen.ShotsReported(), theirsSeen.fired, 1) << "every round but the one in flight";
    ExpectWhole(theirsSeen.reports, *theirs->selectedGun()->gunInfo->stat, "theirs");
    const int32_t rival = Rival()->playerInfo->playerData->player_id;
    for (const sandbox::BattleServer::HeardShot& shot : server().shotsHeard) {
        EXPECT_EQ(shot.account, me) << "the host reports for both";
        if (shot.shooter.unit_id == Id(*theirs))
            EXPECT_EQ(shot.shooter.player_id, rival);
    }
}

namespace {

/// Where a finger goes down on a widget, in screen pixels from the bottom left, as the player's own taps.
engine::Vec2 CentreOf(JourneyPlayer& player, std::string_view query)
{
    return player.Find(query)->ScreenBounds().Center();
}

} // namespace

// The fire button is grey through a reload. A finger put down on it then and held fires as soon as the new magazine is
// in, and lifting it lets the trigger go. The button heard of the reload's end before the gun was ready for the
// trigger, so the finger fired nothing until it was lifted and put down again.
TEST_F(HeldTriggerJourney, AFingerPutDownOnFireDuringAReloadFiresWhenItEndsAndStopsWhenLifted)
{
    EnterDuel();
    const Ref<ShooterBase> mine = Me()->GetMainShooter();
    const Ref<GunBase> gun = mine->selectedGun();
    ASSERT_TRUE(gun && gun->magazine);
    const int32_t full = gun->magazine->GetCurMagazineSize();
    KeepStanding(mine);
    player.Tap("FirePanel/Cover").Wait(1.5f);
    const engine::Vec2 fire = CentreOf(player, "FirePanel/Fire");
    player.Hold("FirePanel/Fire");
    player.WaitUntil([&] { return gun->IsReloading(); }, "the reload of the emptied magazine", 10);
    player.Release().Step(2);
    player.HoldAt(fire);
    ASSERT_TRUE(gun->IsReloading());
    EXPECT_FALSE(player.Find("FirePanel/Fire").As<engine::Button>()->isEnabled()) << "grey while reloading";
    player.WaitUntil([&] { return !gun->IsReloading(); }, "the reload's end", 10);
    player.WaitUntil([&] { return gun->magazine->GetCurMagazineSize() <= full - 5; }, "the resting finger's fire", 3);
    player.Release().Wait(0.5f);
    const int32_t left = gun->magazine->GetCurMagazineSize();
    player.Wait(1.5f);
    EXPECT_EQ(gun->magazine->GetCurMagazineSize(), left) << "the trigger let go with the finger";
    player.eachFrame = {};
}

// A second finger taps the swap while the first holds Fire down: the gun taken up fires once it is in hand, and lifting
// the first finger lets its trigger go.
TEST_F(HeldTriggerJourney, AGunSwappedWhileFireIsHeldFiresOnceInHandAndStopsWhenTheFingerLifts)
{
    EnterDuel(kRagtime);
    const Ref<ShooterBase> mine = Me()->GetMainShooter();
    const Ref<GunBase> first = mine->selectedGun();
    KeepStanding(mine);
    player.Tap("FirePanel/Cover").Wait(1.5f);
    const engine::Vec2 swap = CentreOf(player, "GunSwap/Swap");
    player.Hold("FirePanel/Fire").Wait(0.5f);
    ASSERT_LT(first->magazine->GetCurMagazineSize(), first->gunData.NowGunStat->magazineSize) << "firing";
    constexpr int kSecondFinger = 1;
    engine::InputFeed::Press(swap, kSecondFinger);
    player.Step(2);
    engine::InputFeed::Release(swap, kSecondFinger);
    player.Step(2);
    player.WaitUntil([&] { return mine->selectedGun() != first; }, "the swap", 5);
    const Ref<GunBase> second = mine->selectedGun();
    const int32_t full = second->magazine->GetCurMagazineSize();
    player.WaitUntil([&] { return second->magazine->GetCurMagazineSize() < full; }, "the held finger's fire", 3);
    player.Release().Wait(1);
    const int32_t left = second->magazine->GetCurMagazineSize();
    player.Wait(1.5f);
    EXPECT_EQ(second->magazine->GetCurMagazineSize(), left) << "the trigger let go with the finger";
    player.eachFrame = {};
}
