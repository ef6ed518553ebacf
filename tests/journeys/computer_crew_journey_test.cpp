#include "battle/ai/track/car_path_manager.h"
#include "battle/ai/track/track_battle.h"
#include "battle/flow/battle_scene_manager_base.h"
#include "battle/flow/battle_scene_manager_holder.h"
#include "battle/flow/game_manager.h"
#include "battle/guns/bullet_gun.h"
#include "battle/guns/gun_base.h"
#include "battle/guns/gun_state.h"
#include "battle/guns/magazine.h"
#include "battle/guns/recoil.h"
#include "battle/hud/gauges/hp_gauge.h"
#include "battle/roster/battle_player_manager.h"
#include "battle/roster/player.h"
#include "battle/units/cars/zanto_car.h"
#include "battle/units/health_system.h"
#include "battle/units/shooters/shooter_base.h"
#include "data/battle/player_info.h"
#include "data/battle/unit_info.h"
#include "engine/base/random.h"
#include "engine/device/screen.h"
#include "engine/ui/widget.h"
#include "sandbox/account.h"
#include "sandbox/battle/battle_server.h"
#include "support/battle_players.h"
#include "support/computer_battle.h"
#include "support/journey.h"
#include "support/person_at_the_controls.h"
#include "support/study.h"

#include <algorithm>
#include <iterator>
#include <optional>

namespace {

BattleState State()
{
    const auto& holder = GameManager::Instance()->battleSceneManagerHolder;
    const Ref<BattleSceneManagerBase> open = holder ? holder->GetManager() : nullptr;
    return open ? open->battleState : BattleState::None;
}

using BattlePlayers::Me;
using BattlePlayers::Rival;

/// What the computer's gunner was seen to do, frame by frame.
struct Watched {
    int rises = 0;
    int crouches = 0;
    /// Runs of shots with a pause between them.
    int bursts = 0;
    int shots = 0;
    int reloads = 0;
};

/// A pause this much longer than the gun's time between shots ends a burst.
constexpr float kBurstGap = 0.2f;

class ComputerCrewJourney : public RecordedJourney {
protected:
    void EnterDuel()
    {
        AsDeveloper();
        player.EnterLobby();
        EnterDuelByTheDevelopersButton(player);
        player.Wait(1);
    }
};

TEST_F(ComputerCrewJourney,
       TheComputersGunnerTakesCoverRisesFiresBurstsAndReloadsAndItsHitsReachThePlayerThroughTheServer)
{
    EnterDuel();
    auto& server = sandbox.Find<sandbox::BattleServer>();
    const std::string room = server.LiveRooms().at(0);
    const Ref<ShooterBase> theirs = Rival()->GetMainShooter();
    const Ref<ShooterBase> mine = Me()->GetMainShooter();
    const int32_t myUnit = mine->GetIDs().unit_id;
    const float full = mine->health->maxHP;
    ASSERT_GT(full, 0);
    ASSERT_TRUE(theirs->crouched) << "the crews start in cover";

    // The player's gunner stands in the open, which makes it the computer's first choice.
    player.Tap("FirePanel/Cover").Wait(0.5f);
    Watched seen;
    bool crouched = theirs->crouched;
    int32_t bullets = -1;
    bool reloading = false;
    float sinceShot = 10;
    float lowest = full;
    player.afterFrame = [&](double) {
        if (theirs->crouched != crouched)
            ++(theirs->crouched ? seen.crouches : seen.rises);
        crouched = theirs->crouched;
        sinceShot += 1.0f / 60;
        if (const Ref<GunBase> gun = theirs->selectedGun(); gun && gun->magazine) {
            const int32_t now = gun->magazine->GetCurMagazineSize();
            if (bullets >= 0 && now < bullets) {
                seen.shots += bullets - now;
                seen.bursts += sinceShot >= gun->FireRate() + kBurstGap ? 1 : 0;
                sinceShot = 0;
            }
            bullets = now;
            if (gun->IsReloading() && !reloading)
                ++seen.reloads;
            reloading = gun->IsReloading();
        }
        lowest = std::min(lowest, mine->health->currentHP());
    };
    // The sandbox's server keeps the player's gunner alive, as a medic would, so that the computer fights on.
    player.eachFrame = [&] {
        if (server.HitPoints(room, myUnit).value_or(full) < full * 0.3f)
            server.SetHitPoints(room, myUnit, full);
    };
    player.WaitUntil([&] { return seen.rises >= 2 && seen.crouches >= 2 && seen.bursts >= 3 && seen.reloads >= 1; },
                     "the computer's gunner to rise, crouch, fire bursts and reload", 90);

    // Its hits are this client's reports: the server took them, and its word moved the player's gauge.
    const std::optional<sandbox::BattleServer::Shots> reported =
        server.ReportedShots(room, Rival()->playerInfo->playerData->player_id);
    ASSERT_TRUE(reported);
    EXPECT_GT(reported->fired, 0);
    EXPECT_GT(reported->hits, 0);
    EXPECT_LT(lowest, full) << "the player was hit";
    player.eachFrame = {};
    player.afterFrame = {};
    player.Step(3);
    EXPECT_FLOAT_EQ(mine->health->currentHP(), server.HitPoints(room, myUnit).value_or(-1))
        << "the client shows the server's hit points";
    EXPECT_NEAR(mine->health->hpGauge->targetVal, mine->health->currentHP() / full, 0.005f);
    player.Look("computer-crew-duel");
}

TEST_F(ComputerCrewJourney, TheTrackClockRunsAheadAsTheServersClockDoesByATenthAtMost)
{
    auto& server = sandbox.Find<sandbox::BattleServer>();
    server.battleTime = TimeSpan::FromHours(1);
    EnterDuel();
    const Ref<CarPathManager> track = track::OpenManager();
    ASSERT_TRUE(track);
    EXPECT_NEAR(track->GetDiffRatio(), 1, 0.02f) << "a few seconds in";

    // The servers' clock moves on by two minutes: at the next synchronisation the track runs a little faster.
    sandbox.clock.Advance(TimeSpan::FromMinutes(2));
    player.WaitUntil([&] { return track->GetDiffRatio() > 1.04f; }, "the clock's synchronisation", 15);
    EXPECT_LT(track->GetDiffRatio(), 1.1f);

    // Ten minutes more, and it runs a tenth fast, no faster.
    sandbox.clock.Advance(TimeSpan::FromMinutes(10));
    player.WaitUntil([&] { return track->GetDiffRatio() >= 1.1f - 1e-6f; }, "the clock's synchronisation", 15);
    EXPECT_FLOAT_EQ(track->GetDiffRatio(), 1.1f);
    const float before = track->passedTime;
    player.Wait(1);
    EXPECT_NEAR(track->passedTime - before, 1.1f * track::TrackSpeed(), 0.05f);
}

TEST_F(ComputerCrewJourney, TheComputersDriverTakesItsTurnAndFiresAtThePlayerFromOutsideTheCar)
{
    // Dutch in the gunner's seat brings the driver's turn; the computer's crew is the player's, so it has it too.
    sandbox.EditPlayer([](sandbox::World&, sandbox::Account& me) { std::swap(me.shooter, me.driver); });
    EnterDuel();
    const Ref<ShooterBase> driver = Rival()->GetMainDriver();
    ASSERT_TRUE(driver);
    ASSERT_TRUE(driver->crouched) << "the driver starts at the wheel";

    // The turn is cast as soon as it is ready: the driver rises, and his gun fires at the player's crew.
    int shots = 0;
    bool rose = false;
    const STATE_BASE* last = nullptr;
    player.afterFrame = [&](double) {
        rose = rose || !driver->crouched;
        const Ref<GunBase> gun = driver->selectedGun();
        const STATE_BASE* now = gun && gun->gunCommander ? gun->gunCommander->GetState() : nullptr;
        shots += now == &GUN_STATE_NEW::FIRE && last != now ? 1 : 0;
        last = now;
    };
    player.WaitUntil([&] { return rose; }, "the computer's driver to rise", 15);
    player.WaitUntil([&] { return shots >= 1; }, "the computer's driver to fire", 6);
    player.WaitUntil([&] { return driver->crouched; }, "the driver back at the wheel", 10);
    player.afterFrame = {};
    player.Look("computer-driver-turn");
}

TEST_F(ComputerCrewJourney, TheAutomaticsClimbStaysCloseOverAShortBurstAndComesBackOnceTheTriggerIsLetGo)
{
    EnterDuel();
    player.Tap("FirePanel/Cover").Tap("GunSwap/Swap").Wait(1.5f);
    const Ref<BulletGun> gun = dynamic_cast<BulletGun*>(Me()->GetMainShooter()->selectedGun().Get());
    ASSERT_TRUE(gun && gun->recoil);
    ASSERT_EQ(gun->gunInfo->stat->gunCategory, GunCategory::Machine);
    float highest = 0;
    player.afterFrame = [&](double) { highest = std::max(highest, gun->recoil->GetCurAimRadius()); };
    player.Hold("FirePanel/Fire").Wait(0.5f).Release();
    EXPECT_GT(highest, 0) << "the burst kicked";
    EXPECT_LT(highest, 25) << "five rounds stay within a degree or two of the crosshair";
    player.Wait(1);
    EXPECT_FLOAT_EQ(gun->recoil->GetCurAimRadius(), 0) << "at rest a second after the trigger is let go";

    // Held on, the climb goes no further than the gun's circle.
    player.Hold("FirePanel/Fire").Wait(2).Release();
    EXPECT_LE(highest, gun->gunInfo->stat->maxRecoilRadius + 1e-3f);
    player.Wait(1);
    player.afterFrame = {};
    EXPECT_FLOAT_EQ(gun->recoil->GetCurAimRadius(), 0);
}

/// The next rounds go through the aim point as the frame leaves it, so that is where the dot is drawn and where the
/// crosshair looks for an enemy under it: were it a frame behind, a climbing aim would carry quick shots off a gunner
/// that the crosshair still showed red.
TEST_F(ComputerCrewJourney, TheCrosshairsDotMarksThePixelTheNextRoundsGoThroughWhileQuickShotsClimbOnALargerScreen)
{
    engine::Screen::Resize(1920, 1080);
    EnterDuel();
    player.Tap("FirePanel/Cover").Wait(1);
    const Ref<BulletGun> gun = dynamic_cast<BulletGun*>(Me()->GetMainShooter()->selectedGun().Get());
    ASSERT_TRUE(gun && gun->recoil);
    const Ref<engine::Widget> dot = player.Find("Dot");
    const Vec2 middle = engine::Screen::Size() * 0.5f;
    float widest = 0;
    float worst = 0;
    player.afterFrame = [&](double) {
        const Vec2 aim = gun->recoil->CurAimPosition();
        worst = std::max(worst, glm::length(dot->ScreenBounds().Center() - middle - aim));
        widest = std::max(widest, glm::length(aim));
    };
    for (int tap = 0; tap < 4; ++tap)
        player.Tap("FirePanel/Fire").Wait(0.3f);
    player.afterFrame = {};
    // Each kick is drawn from the battle's chance, which the rival's own draws move on: four quick shots climb some
    // twenty pixels, and ten is already five times what the dot may stray.
    EXPECT_GT(widest, 10) << "the shots kicked the aim, each before the last had settled";
    EXPECT_LT(worst, 2) << "pixels between the dot and the aim point";
}

} // namespace

namespace {

/// The personality pool of the computer's gunner.
uint32_t RivalsPool()
{
    const Ref<ShooterBase> theirs = Rival()->GetMainShooter();
    return theirs->shooterBaseInfo && theirs->shooterBaseInfo->AIInfo ? theirs->shooterBaseInfo->AIInfo->PoolID : 0;
}

/// A new player's league battles against the computer, fought to the end in one way.
class ComputerBalanceJourney : public ComputerCrewJourney {
protected:
    /// Each duel seeds the battle's chance of its own, which a replay from the launch cannot follow.
    ComputerBalanceJourney() { StopRecording(); }

    /// Enters a duel of the seed's chance against a rival of the pool: odd seeds fight with the pistol, even ones with
    /// the automatic the player has beside it.
    void EnterSeededDuel(uint64_t seed, uint32_t pool)
    {
        engine::Random::Seed(seed);
        EnterDuel();
        EXPECT_EQ(RivalsPool(), pool);
        if (seed % 2 == 0) {
            player.Tap("GunSwap/Swap");
            player.WaitUntil(
                [] {
                    return Me()->GetMainShooter()->selectedGun()->gunInfo->stat->gunCategory == GunCategory::Machine;
                },
                "the automatic up", 5);
        }
    }

    /// Fights until the duel is over and tells whether the rival's gunner fell.
    bool Fight(Fighting how, uint64_t seed = 1)
    {
        constexpr float kLongest = 240;
        // The rival's gunner, kept: once it falls its player is out of play, and the registry no longer names it.
        Ref<ShooterBase> theirs = Rival()->GetMainShooter();
        PersonAtTheControls{player, seed}.Fight(how, [&theirs] { return theirs; }, kLongest);
        EXPECT_NE(State(), BattleState::Duel) << "the duel's end";
        return theirs->health->currentHP() <= 0;
    }
};

constexpr uint32_t kRookiePool = 4;

constexpr uint64_t kRookieSeeds[] = {1, 2, 3, 4, 5, 6};
constexpr uint64_t kVeteranSeeds[] = {1, 2, 3, 4};

/// Each duel's share of the gunner's hit points left, or 0 for a duel lost.
void JudgeRookieDuels(const std::vector<float>& spares)
{
    constexpr float kSpareAtLeast = 0.55f;
    float sum = 0;
    for (const float spare : spares)
        sum += spare;
    const float won = float(std::ranges::count_if(spares, [](float spare) { return spare > 0; }));
    EXPECT_GE(won / float(spares.size()), 0.8f) << "most first duels won:" << EachFigure(spares);
    EXPECT_GT(sum / float(spares.size()), kSpareAtLeast) << "won with hit points to spare:" << EachFigure(spares);
    EXPECT_LT(sum / float(spares.size()), 0.9f) << "the Rookie still draws blood:" << EachFigure(spares);
}

/// 1 for a duel won, 0 for one lost.
void JudgeVeteranDuels(const std::vector<float>& results)
{
    const float won = float(std::ranges::count(results, 1.0f));
    EXPECT_LE(won / float(results.size()), 0.5f) << "the Veteran wins most:" << EachFigure(results);
}

Study rookieDuels{"FirstRookieDuelJourney", {std::begin(kRookieSeeds), std::end(kRookieSeeds)}, JudgeRookieDuels};
Study veteranDuels{"VeteranDuelJourney", {std::begin(kVeteranSeeds), std::end(kVeteranSeeds)}, JudgeVeteranDuels};

/// A new player's first duels against the computer, each with chance of its own. Whether one duel is won swings with
/// the smallest change of timing, so the duels are weighed together: a person wins most and loses hit points in each.
class FirstRookieDuelJourney : public ComputerBalanceJourney, public testing::WithParamInterface<uint64_t> {
protected:
    static void TearDownTestSuite() { rookieDuels.JudgeInThisProcess(); }
};

TEST_P(FirstRookieDuelJourney, ANewPlayersFirstComputerIsARookieWhomAPersonAimingRoughlyAtItsGunnerBeats)
{
    EnterSeededDuel(GetParam(), kRookiePool);
    const float full = Me()->GetMainShooter()->health->maxHP;
    const bool won = Fight(Fighting::LikeAPerson, GetParam());
    rookieDuels.Note(GetParam(), won ? Me()->GetMainShooter()->health->currentHP() / full : 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, FirstRookieDuelJourney, testing::ValuesIn(kRookieSeeds));

TEST(Balance, FirstRookieDuelJourney)
{
    rookieDuels.JudgeGathered();
}

constexpr uint32_t kVeteranPool = 3;

/// A player on a winning run in a higher league meets the Veteran, whom the same person seldom beats.
class VeteranDuelJourney : public ComputerBalanceJourney, public testing::WithParamInterface<uint64_t> {
protected:
    static void TearDownTestSuite() { veteranDuels.JudgeInThisProcess(); }
};

TEST_P(VeteranDuelJourney, APlayerOnAWinningRunInAHigherLeagueMeetsTheVeteranWhoWinsMostDuelsAgainstAPerson)
{
    sandbox.EditPlayer([](sandbox::World&, sandbox::Account& me) {
        me.league = 4;
        me.winStreak = 3;
    });
    EnterSeededDuel(GetParam(), kVeteranPool);
    veteranDuels.Note(GetParam(), Fight(Fighting::LikeAPerson, GetParam()) ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, VeteranDuelJourney, testing::ValuesIn(kVeteranSeeds));

TEST(Balance, VeteranDuelJourney)
{
    veteranDuels.JudgeGathered();
}

/// What a crew has left as the battle's time limit weighs it: the sum of its units' shares of their hit points.
float ShareLeft(const Ref<ZANTO::Player>& player)
{
    float left = 0;
    for (const Ref<Unit>& unit :
         {Ref<Unit>{player->GetMainShooter()}, Ref<Unit>{player->GetMainDriver()}, Ref<Unit>{player->GetCar()}}) {
        if (unit && unit->health)
            left += unit->health->currentHP() / std::max(1.0f, unit->health->maxHP);
    }
    return left;
}

TEST_F(ComputerBalanceJourney, ThePlayerWhoFiresWithoutAimingLosesToTheRookie)
{
    EnterDuel();
    EXPECT_FALSE(Fight(Fighting::WithoutAiming));
    // The player's gunner falls, or holds out to the time limit with less of the crew left than the rival's.
    EXPECT_TRUE(Me()->GetMainShooter()->health->currentHP() <= 0 || ShareLeft(Me()) < ShareLeft(Rival()))
        << "the gunner on " << Me()->GetMainShooter()->health->currentHP() << ", the crews' shares " << ShareLeft(Me())
        << " and " << ShareLeft(Rival());
}

TEST_F(ComputerBalanceJourney, ThePlayerWhoStaysInCoverLosesToTheRookie)
{
    EnterDuel();
    EXPECT_FALSE(Fight(Fighting::InCover));
}

} // namespace
