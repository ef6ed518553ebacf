/*
 * Checks how cars ride a closed track: a shared clock, a runner per car that turns clock time plus
 * a zone offset into a point on the curve, and a tracker whose behaviour steers the car around
 * that point. Most tests use a small square loop built by hand, so positions can be worked out on
 * paper, while the last one loads a real harbour track. State passes through singletons: the path
 * list and the wanted path name must be in place before a CarPathManager is created, because it
 * looks its path up at that moment. Cars then join through their trackers and appear in the
 * manager's runner and boid collections.
 */
#include "battle/ai/track/car_path.h"
#include "battle/ai/track/car_path_manager.h"
#include "battle/ai/track/car_path_runner.h"
#include "battle/ai/track/track_battle.h"
#include "battle/ai/track/track_boid_behaviour.h"
#include "battle/ai/track/track_path_behaviour.h"
#include "battle/ai/track/track_squid_behaviour.h"
#include "battle/ai/track/tracker.h"
#include "battle/flow/game_manager.h"
#include "battle/roster/battle_player_manager.h"
#include "battle/roster/player.h"
#include "data/assets/asset_bundle_controller.h"
#include "engine/scene/templates.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "support/battle_players.h"
#include "support/frames.h"
#include "support/log_capture.h"

#include <gmock/gmock.h>

#include <tuple>

namespace {

using ZANTO::BATTLE_TRACK_MOVEMENT_TYPE;
using ZANTO::TRACK_POSITION_ZONE;

// The runner and the zone manager take zones as plain integers, while the enum is scoped and does
// not convert by itself.
int32_t Z(TRACK_POSITION_ZONE zone)
{
    return static_cast<int32_t>(zone);
}

/// A square loop 40 on a side with eight way points, driven in 80 s, and a track manager for it.
struct TrackFixture : testing::Test {
    // Builds from the bottom up: way points, then the path with its curve, then the path list,
    // then the wanted name. The CarPathManager comes last because it resolves "Path_Test" while
    // its component is being added.
    void SetUp() override
    {
        const Ref<SceneObject> track = SceneObject::Create("Path_Test");
        const std::vector<Vec3> corners{{0, 0, 0},   {20, 0, 0},  {40, 0, 0}, {40, 0, 20},
                                        {40, 0, 40}, {20, 0, 40}, {0, 0, 40}, {0, 0, 20}};
        std::vector<SimpleZantoCarWaypoint> points;
        for (size_t i = 0; i < corners.size(); ++i) {
            const Ref<SceneObject> object = SceneObject::Create(Format("{0}", 10000 + i), track);
            object->SetPosition(corners[i]);
            const Ref<ZantoCarWaypoint> waypoint = object->AddComponent<ZantoCarWaypoint>();
            // Both edges lie 2 units from the corner along z, whatever way the road runs there, so
            // the middle of the road passes exactly through the corners.
            waypoint->wayPointPath = {WayPoint{corners[i] + Vec3{0, 0, -2}, corners[i], corners[i] + Vec3{0, 0, 2}}};
            waypoints.push_back(waypoint);
        }
        path = track->AddComponent<CarPath>();
        path->waypoints = waypoints;
        // The curve is made straight from the eight way points without a bake, so an eighth of the
        // loop, 10 s of the 80, leads from one corner point to the next.
        path->bezier = std::make_shared<MyBezier>(waypoints);
        path->secondsForFullLoop = 80;
        // One detail point per way point, 10 s apart. They hold no drift until a test fills them
        // in.
        path->detail_PathInfo.resize(8);

        const Ref<SceneObject> paths = SceneObject::Create("PathManager");
        const Ref<PathManager> pathManager = paths->AddComponent<PathManager>();
        pathManager->pathList = {path};
        PathManagerGetter::Instance()->pathManager = pathManager;
        GameManager::Instance()->willLoadCarPathName = "Path_Test";
        manager = SceneObject::Create("CarPathManager")->AddComponent<CarPathManager>();
    }

    /// A player with its tracker, on the track.
    Ref<ZANTO::Player> AddCar(int32_t id, bool controlled = false, int32_t team = 1)
    {
        const Ref<SceneObject> object = SceneObject::Create(Format("Player{0}", id));
        const Ref<ZANTO::Player> player = object->AddComponent<ZANTO::Player>();
        player->playerInfo = Make<cPlayerInfo>();
        player->playerInfo->playerData = Make<cPlayerData>();
        player->playerInfo->playerData->player_id = id;
        player->playerInfo->playerData->controlledTarget = controlled;
        player->playerInfo->playerData->localUser = controlled;
        player->playerInfo->playerData->teamNum = team;
        BattlePlayers::Register(player);
        const Ref<Tracker> tracker = object->AddComponent<Tracker>();
        tracker->CreateTracker();
        tracker->InitTracker();
        tracker->FrameMove(0);
        return player;
    }

    static Ref<CarPathRunner> RunnerOf(const Ref<ZANTO::Player>& player) { return track::TrackerOf(*player)->runner; }

    std::vector<Ref<ZantoCarWaypoint>> waypoints;
    Ref<CarPath> path;
    Ref<CarPathManager> manager;
};

TEST_F(TrackFixture, TheClockFollowsFrameTimeAndLeansTowardTheServersClock)
{
    EXPECT_EQ(manager->path, path);
    EXPECT_EQ(track::OpenManager(), manager);
    // Measured as a difference, so the test does not depend on where the clock starts.
    const float before = manager->passedTime;
    RunFrames(10);
    EXPECT_NEAR(manager->passedTime - before, 10 * kFrameSeconds, 1e-5f);

    // The ratio is the speed correction for the clock. A difference of 150 gives 5 percent more
    // and 600 gives 10 percent, but 6000 still gives 10, so a large gap is closed gradually
    // instead of by a jump. A negative difference slows the clock in the same way.
    for (const auto [diff, ratio] : {std::pair{600.0f, 1.1f}, {-600.0f, 0.9f}, {150.0f, 1.05f}, {6000.0f, 1.1f}}) {
        manager->serverDiffTime = diff;
        EXPECT_NEAR(manager->GetDiffRatio(), ratio, 1e-5f) << diff;
    }
    // Stopping holds the clock at its exact value while frames go on running. Other tests rely on
    // this to place runners at a chosen time.
    manager->moveStop = true;
    const float stopped = manager->passedTime;
    RunFrames(3);
    EXPECT_EQ(manager->passedTime, stopped);
}

TEST_F(TrackFixture, AMissingTrackIsLogged)
{
    LogCapture log;
    // Must be set before the component is added, since the lookup happens then. The list holds
    // just "Path_Test", so the path stays null and does not fall back to another track.
    GameManager::Instance()->willLoadCarPathName = "Path_Nowhere";
    const Ref<CarPathManager> other = SceneObject::Create("Other")->AddComponent<CarPathManager>();
    EXPECT_FALSE(other->path);
    EXPECT_TRUE(log.Has("Cant find pathName!"));
}

TEST_F(TrackFixture, RunnersRideTheSharedClockPlusTheirZone)
{
    const Ref<ZANTO::Player> a = AddCar(3);
    const Ref<ZANTO::Player> b = AddCar(5);
    RunnerOf(a)->SetTrackPosition(0);
    RunnerOf(b)->SetTrackPosition(1);
    EXPECT_TRUE(RunnerOf(a)->GetObject().name == "CarPathRunner3");
    RunFrames(30);
    // The clock held at chosen moments. Eight way points round in 80 s: one every 10 s, each 20 apart. Both zones lie
    // on the middle of the road, and zone 1 rides 0.2 s of track time ahead (its 0.1 s offset enters twice), so it is
    // where zone 0 is 0.2 s later.
    manager->moveStop = true;
    // Between way points the curve bends by its handles, each a sixth (0.166) of the way between the neighbours of
    // its end. Halfway from (40, 0, 0) to (40, 0, 20) that is (40 + 7.5 0.166, 0, 10 - 7.5 0.166). A fiftieth of the
    // way from (0, 0, 0) to (20, 0, 0), with the handle (3.32, 0, -3.32) beside the start and (13.36, 0, 0) beside
    // the end: 3 0.98^2 0.02 = 0.0576 of the first and 3 0.98 0.02^2 = 0.0012 of the second.
    const Vec3 halfway{41.245f, 0, 8.755f};
    // This comes to about (0.207, 0, -0.191). Straight interpolation would give (0.4, 0, 0), so
    // the case tells the curve apart from a polyline.
    const Vec3 justAfterTheStart{0.0576f * 3.32f + 0.0012f * 13.36f, 0, 0.0576f * -3.32f};
    // Each pair of rows gives one place reached from both zones: zone 1 at 9.8 s stands where zone
    // 0 stands at 10 s. The rows at 90 s check the wrap, since 90 - 80 = 10 s leads to (20, 0, 0)
    // again.
    const std::tuple<float, int, Vec3> cases[] = {
        {0, 0, Vec3{0, 0, 0}},   {0, 1, justAfterTheStart},  {10, 0, Vec3{20, 0, 0}}, {9.8f, 1, Vec3{20, 0, 0}},
        {20, 0, Vec3{40, 0, 0}}, {19.8f, 1, Vec3{40, 0, 0}}, {25, 0, halfway},        {24.8f, 1, halfway},
        {90, 0, Vec3{20, 0, 0}}, {89.8f, 1, Vec3{20, 0, 0}},
    };
    for (const auto& [time, zone, expected] : cases) {
        manager->passedTime = time;
        // The runners work out their position during a frame, so one has to run after the clock is
        // set. As the clock is stopped, that frame does not move it off the chosen time.
        RunFrames(1);
        const Ref<CarPathRunner> runner = RunnerOf(zone == 0 ? a : b);
        EXPECT_NEAR(glm::length(runner->trackPosition - expected), 0, 1e-2f) << "zone " << zone << " at " << time;
    }
}

TEST_F(TrackFixture, ChaseTimeDecaysAndWayPointsHearOfEntriesAndExits)
{
    const Ref<ZANTO::Player> a = AddCar(3);
    const Ref<CarPathRunner> runner = RunnerOf(a);
    // The decay ends at exactly zero: a remainder of 0.00005 is gone after one 16 ms step, whereas
    // a full 1 loses less than a tenth in the same step.
    runner->chaseTimer = 0.00005f;
    runner->FrameMove(0.016f);
    EXPECT_EQ(runner->chaseTimer, 0);
    runner->chaseTimer = 1;
    runner->FrameMove(0.016f);
    EXPECT_GT(runner->chaseTimer, 0.9f);
    EXPECT_LT(runner->chaseTimer, 1);

    // Drops whatever AddCar's own frame recorded, so the size check at the end counts just the
    // calls made here.
    manager->runnerWaypoint.clear();
    const Ref<SceneObject> car = &a->GetObject();
    manager->UpdateRunnerWayPoint(car, waypoints[0]);
    EXPECT_THAT(waypoints[0]->entered, testing::ElementsAre(car));
    manager->UpdateRunnerWayPoint(car, waypoints[1]);
    // Reporting the same way point twice must not enter the car a second time. Moving on from way
    // point 0 also has to take the car out of that one's list.
    manager->UpdateRunnerWayPoint(car, waypoints[1]);
    EXPECT_TRUE(waypoints[0]->entered.empty());
    EXPECT_THAT(waypoints[1]->entered, testing::ElementsAre(car));
    // A car has a single record that is overwritten as it moves on. Were it appended to, the size
    // would be 2 here.
    ASSERT_EQ(manager->runnerWaypoint.size(), 1u);
    EXPECT_EQ(manager->runnerWaypoint[0].waypoint, waypoints[1]);
}

TEST_F(TrackFixture, DriftFollowsTheDetailPointsAndPicksTheSpinSide)
{
    const Ref<ZANTO::Player> a = AddCar(3);
    RunFrames(1);
    const Ref<CarPathRunner> runner = RunnerOf(a);
    EXPECT_EQ(runner->secondsForFullLoop, 80) << "the track's loop, from the first frame";
    // The angles are 2, 4 and six times -2, one per sub path. Their sum is 2 + 4 - 12 = -6, and
    // its sign decides the spin direction checked below.
    for (size_t i = 0; i < path->detail_PathInfo.size(); ++i)
        path->detail_PathInfo[i].driftAngle = {i == 0 ? 2.0f : i == 1 ? 4.0f : -2.0f};
    // Halfway between detail points 0 and 1 of eight, on an 80 s loop: 5 s.
    runner->GetPointAtTime(5 - runner->passedTimeAbsolute(), true, 0.0f);
    // The time argument counts from the runner's own clock, so subtracting passedTimeAbsolute
    // makes it land on 5 s of the loop. That is 5 * 8 / 80 = 0.5 detail points, midway between the
    // angles 2 and 4.
    EXPECT_NEAR(runner->currentDriftAngle, 3, 1e-3f);
    EXPECT_EQ(runner->spinDir, -1) << "the eight drifts ahead sum to -6";
    // At the last point the interpolation runs toward point 0.
    runner->GetPointAtTime(75 - runner->passedTimeAbsolute(), true, 0.0f);
    // 75 * 8 / 80 = 7.5, so the angle lies midway between -2 at point 7 and 2 at point 0. Without
    // the wrap there would be no second point to blend with.
    EXPECT_NEAR(runner->currentDriftAngle, 0, 1e-3f);
    // The spin turns toward the side chosen by the last GetPointAtTime call, so that call has to
    // come first.
    runner->StartSpin();
    EXPECT_TRUE(runner->isSpin);
    EXPECT_EQ(runner->spinSpeed, static_cast<float>(runner->spinDir) * 300);
    // The start angle is checked against a range ten degrees wide, not against one value.
    EXPECT_GE(runner->flickFlackStartAngle, 70 + 0.75f);
    EXPECT_LE(runner->flickFlackStartAngle, 80 + 0.75f);
}

TEST_F(TrackFixture, TheControlledCarFollowsThePathAndOthersWander)
{
    const Ref<ZANTO::Player> me = AddCar(3, true);
    const Ref<ZANTO::Player> other = AddCar(5);
    const Ref<Tracker> mine = track::TrackerOf(*me);
    const Ref<Tracker> theirs = track::TrackerOf(*other);
    // The behaviour follows from whether the car is controlled: the controlled one keeps to the
    // path and the other wanders. The controlled car's runner also becomes the manager's reference
    // runner, while both cars count as boids.
    EXPECT_EQ(mine->trackBehaviour->GetType(), BATTLE_TRACK_MOVEMENT_TYPE::PATH);
    EXPECT_EQ(theirs->trackBehaviour->GetType(), BATTLE_TRACK_MOVEMENT_TYPE::SQUID);
    EXPECT_EQ(manager->managerRunner, mine->runner);
    EXPECT_TRUE(mine->runner->managerRunner);
    EXPECT_EQ(manager->boids.size(), 2u);

    // Kept as a bare address to compare identity. Asking for the type that is already running must
    // keep the same object, since a new one would lose the state of the wander.
    TrackBehaviourBase* squid = theirs->trackBehaviour.get();
    theirs->SetBehaviour(BATTLE_TRACK_MOVEMENT_TYPE::SQUID);
    EXPECT_EQ(theirs->trackBehaviour.get(), squid) << "the running wander survives";
    // A value with no behaviour behind it leaves the tracker with none at all, and the FrameMove
    // that follows has to cope with the null pointer.
    theirs->SetBehaviour(static_cast<BATTLE_TRACK_MOVEMENT_TYPE>(9));
    EXPECT_FALSE(theirs->trackBehaviour);
    theirs->FrameMove(0.016f);

    mine->OnStartBattle();
    EXPECT_TRUE(mine->trackBehaviour->_EnableCarRot);
    // Disabling goes further than stopping the movement: collision is off, a NONE behaviour
    // without car rotation takes over, the car leaves the boids and the runner map, and the
    // runner's object is deactivated.
    mine->Disable();
    EXPECT_FALSE(mine->collisionWithBoid);
    EXPECT_EQ(mine->trackBehaviour->GetType(), BATTLE_TRACK_MOVEMENT_TYPE::NONE);
    EXPECT_FALSE(mine->trackBehaviour->_EnableCarRot);
    // The other car still counts, although its behaviour is null by now.
    EXPECT_EQ(manager->boids.size(), 1u);
    EXPECT_FALSE(manager->pathRunners.contains(3));
    EXPECT_FALSE(mine->runner->GetObject().IsActiveSelf());
}

TEST_F(TrackFixture, OfAnOverlappingPairOnlyTheLowerIdIsPushed)
{
    // Both cars are controlled so that both get the path behaviour. The static casts to
    // TrackPathBehaviour below are valid only because of this.
    const Ref<Tracker> low = track::TrackerOf(*AddCar(3, true));
    const Ref<Tracker> high = track::TrackerOf(*AddCar(5, true));
    // Lays a car's origin at `at` (plus the same lead for both) without turning it.
    const auto place = [](Tracker& tracker, Vec3 at) {
        tracker.GetObject().SetRotation({1, 0, 0, 0});
        tracker.runner->currentDriftAngle = 0;
        tracker.bodyPositions = {at, at, at};
        bool first = false;
        tracker.trackBehaviour->TraceTracker(nullptr, first, {1, 0, 0, 0}, {}, 0);
    };
    struct Case {
        Vec3 highAt;
        Vec3 push;
    };
    // Cars are kept 2 apart. At 1.6 along x the push is 2 - 1.6 = 0.4 away from the other car. At
    // the same spot there is no direction to take, so the full 2 goes along z. At (1.2, 0.9, 0)
    // the distance is 1.5 and the missing 0.5 points along (-0.8, -0.6, 0), giving (-0.4, -0.3,
    // 0), of which the vertical part is dropped. At 3 nothing overlaps.
    for (const Case& c : {Case{{1.6f, 0, 0}, {-0.4f, 0, 0}}, Case{{0, 0, 0}, {0, 0, 2}},
                          Case{{1.2f, 0.9f, 0}, {-0.4f, 0, 0}}, Case{{3, 0, 0}, {0, 0, 0}}}) {
        place(*low, {0, 0, 0});
        place(*high, c.highAt);
        auto& lower = static_cast<TrackPathBehaviour&>(*low->trackBehaviour);
        auto& higher = static_cast<TrackPathBehaviour&>(*high->trackBehaviour);
        lower.FrameMove(0.016f);
        EXPECT_NEAR(glm::length(lower.collisionVec - c.push), 0, 1e-4f) << c.highAt.x << " " << c.highAt.y;
        // Laid out afresh, so the higher car is judged from the same overlap whatever the lower
        // car's step did to the positions.
        place(*low, {0, 0, 0});
        place(*high, c.highAt);
        higher.FrameMove(0.016f);
        EXPECT_EQ(higher.collisionVec, (Vec3{0, 0, 0})) << "the higher id keeps its place";
    }
}

TEST_F(TrackFixture, AWaveIntoAZonePushesItsOccupantsOutward)
{
    std::vector<Ref<ZANTO::Player>> cars;
    // Fills zones 1 to 3 with the cars of the same id, so each car's expected zone after the wave
    // is its id plus one.
    for (int32_t id = 1; id <= 3; ++id) {
        cars.push_back(AddCar(id));
        RunnerOf(cars.back())->SetTrackPosition(id);
    }
    const Ref<ZANTO::Player> arriving = AddCar(9);
    // The newcomer takes zone 1, and the push runs down the whole chain: 1 to 2, 2 to 3 and 3 to
    // 4. The zones change at once, as the checks right after this call need no frame.
    manager->trackPosManager.Wave(arriving, static_cast<int32_t>(ZANTO::BATTLE_TEAM::FRIENDLY),
                                  Z(TRACK_POSITION_ZONE::F_01), true, {});
    EXPECT_EQ(RunnerOf(arriving)->trackPosZone.nowZone, 1);
    for (int32_t id = 1; id <= 3; ++id)
        EXPECT_EQ(RunnerOf(cars[id - 1])->trackPosZone.nowZone, id + 1) << id;
    // The offset actually ridden, addDistTimer, gets six seconds to reach the 0.1 of zone 1. The
    // zonePos of the third car is 4 * 0.1 = 0.4 in its new zone.
    RunSeconds(6);
    EXPECT_NEAR(RunnerOf(arriving)->addDistTimer, 0.1f, 0.05f);
    EXPECT_NEAR(RunnerOf(cars[2])->trackPosZone.zonePos, 0.4f, 1e-4f);
}

TEST_F(TrackFixture, AWaveInCarClosesItsGapInTenSecondsOfFixedStepsThenWanders)
{
    const Ref<ZANTO::Player> car = AddCar(4);
    const Ref<Tracker> tracker = track::TrackerOf(*car);
    tracker->SetBehaviour(BATTLE_TRACK_MOVEMENT_TYPE::WAVE_IN);
    auto* wave = dynamic_cast<TrackWaveBehaviour*>(tracker->trackBehaviour.get());
    ASSERT_TRUE(wave);
    EXPECT_EQ(wave->chaseTimeGoal, -10) << "a car in front starts ten track seconds ahead";
    // The request is ignored while the car is waving in, so a plain reset cannot cut the approach
    // short.
    tracker->SetBehaviour(BATTLE_TRACK_MOVEMENT_TYPE::NONE);
    EXPECT_EQ(tracker->trackBehaviour.get(), wave) << "a wave-in answers NONE";
    int steps = 0;
    // Runs until the tracker replaces the behaviour by itself. The limit turns an approach that
    // does not end into a failed check instead of a hang, and it leaves enough room only while a
    // fixed step is longer than 10 / 600 s, about 0.0167 s.
    while (tracker->trackBehaviour.get() == wave && steps < 600) {
        tracker->FrameMove(0.05f);
        ++steps;
    }
    // The approach advances by one fixed step per call, not by the 0.05 passed in, which would
    // finish after 10 / 0.05 = 200 calls.
    EXPECT_NEAR(steps, 10 / engine::Time::FixedDelta(), 1);
    EXPECT_EQ(tracker->trackBehaviour->GetType(), BATTLE_TRACK_MOVEMENT_TYPE::SQUID);
}

TEST(HarbourTrack, SixCarsRideTheirZonesAlongTheRoadAndAWavePushesThemOutward)
{
    // Has to come before the template is requested, so that the track is read from the packed
    // bundles.
    AssetBundleController::Instance()->UsePackedBundles();
    const Ref<SceneObject> track = engine::Templates::Instantiate("Path_Harbor");
    ASSERT_TRUE(track);
    const Ref<CarPath> path = track->GetComponent<CarPath>();
    EXPECT_EQ(path->detail_PathInfo.size(), 750u) << "ten points a second of a 75 s loop";
    EXPECT_GE(path->waypoints.size(), 8u);
    const Ref<PathManager> paths = SceneObject::Create("PathManager")->AddComponent<PathManager>();
    paths->pathList = {path};
    PathManagerGetter::Instance()->pathManager = paths;
    GameManager::Instance()->willLoadCarPathName = "Path_Harbor";
    const Ref<CarPathManager> manager = SceneObject::Create("CarPathManager")->AddComponent<CarPathManager>();
    ASSERT_EQ(manager->path, path);

    std::vector<Ref<CarPathRunner>> runners;
    // Three cars ahead, one in the middle and two behind. The fourth, in zone 0, is the controlled
    // car.
    const int32_t zones[] = {Z(TRACK_POSITION_ZONE::F_01), Z(TRACK_POSITION_ZONE::F_02),
                             Z(TRACK_POSITION_ZONE::F_03), 0,
                             Z(TRACK_POSITION_ZONE::B_01), Z(TRACK_POSITION_ZONE::B_02)};
    for (int32_t i = 0; i < 6; ++i) {
        const Ref<SceneObject> object = SceneObject::Create(Format("Player{0}", i + 1));
        const Ref<ZANTO::Player> player = object->AddComponent<ZANTO::Player>();
        player->playerInfo = Make<cPlayerInfo>();
        player->playerInfo->playerData = Make<cPlayerData>();
        player->playerInfo->playerData->player_id = i + 1;
        player->playerInfo->playerData->controlledTarget = zones[i] == 0;
        const Ref<Tracker> tracker = object->AddComponent<Tracker>();
        tracker->CreateTracker();
        tracker->InitTracker();
        tracker->FrameMove(0);
        tracker->runner->SetTrackPosition(zones[i]);
        tracker->OnStartBattle();
        runners.push_back(tracker->runner);
    }
    RunSeconds(3);
    // On the road, and in zone order along it: each zone 0.1 s of track time ahead of the last.
    for (size_t i = 0; i < runners.size(); ++i) {
        const Vec3 at = runners[i]->trackPosition;
        EXPECT_LT(std::abs(at.x), 7) << i;
        EXPECT_GT(at.z, -60) << i;
    }
    // The road runs toward larger z here, so a larger z means further ahead. Zone 1 leads zone 0,
    // zone 3 leads zone 2, and the second zone at the back trails the first.
    EXPECT_GT(runners[0]->trackPosition.z, runners[3]->trackPosition.z);
    EXPECT_GT(runners[2]->trackPosition.z, runners[1]->trackPosition.z);
    EXPECT_LT(runners[5]->trackPosition.z, runners[4]->trackPosition.z);

    const Ref<SceneObject> arriving = SceneObject::Create("Player9");
    const Ref<ZANTO::Player> newcomer = arriving->AddComponent<ZANTO::Player>();
    newcomer->playerInfo = Make<cPlayerInfo>();
    newcomer->playerInfo->playerData = Make<cPlayerData>();
    newcomer->playerInfo->playerData->player_id = 9;
    const Ref<Tracker> tracker = arriving->AddComponent<Tracker>();
    tracker->CreateTracker();
    tracker->InitTracker();
    // The newcomer has not been given a zone before; the wave alone puts it into zone 1.
    manager->trackPosManager.Wave(newcomer, static_cast<int32_t>(ZANTO::BATTLE_TEAM::FRIENDLY), 1, true, {});
    RunSeconds(6);
    // Each zone is worth 0.1 s. The car at index 0 goes from zone 1 to 2 and so to 0.2, and the
    // one at index 2 goes from zone 3 to 4 and so to 0.4.
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(runners[i]->addDistTimer, 0.1f * static_cast<float>(i + 2), 0.02f) << "pushed out one zone";
    EXPECT_NEAR(tracker->runner->addDistTimer, 0.1f, 0.02f);
}

} // namespace
