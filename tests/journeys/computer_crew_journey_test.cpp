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
#include "battle/units/health_system.h"
#include "battle/units/shooters/shooter_base.h"
#include "battle/units/unit_info.h"
#include "sandbox/account.h"
#include "sandbox/battle/battle_server.h"
#include "support/journey.h"

namespace {

BattleState State()
{
    const auto& holder = GameManager::Instance()->battleSceneManagerHolder;
    const Ref<BattleSceneManagerBase> open = holder ? holder->GetManager() : nullptr;
    return open ? open->battleState : BattleState::None;
}

Ref<ZANTO::Player> Me()
{
    return BattlePlayerManager::Instance()->GetUserPlayer();
}

Ref<ZANTO::Player> Rival()
{
    const int32_t myTeam = Me()->playerInfo->playerData->teamNum;
    return BattlePlayerManager::Instance()->GetOtherPlayers(myTeam, true).at(0);
}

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
