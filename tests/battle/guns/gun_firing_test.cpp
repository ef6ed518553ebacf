/*
 * Plays guns in the hands of gunners through presses, releases, cover, reloads and swaps, and
 * reads the outcome from the gun's state, its magazine and its pending damage reports. A test
 * makes a gunner, has him stand and lets time pass, because a gun does not fire from cover. Orders
 * then go through the command helpers, whose last argument says whether they are forced. States
 * read straight after an order show what it did within the call, and those read after RunSeconds
 * show where the gun settles.
 */
#include "battle/flow/game_manager.h"
#include "battle/guns/battle_gun_manager.h"
#include "battle/guns/bullet_gun.h"
#include "battle/guns/gun_command_ex.h"
#include "battle/guns/gun_commands.h"
#include "battle/guns/gun_state.h"
#include "battle/guns/hands/gun_hands.h"
#include "battle/guns/magazine.h"
#include "battle/units/shooters/shooter.h"
#include "battle/units/shooters/shooter_state_commander.h"
#include "battle/units/zanto_animators.h"
#include "engine/anim/animator.h"
#include "engine/graph/state_graph.h"
#include "engine/physics/rigid_body.h"
#include "support/battle_players.h"
#include "support/frames.h"
#include "support/gunners.h"

#include <gtest/gtest.h>

namespace {

constexpr uint32_t kStitcher = 20101;   // automatic, 30 rounds
constexpr uint32_t kDoorman = 30101;    // pump shotgun, 8 pellets, round by round
constexpr uint32_t kSparrow = 10101;    // pistol, one shot a press
constexpr uint32_t kLongshore = 40101;  // zoom rifle, one shot as the trigger is let go
constexpr uint32_t kTriplicate = 40201; // zoom rifle, three rounds a pull
constexpr uint32_t kLastWord = 40301;   // charging rifle, 1.2 s to a full charge
/// Long enough for a gunner to rise from cover.
constexpr double kStandSeconds = 2.5;

class GunFiring : public testing::Test {
protected:
    static Ref<Shooter> MakeGunner(const std::vector<uint32_t>& guns) { return gunners::MakeGunner(guns); }
    // Null when the gun in hand is not a BulletGun.
    static Ref<BulletGun> GunOf(const Ref<Shooter>& shooter) { return shooter->selectedGun().As<BulletGun>(); }
    static std::string StateOf(const Ref<GunBase>& gun) { return gun->commander->mainState->CurrentState(); }
};

TEST_F(GunFiring, EachGunGetsTheGraphOfItsWayOfFiringAndStartsIdleWithAFullMagazine)
{
    const Ref<Shooter> shooter = MakeGunner({kStitcher, kDoorman});
    // The manager is checked with ASSERT because the lines below go through it.
    ASSERT_TRUE(shooter->gunManager);
    EXPECT_EQ(shooter->gunManager->GunCount(), 2);
    const Ref<BulletGun> gun = GunOf(shooter);
    ASSERT_TRUE(gun);
    EXPECT_EQ(gun->gunInfo->ID, kStitcher);
    EXPECT_EQ(gun->FireType(), GUN_FIRE_TYPE::AUTO);
    EXPECT_EQ(StateOf(gun), "Idle");
    // Compared with the gun's own stat and not with a literal, so a change of the gun's data does
    // not break the test.
    EXPECT_EQ(gun->magazine->GetCurMagazineSize(), gun->gunData.NowGunStat->magazineSize);
    EXPECT_EQ(shooter->gunManager->GetGun(GunSlot::Slot2)->FireType(), GUN_FIRE_TYPE::MANUAL);
}

TEST_F(GunFiring, AnAutomaticGunFiresAtItsIntervalWhileHeldAndStopsOnRelease)
{
    const Ref<Shooter> shooter = MakeGunner({kStitcher});
    // Without this the press further down would spend no round at all.
    ShooterCommandEx::cmd_Shooter_Stand(shooter, true);
    RunSeconds(kStandSeconds);
    const Ref<BulletGun> gun = GunOf(shooter);
    const int32_t full = gun->magazine->GetCurMagazineSize();

    GunCommandEx::cmd_Gun_Trigger(gun, false);
    RunSeconds(1);
    EXPECT_EQ(StateOf(gun), "Fire");
    const int32_t fired = full - gun->magazine->GetCurMagazineSize();
    const float interval = gun->FireRate();
    // FireRate is the time between two rounds, so a second holds about 1 / interval of them. At
    // 0.1 s that would be 10, and 8 to 12 pass, which leaves room for the time the gun takes to
    // come up.
    EXPECT_NEAR(fired, 1 / interval, 2) << "one a fire interval";

    GunCommandEx::cmd_Gun_Detrigger(gun, false);
    RunSeconds(1);
    EXPECT_EQ(StateOf(gun), "Idle");
    const int32_t left = gun->magazine->GetCurMagazineSize();
    // The magazine is compared over a further second, after the gun has settled, so a round
    // already on its way at the release is not counted against it.
    RunSeconds(1);
    EXPECT_EQ(gun->magazine->GetCurMagazineSize(), left);
}

TEST_F(GunFiring, ThePelletsPlayedBuildUpUntilTheFireIsResetOrInterrupted)
{
    const Ref<Shooter> shooter = MakeGunner({kStitcher});
    ShooterCommandEx::cmd_Shooter_Stand(shooter, true);
    RunSeconds(kStandSeconds);
    const Ref<BulletGun> gun = GunOf(shooter);
    const auto played = [&] { return gun->bulletHitInfo.shotHitInfos.size(); };
    // Fires for 0.6 s and returns the rounds spent, counted from the magazine and so independently
    // of the list under test. The bursts have to fit into one magazine: a reload in between would
    // falsify the difference and empty the list.
    const auto burst = [&] {
        const int32_t before = gun->magazine->GetCurMagazineSize();
        GunCommandEx::cmd_Gun_Trigger(gun, false);
        RunSeconds(0.6);
        GunCommandEx::cmd_Gun_Detrigger(gun, false);
        RunSeconds(0.5);
        return static_cast<size_t>(before - gun->magazine->GetCurMagazineSize());
    };

    const size_t first = burst();
    // At least two rounds are needed to see the list grow within one burst.
    ASSERT_GT(first, 1u);
    const size_t second = burst();
    EXPECT_EQ(played(), first + second) << "one pellet a round, every round since the last reset";
    gun->ResetFire();
    EXPECT_EQ(played(), 0u);
    // Fills the list again, so that Interrupt has something to clear.
    ASSERT_GT(burst(), 0u);
    gun->Interrupt();
    EXPECT_EQ(played(), 0u);
}

// An endless magazine never reloads, which is what would empty the list: held for two magazines' worth and more, the
// list keeps its first pellet and stays within the room it was made with.
TEST_F(GunFiring, AnEndlessMagazineKeepsItsFirstPelletPlayedWithinAMagazinesWorth)
{
    const Ref<Shooter> shooter = MakeGunner({kStitcher});
    ShooterCommandEx::cmd_Shooter_Stand(shooter, true);
    RunSeconds(kStandSeconds);
    const Ref<BulletGun> gun = GunOf(shooter);
    gun->gunData.NowGunStat->infiniteMagazine = 1;
    // A reference to the gun's live list, so every later look shows its present content.
    const std::vector<ShotHitInfo>& played = gun->bulletHitInfo.shotHitInfos;
    // Read before the first shot. A list that had to grow would show another capacity at the end.
    const size_t room = played.capacity();
    const auto rounds = static_cast<size_t>(gun->gunData.NowGunStat->magazineSize);
    ASSERT_GE(room, rounds);

    GunCommandEx::cmd_Gun_Trigger(gun, false);
    RunSeconds(0.3);
    ASSERT_FALSE(played.empty());
    // Copied by value, because the entry in the list could be overwritten while the gun fires on.
    const engine::Ray first = played.front().bulletRay;
    // Two and a half magazines at one round an interval: with 30 rounds that is 75 shots, far more
    // than the list may hold.
    RunSeconds(2.5 * static_cast<double>(rounds) * gun->FireRate());
    EXPECT_EQ(StateOf(gun), "Fire");
    EXPECT_EQ(gun->magazine->GetCurMagazineSize(), gun->gunData.NowGunStat->magazineSize) << "it never ran dry";
    EXPECT_LE(played.size(), rounds);
    EXPECT_EQ(played.capacity(), room);
    EXPECT_EQ(played.front().bulletRay.origin, first.origin);
    EXPECT_EQ(played.front().bulletRay.direction, first.direction);
}

TEST_F(GunFiring, APistolFiresOncePerPress)
{
    const Ref<Shooter> shooter = MakeGunner({kSparrow});
    ShooterCommandEx::cmd_Shooter_Stand(shooter, true);
    RunSeconds(kStandSeconds);
    const Ref<BulletGun> gun = GunOf(shooter);
    const int32_t full = gun->magazine->GetCurMagazineSize();
    GunCommandEx::cmd_Gun_Trigger(gun, false);
    // The trigger is not let go, so any second shot would come from holding it.
    RunSeconds(1.5);
    EXPECT_EQ(full - gun->magazine->GetCurMagazineSize(), 1);
}

TEST_F(GunFiring, AGunDoesNotFireFromCover)
{
    const Ref<Shooter> shooter = MakeGunner({kStitcher});
    // No order to stand is given, so the gunner is still in cover when the press comes.
    RunSeconds(1);
    const Ref<BulletGun> gun = GunOf(shooter);
    const int32_t full = gun->magazine->GetCurMagazineSize();
    GunCommandEx::cmd_Gun_Trigger(gun, false);
    RunSeconds(1);
    EXPECT_EQ(gun->magazine->GetCurMagazineSize(), full);
    EXPECT_EQ(StateOf(gun), "Idle");
}

// Leaving the standing state cancels and releases the gun's fire, which a firing gun must hear though an idle one is
// spared the commands.
/// Keeps its manager busy until it is ended.
struct Lingers : CommandBase {
    using CommandBase::CommandBase;
    // Opens the protected finish to the test. The manager lets the command go on its next pass,
    // which is why a frame is run afterwards.
    void End() { _Finish(); }
};

// The cover and the cancel of the gun's fire go to their graphs at once, or, with another command of the gunner's or
// the gun's in flight, as commands through their managers, with the same outcome.
TEST_F(GunFiring, TakingCoverWhileFiringStopsTheFire)
{
    // Each round runs the same steps by one of the two routes, and the expectations do not differ
    // between them.
    for (const bool othersInFlight : {false, true}) {
        SCOPED_TRACE(othersInFlight ? "with other commands in flight" : "alone");
        const Ref<Shooter> shooter = MakeGunner({kStitcher});
        ShooterCommandEx::cmd_Shooter_Stand(shooter, true);
        RunSeconds(kStandSeconds);
        const Ref<BulletGun> gun = GunOf(shooter);
        GunCommandEx::cmd_Gun_Trigger(gun, false);
        RunSeconds(0.5);
        ASSERT_EQ(StateOf(gun), "Fire");
        // The commands are kept here so that the test can end them itself. Until then they stay in
        // flight through the whole of the taking of cover.
        std::vector<Shared<Lingers>> lingering;
        if (othersInFlight) {
            // Both managers are kept busy, since the cover order goes to the gunner's graph and
            // the cancel to the gun's.
            for (const Ref<CommandManager>& manager :
                 {shooter->commander->commandManager, gun->commander->commandManager}) {
                lingering.push_back(Make<Lingers>(manager, false, true));
                manager->AddCommand(lingering.back());
                ASSERT_EQ(manager->ImmediateCount(), 1u);
            }
        }

        ShooterCommandEx::cmd_Shooter_Crouch(shooter, false);
        // No frame has run since the order. The gunner has already left STAND and the gun has
        // stopped firing, though CROUCH and Idle are only reached in the second that follows.
        EXPECT_NE(shooter->commander->GetState(), &SHOOTER_STATE::STAND);
        EXPECT_NE(StateOf(gun), "Fire");
        RunSeconds(1);
        EXPECT_EQ(shooter->commander->GetState(), &SHOOTER_STATE::CROUCH);
        EXPECT_EQ(StateOf(gun), "Idle");
        const int32_t left = gun->magazine->GetCurMagazineSize();
        RunSeconds(1);
        EXPECT_EQ(gun->magazine->GetCurMagazineSize(), left);
        for (const Shared<Lingers>& each : lingering)
            each->End();
        RunFrames(1);
        EXPECT_EQ(gun->commander->commandManager->ImmediateCount(), 0u);
    }
}

// A gunner who takes cover cancels the gun's fire and then releases it. The charging gun's zoom-out, where the cancel
// leads, ends on the release; every other way of firing is left where the cancel took it, which a release would not
// change.
TEST_F(GunFiring, TakingCoverWhileHoldingTheTriggerLeavesNothingForARelease)
{
    // The state the gun waits in while the trigger is held, and the one it is in as soon as the
    // order to crouch returns.
    struct Case {
        uint32_t gun;
        std::string_view held;
        std::string_view afterCover;
    };
    for (const Case& each : {Case{kStitcher, "Fire", "ZoomOut"}, Case{kLongshore, "ZoomIn", "ZoomOut"},
                             Case{kLastWord, "ChargingStart", "Idle"}}) {
        const Ref<Shooter> shooter = MakeGunner({each.gun});
        ShooterCommandEx::cmd_Shooter_Stand(shooter, true);
        RunSeconds(kStandSeconds);
        const Ref<BulletGun> gun = GunOf(shooter);
        GunCommandEx::cmd_Gun_Trigger(gun, false);
        RunSeconds(0.3);
        ASSERT_EQ(StateOf(gun), each.held) << each.gun;

        ShooterCommandEx::cmd_Shooter_Crouch(shooter, false);
        // Read without running a frame, so this is where the cancel and the release themselves
        // have left the gun.
        EXPECT_EQ(StateOf(gun), each.afterCover) << each.gun;
        // Asks the graph whether a release would be heard in this state. If it were, the skipped
        // release would have changed something.
        EXPECT_TRUE(gun->commander->mainState->Ignores(cmd_Gun_Detrigger::kEvent)) << each.gun;
    }
}

// Another player's zoom arrives forced and takes the gun up from idle; a plain zoom-in is not an idle gun's to hear.
// Both go to the graph at once, or as commands behind another in flight, and a forced and a plain one on the same gun
// keep apart.
TEST_F(GunFiring, AForcedZoomTakesAnIdleGunUpAndAPlainOneLeavesItIdle)
{
    for (const bool othersInFlight : {false, true}) {
        SCOPED_TRACE(othersInFlight ? "with another command in flight" : "alone");
        const Ref<Shooter> shooter = MakeGunner({kStitcher});
        ShooterCommandEx::cmd_Shooter_Stand(shooter, true);
        RunSeconds(kStandSeconds);
        const Ref<BulletGun> gun = GunOf(shooter);
        ASSERT_EQ(StateOf(gun), "Idle");
        const Ref<CommandManager> manager = gun->commander->commandManager;
        // Made in both rounds but handed to the manager in only one of them.
        const Shared<Lingers> lingering = Make<Lingers>(manager, false, true);
        if (othersInFlight)
            manager->AddCommand(lingering);

        GunCommandEx::cmd_Gun_Zoom_In(gun, false);
        // The plain order comes first, while the gun is idle. After the forced one this could no
        // longer be seen.
        EXPECT_EQ(StateOf(gun), "Idle");
        GunCommandEx::cmd_Gun_Zoom_In(gun, true);
        EXPECT_NE(StateOf(gun), "Idle");
        RunSeconds(0.5);
        // No trigger was pulled: the forced zoom alone carries the gun on into firing.
        EXPECT_EQ(StateOf(gun), "Fire");
        GunCommandEx::cmd_Gun_Zoom_In(gun, false);
        EXPECT_EQ(StateOf(gun), "Fire") << "a plain zoom-in means nothing to a firing gun";

        // Takes the gun back to idle, from where the second forced zoom has to work like the
        // first.
        GunCommandEx::cmd_Gun_Detrigger(gun, true);
        RunSeconds(0.5);
        EXPECT_EQ(StateOf(gun), "Idle");
        GunCommandEx::cmd_Gun_Zoom_In(gun, true);
        EXPECT_NE(StateOf(gun), "Idle") << "the forced zoom is heard again";
        lingering->End();
        RunFrames(1);
        EXPECT_EQ(manager->ImmediateCount(), 0u);
    }
}

} // namespace

// Until the duel, reports wait and pile up, so that what one press resolves can be read.
class GunReports : public GunFiring {
protected:
    // The battle is opened in the constructor, so it is there before a test makes its gunner. Its
    // state is Ready and not Duel, which keeps the reports pending.
    GunReports() { BattlePlayers::OpenBattle(BattleState::Ready); }

    /// Whole, or round by round, which a press may break off.
    static bool Reloading(const Ref<GunBase>& gun) { return StateOf(gun) == "Reload" || StateOf(gun) == "ReloadBreak"; }

    // Returns only the gun. The gunner lives on in the scene, and tests that need him reach him
    // through the gun's Owner.
    static Ref<BulletGun> StandWith(uint32_t gun)
    {
        const Ref<Shooter> shooter = MakeGunner({gun});
        ShooterCommandEx::cmd_Shooter_Stand(shooter, true);
        RunSeconds(kStandSeconds);
        return GunOf(shooter);
    }
};

TEST_F(GunReports, AShotgunPressResolvesEveryPelletIntoOneReportOfOneShot)
{
    const Ref<BulletGun> gun = StandWith(kDoorman);
    GunCommandEx::cmd_Gun_Trigger(gun, false);
    RunSeconds(0.5);
    const auto& pending = gun->damagePreprocessor.Pending();
    // One pull gives eight entries, one for each pellet, but counts as one shot. The rounds spent
    // are counted apart, by the gun's stat for a single shot.
    ASSERT_EQ(pending.size(), 8u);
    EXPECT_EQ(gun->damagePreprocessor.bulletCount, 1);
    EXPECT_EQ(gun->damagePreprocessor.bulletSpendCount, gun->gunData.NowGunStat->usageBulletCountAtOnce);
    for (const ZantoPacket::BulletUnit& pellet : pending) {
        EXPECT_EQ(pellet.bullet_index, 1) << "a batch shares its bullet's number";
        EXPECT_EQ(pellet.attack_type, ZantoPacket::AttackTypeEnum::AtkNormal);
    }
}

TEST_F(GunReports, ARifleZoomsWhileHeldAndFiresItsRoundsOnReleaseAChargedOneWithItsCharge)
{
    struct Case {
        uint32_t gun;
        std::string_view held; ///< The state it waits in.
        // Rounds of one pull are counted one by one, unlike pellets: three rounds make three
        // reports and a bulletCount of 3.
        size_t rounds;
        float chargeRatio; ///< Of the held time over the full charge.
    };
    // Half of the charging rifle's 1.2 s, which gives the ratio of 0.5 in its row. The two zoom
    // rifles report 0 however long they are held.
    constexpr double kHeld = 0.6;
    for (const Case& each : {Case{kLongshore, "ZoomIn", 1, 0}, Case{kTriplicate, "ZoomIn", 3, 0},
                             Case{kLastWord, "ChargingStart", 1, 0.5f}}) {
        const Ref<BulletGun> gun = StandWith(each.gun);
        const int32_t full = gun->magazine->GetCurMagazineSize();
        GunCommandEx::cmd_Gun_Trigger(gun, false);
        RunSeconds(kHeld);
        EXPECT_EQ(StateOf(gun), each.held) << each.gun;
        EXPECT_EQ(gun->magazine->GetCurMagazineSize(), full) << each.gun << ": nothing fires while it is held";
        EXPECT_TRUE(gun->damagePreprocessor.Pending().empty()) << each.gun;
        GunCommandEx::cmd_Gun_Detrigger(gun, false);
        // Long enough for all three rounds of a pull to leave and for the gun to come back to
        // idle.
        RunSeconds(1.5);
        EXPECT_EQ(StateOf(gun), "Idle") << each.gun;
        EXPECT_EQ(full - gun->magazine->GetCurMagazineSize(), static_cast<int32_t>(each.rounds)) << each.gun;
        const auto& pending = gun->damagePreprocessor.Pending();
        ASSERT_EQ(pending.size(), each.rounds) << each.gun;
        EXPECT_EQ(gun->damagePreprocessor.bulletCount, static_cast<int32_t>(each.rounds)) << each.gun;
        // The tolerance of 0.05 is 0.06 s of a 1.2 s charge, which takes up the frames by which
        // the press and the release are heard late.
        for (const ZantoPacket::BulletUnit& shot : pending)
            EXPECT_NEAR(shot.fChargingTimeRate, each.chargeRatio, 0.05f) << each.gun;
    }
}

TEST_F(GunReports, AnEmptyGunReloadsByItselfWholeOrRoundByRound)
{
    struct Case {
        uint32_t gun;
        bool roundByRound;
    };
    for (const Case& each : {Case{kStitcher, false}, Case{kDoorman, true}}) {
        const Ref<BulletGun> gun = StandWith(each.gun);
        EXPECT_EQ(gun->ReloadType(), each.roundByRound ? GunReloadType::Add_Bullet : GunReloadType::Change_Magazine);
        // Empties the magazine without a shot, and no reload is ordered: the gun has to notice by
        // itself within the two frames below.
        gun->magazine->ClearMagazine();
        RunFrames(2);
        EXPECT_TRUE(Reloading(gun)) << each.gun;
        const int32_t size = gun->gunData.NowGunStat->magazineSize;
        std::vector<int32_t> counts;
        // The limit of 1200 frames keeps a reload that never ends from hanging the test. The size
        // check after the loop then fails instead.
        for (int i = 0; i < 20 * 60 && gun->magazine->GetCurMagazineSize() < size; ++i) {
            RunFrames(1);
            // A count is noted only when it changes, so the list shows the steps and not the
            // frames.
            if (counts.empty() || counts.back() != gun->magazine->GetCurMagazineSize())
                counts.push_back(gun->magazine->GetCurMagazineSize());
        }
        EXPECT_EQ(gun->magazine->GetCurMagazineSize(), size) << each.gun;
        if (each.roundByRound)
            EXPECT_EQ(counts.size(), static_cast<size_t>(size) + 1) << "one round at a time";
        else
            EXPECT_EQ(counts, (std::vector<int32_t>{0, size})) << "the whole magazine at once";
    }
}

TEST_F(GunReports, APressBreaksOffARoundByRoundReloadAndFires)
{
    const Ref<BulletGun> gun = StandWith(kDoorman);
    gun->magazine->ClearMagazine();
    RunFrames(2);
    ASSERT_TRUE(Reloading(gun));
    // Stops in the middle of the reload, as soon as two rounds are in.
    for (int i = 0; i < 20 * 60 && gun->magazine->GetCurMagazineSize() < 2; ++i)
        RunFrames(1);
    ASSERT_EQ(gun->magazine->GetCurMagazineSize(), 2) << "two rounds in";

    GunCommandEx::cmd_Gun_Trigger(gun, false);
    RunSeconds(1);
    EXPECT_FALSE(Reloading(gun));
    // The shot takes rounds out again, so the count may be below 2, but it must not have risen.
    EXPECT_LE(gun->magazine->GetCurMagazineSize(), 2) << "no more rounds went in";
    EXPECT_EQ(gun->damagePreprocessor.bulletCount, 1) << "the press fired";
}

TEST_F(GunReports, AWholeReloadThatTheBodyNeverEndsEndsByItself)
{
    // A body whose animation says nothing, and none at all.
    for (const bool withBody : {true, false}) {
        // The reload normally ends when the body's animation reports it. With the animator
        // switched off the report never comes, and without a body there is nothing to wait for.
        const Ref<BulletGun> gun = StandWith(kSparrow);
        const Ref<ShooterBase> owner = gun->Owner;
        if (withBody)
            owner->zantoAnimator->GetComponent<engine::Animator>()->SetEnabled(false);
        else
            owner->zantoAnimator = nullptr;
        // Taken before the reload begins, as the measure for both checks below.
        const float seconds = gun->ReloadTime();
        gun->magazine->ClearMagazine();
        RunFrames(2);
        ASSERT_TRUE(gun->IsReloading()) << withBody;
        // In both cases the reload has to last its time, and at nine tenths of it the gun is still
        // busy.
        RunSeconds(seconds * 0.9);
        EXPECT_TRUE(gun->IsReloading()) << withBody;
        // With a body the gun may wait longer for the report, so it is given 0.9 + 1.2 = 2.1 times
        // the reload time, and without one 1.1 times. For a reload of 2 s that is 4.2 s and 2.2 s.
        RunSeconds(seconds * (withBody ? 1.2 : 0.2));
        EXPECT_FALSE(gun->IsReloading()) << withBody;
        EXPECT_EQ(gun->magazine->GetCurMagazineSize(), gun->gunData.NowGunStat->magazineSize) << withBody;
    }
}

TEST_F(GunReports, ASwapPutsTheGunAwayAndTakesTheOtherUp)
{
    const Ref<Shooter> shooter = MakeGunner({kStitcher, kSparrow});
    ShooterCommandEx::cmd_Shooter_Stand(shooter, true);
    RunSeconds(kStandSeconds);
    const Ref<GunBase> first = shooter->selectedGun();
    const Ref<GunBase> second = shooter->gunManager->GetGun(GunSlot::Slot2);
    // The order goes to the gun in hand and names the one to take up by its id.
    GunCommandEx::cmd_Gun_Pack(first, second->gunInfo->ID, false);
    // Covers both halves of the swap, putting the first gun away and taking up the second.
    RunSeconds(3);
    EXPECT_EQ(shooter->selectedGun(), second);
    EXPECT_EQ(shooter->gunManager->GetNowGunSlot(), GunSlot::Slot2);
    EXPECT_EQ(StateOf(second), "Idle");
    EXPECT_FALSE(first->GetObject().IsActiveSelf()) << "the holstered gun is hidden";
}

// A swap asked of a gunner with one gun, by the swap button, the computer's swap or another player's relayed swap,
// has nothing to change to: the gun stays in hand and fires on. Put away, it was never taken up again.
TEST_F(GunReports, AGunnerWithOneGunKeepsItInHandThroughASwapAndFiresOn)
{
    // A swap of one's own comes unforced and a relayed one forced, and neither may lose the gun.
    for (const bool forced : {false, true}) {
        const Ref<BulletGun> gun = StandWith(kSparrow);
        const Ref<ShooterBase> shooter = gun->Owner;
        ASSERT_EQ(shooter->gunManager->GunCount(), 1);
        // With a single gun there is no other that GetNextGunId could name.
        GunCommandEx::cmd_Gun_Pack(gun, shooter->gunManager->GetNextGunId(), forced);
        RunSeconds(3);
        EXPECT_EQ(shooter->selectedGun(), gun) << forced;
        EXPECT_EQ(StateOf(gun), "Idle") << forced;
        const int32_t full = gun->magazine->GetCurMagazineSize();
        // The state alone would not show that the gun still works, so it is fired too. A pistol
        // spends one round for a press.
        GunCommandEx::cmd_Gun_Trigger(gun, false);
        RunSeconds(1.5);
        EXPECT_EQ(full - gun->magazine->GetCurMagazineSize(), 1) << forced;
    }
}

namespace {

TEST_F(GunFiring, ADeadShootersGunFliesOffOnceAndIsPutBackStill)
{
    const Ref<Shooter> shooter = MakeGunner({kStitcher});
    // Taken while the gun is in hand, because the controller's object is the one that gets the
    // rigid body and flies off.
    const Ref<GunController> hand = shooter->selectedGun()->gunController->NowController();
    shooter->gunManager->BlowUpGun(true);
    // Gives the physics some steps before the velocity is read.
    RunFrames(10);
    const Ref<engine::RigidBody> body = hand->GetComponent<engine::RigidBody>();
    ASSERT_TRUE(body);
    // A kinematic body is not moved by forces, so this has to be off for the push to carry the gun
    // away.
    EXPECT_FALSE(body->isKinematic);
    EXPECT_GT(glm::length(body->Velocity()), 0) << "pushed up";
    EXPECT_EQ(hand->GetObject().layer, engine::Layer{"Mother"});

    shooter->gunManager->BlowUpGun(false);
    // Putting the gun back leaves the body on its object and only makes it kinematic, which holds
    // the gun still.
    EXPECT_TRUE(body->isKinematic);
    shooter->gunManager->BlowUpGun(true);
    // Blowing the gun up again has to find the existing body. Adding one each time would show as 2
    // here.
    EXPECT_EQ(hand->GetObject().GetComponents<engine::RigidBody>().size(), 1u) << "the body it got the first time";
    EXPECT_FALSE(body->isKinematic);
}

} // namespace
