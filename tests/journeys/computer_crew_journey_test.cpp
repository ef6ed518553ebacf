#include "battle/ai/track/car_path_manager.h"
#include "battle/ai/track/track_battle.h"
#include "battle/flow/battle_player_manager.h"
#include "battle/flow/battle_scene_manager_base.h"
#include "battle/flow/battle_scene_manager_holder.h"
#include "battle/flow/game_manager.h"
#include "battle/flow/player.h"
#include "battle/flow/player_info.h"
#include "battle/guns/gun_base.h"
#include "battle/guns/gun_state.h"
#include "battle/guns/magazine.h"
#include "battle/hud/gauges/hp_gauge.h"
#include "battle/units/cars/zanto_car.h"
#include "battle/units/health_system.h"
#include "battle/units/shooters/shooter_base.h"
#include "battle/units/unit_info.h"
#include "battle/units/zanto_animators.h"
#include "engine/base/random.h"
#include "engine/render/camera.h"
#include "engine/scene/time.h"
#include "engine/ui/ui_root.h"
#include "sandbox/account.h"
#include "sandbox/battle/battle_server.h"
#include "support/battle_players.h"
#include "support/journey.h"

#include <algorithm>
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

class ComputerCrewJourney : public Journey {
protected:
    void EnterDuel()
    {
        AsDeveloper();
        player.EnterLobby().Tap("LobbyMenuPopup/Battle").WaitFor("ReadyForBattlePopup").Tap("AIBattle");
        player.WaitUntil([] { return State() == BattleState::Duel; }, "the duel", 60);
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

} // namespace

namespace {

/// How a player fights the computer.
enum class Fighting {
    /// Out of cover, dragging the crosshair on to the rival gunner's head and firing once it is near.
    Aiming,
    /// Out of cover, firing wherever the crosshair happens to be.
    WithoutAiming,
    /// In cover, never firing.
    InCover,
};

/// A new player's league battles against the computer, fought to the end in one way.
class ComputerBalanceJourney : public ComputerCrewJourney {
protected:
    /// Fights until the duel is over and tells whether the rival's gunner fell.
    bool Fight(Fighting how)
    {
        const Ref<ShooterBase> mine = Me()->GetMainShooter();
        const Ref<ShooterBase> theirs = Rival()->GetMainShooter();
        constexpr float kLongest = 240;
        const float end = engine::Time::Now() + kLongest;
        // The controls go as the end's cut-scene begins, which may be during any wait below: each step looks again.
        const auto fighting = [&] { return State() == BattleState::Duel && engine::Time::Now() < end; };
        while (fighting()) {
            const Ref<GunBase> gun = mine->selectedGun();
            if (how == Fighting::InCover || !player.CanTap("FirePanel/Fire") || !gun || gun->IsReloading()) {
                player.Wait(0.2f);
                continue;
            }
            if (mine->crouched) {
                TapUnlessTheDuelEnds("FirePanel/Cover");
                player.Wait(0.4f);
                continue;
            }
            const std::optional<Vec2> off = OffTarget(theirs);
            if (how == Fighting::Aiming && off && glm::length(*off) > kNearEnough) {
                Steer(*off, theirs);
                continue;
            }
            TapUnlessTheDuelEnds("FirePanel/Fire");
            player.Wait(0.25f);
        }
        EXPECT_NE(State(), BattleState::Duel) << "the duel's end";
        return theirs->health->currentHP() <= 0;
    }

private:
    /// How far from the crosshair, in units of the interface, a player takes the gunner's head to be in its sights.
    static constexpr float kNearEnough = 30;

    /// Where the rival gunner's head is on the screen, from the crosshair in the middle; none while it hides.
    static std::optional<Vec2> OffTarget(const Ref<ShooterBase>& theirs)
    {
        const Ref<engine::Camera> camera = engine::Camera::Main();
        const Ref<SceneObject> head =
            theirs->zantoAnimator ? Ref<SceneObject>{theirs->zantoAnimator->headBone} : Ref<SceneObject>{};
        if (!camera || !head || theirs->crouched)
            return {};
        const Vec3 at = camera->WorldToScreen(head->Position());
        if (at.z <= 0)
            return {};
        return (Vec2{at.x, at.y} - camera->PixelSize() * 0.5f) / engine::UIRoot::PixelsPerUnit();
    }

    /// Taps a control. The duel may end while the tap waits for its control to be still, and the controls go with
    /// it: the tap then waits in vain, which is no fault of the battle's.
    void TapUnlessTheDuelEnds(std::string_view query)
    {
        try {
            player.Tap(query);
        } catch (const std::exception&) {
            if (State() == BattleState::Duel)
                throw;
        }
    }

    /// A thumb on the aim area that learns how far a drag turns the aim: it drags the crosshair towards the gunner,
    /// and next time further, less far or the other way by what this drag did.
    void Steer(Vec2 off, const Ref<ShooterBase>& theirs)
    {
        player.Drag("FirePanel/AimArea", off * _thumb);
        const std::optional<Vec2> after = OffTarget(theirs);
        if (!after)
            return;
        for (int axis = 0; axis < 2; ++axis) {
            if (std::abs(off[axis]) < kNearEnough)
                continue;
            const float left = (*after)[axis] / off[axis];
            if (left > 1)
                _thumb[axis] *= -0.6f;
            else if (left > 0.5f)
                _thumb[axis] *= 1.4f;
            else if (left < -0.5f)
                _thumb[axis] *= 0.6f;
        }
    }

    Vec2 _thumb{0.5f, 0.5f};
};

/// The personality pool of the computer's gunner.
uint32_t RivalsPool()
{
    const Ref<ShooterBase> theirs = Rival()->GetMainShooter();
    return theirs->shooterBaseInfo && theirs->shooterBaseInfo->AIInfo ? theirs->shooterBaseInfo->AIInfo->PoolID : 0;
}

constexpr uint32_t kRookiePool = 1;

/// A new player's first duels against the computer, each with chance of its own. How many hit points one duel leaves
/// swings with the smallest change of timing, so the duels are weighed together.
class FirstRookieDuelJourney : public ComputerBalanceJourney, public testing::WithParamInterface<uint64_t> {
protected:
    static void TearDownTestSuite()
    {
        if (spares.empty())
            return;
        float sum = 0;
        for (const float spare : spares)
            sum += spare;
        EXPECT_GT(sum / float(spares.size()), 0.5f) << "won with hit points to spare";
        spares.clear();
    }

    /// Each duel's share of the gunner's hit points left.
    static inline std::vector<float> spares;
};

TEST_P(FirstRookieDuelJourney, ANewPlayersFirstComputerIsARookieWhomAPlayerAimingAtItsGunnerBeats)
{
    engine::Random::Seed(GetParam());
    EnterDuel();
    EXPECT_EQ(RivalsPool(), kRookiePool);
    const float full = Me()->GetMainShooter()->health->maxHP;
    EXPECT_TRUE(Fight(Fighting::Aiming));
    spares.push_back(Me()->GetMainShooter()->health->currentHP() / full);
}

INSTANTIATE_TEST_SUITE_P(Seeds, FirstRookieDuelJourney, testing::Values(1u, 2u, 3u, 4u));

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
