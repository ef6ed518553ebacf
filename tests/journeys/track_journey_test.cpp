#include "battle/ai/track/car_path.h"
#include "battle/ai/track/car_path_manager.h"
#include "battle/ai/track/car_path_runner.h"
#include "battle/ai/track/track_battle.h"
#include "battle/ai/track/tracker.h"
#include "battle/flow/battle_scene_manager_base.h"
#include "battle/flow/battle_scene_manager_holder.h"
#include "battle/flow/battle_scene_manager_pve.h"
#include "battle/flow/game_manager.h"
#include "battle/modes/net_controller_base.h"
#include "battle/roster/battle_player_manager.h"
#include "battle/roster/player.h"
#include "data/battle/player_info.h"
#include "engine/physics/collider.h"
#include "sandbox/battle/battle_server.h"
#include "support/computer_battle.h"
#include "support/content_with_edited_table.h"
#include "support/journey.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <ranges>

namespace {

/// The spawn rows added for the story's first wave, one after another, past the ids of the sample's own rows.
constexpr int kFirstSpawn = 101;
/// The zones of the wave's five cars, in the order of their rows, counted outward on the enemy's side of the player's
/// car.
constexpr int kZones[] = {1, 2, 3, 4, 5};
/// The map group of the harbour's track, whose first wave is the one above.
constexpr uint32_t kHarbour = 101;

ContentWithEditedTable::EditRows WaveSpawns()
{
    return [](std::vector<engine::CsvRow>& rows) {
        const engine::CsvRow header = rows.front();
        const engine::CsvRow lookouts = rows.at(1);
        for (size_t i = 0; i < std::size(kZones); ++i) {
            engine::CsvRow spawn = lookouts;
            ContentWithEditedTable::Cell(header, spawn, "ID") = std::to_string(kFirstSpawn + int(i));
            ContentWithEditedTable::Cell(header, spawn, "Position") = std::to_string(kZones[i]);
            rows.push_back(spawn);
        }
    };
}

ContentWithEditedTable::EditRows FirstWave()
{
    return [](std::vector<engine::CsvRow>& rows) {
        constexpr const char* kSlots[] = {"M1", "M2", "M3", "M4", "F1"};
        for (size_t i = 0; i < std::size(kSlots); ++i)
            ContentWithEditedTable::Cell(rows.front(), rows.at(1), std::string{kSlots[i]} + "_TSpawn_ID") =
                std::to_string(kFirstSpawn + int(i));
    };
}

/// Made before the journey, whose sandbox hands the content out.
struct HarbourWaveContent {
    const ContentWithEditedTable content{{{"spawn", WaveSpawns()}, {"battle_wave", FirstWave()}}};
};

std::vector<Ref<ZANTO::Player>> Enemies()
{
    return BattlePlayerManager::Instance()->GetOtherTeamPlayers(ZANTO::BATTLE_TEAM::FRIENDLY, true);
}

Ref<CarPathRunner> RunnerOf(const ZANTO::Player& player)
{
    return track::TrackerOf(player)->runner;
}

/// A story battle on the harbour whose first wave brings five cars at once into zones around the player's car.
class TrackJourney : protected HarbourWaveContent, public Journey {
protected:
    TrackJourney() : Journey(content.Path()) {}

    /// From the lobby to the duel of the story battle, with the wave of five in its zones.
    void RideIntoTheWave()
    {
        StartStoryBattleOnMap(player, kHarbour);
        player.WaitUntil([] { return Enemies().size() >= std::size(kZones); }, "the wave of five", 20);
    }
};

/// A car's hull seen from above: its centre, its axes along and across, and its half length and half width.
struct Footprint {
    Vec2 centre;
    Vec2 along;
    Vec2 across;
    Vec2 half;

    static std::optional<Footprint> Of(const ZANTO::Player& player)
    {
        const Ref<SceneObject> hull = player.GetObject().FindDescendant("Hull");
        const Ref<engine::BoxCollider> box = hull ? hull->GetComponentInChildren<engine::BoxCollider>(true) : nullptr;
        if (!box)
            return std::nullopt;
        const auto flat = [](Vec3 v) { return glm::normalize(Vec2{v.x, v.z}); };
        return Footprint{{hull->Position().x, hull->Position().z},
                         flat(hull->Forward()),
                         flat(hull->Right()),
                         {box->size.z / 2, box->size.x / 2}};
    }

    /// How far this footprint reaches along an axis from its centre.
    float Reach(Vec2 axis) const
    {
        return half.x * std::abs(glm::dot(along, axis)) + half.y * std::abs(glm::dot(across, axis));
    }

    /// The widest gap between the two along any of their four axes: below 0 they overlap.
    static float Clearance(const Footprint& a, const Footprint& b)
    {
        float widest = -1e9f;
        for (const Vec2& axis : {a.along, a.across, b.along, b.across})
            widest = std::max(widest, std::abs(glm::dot(b.centre - a.centre, axis)) - a.Reach(axis) - b.Reach(axis));
        return widest;
    }
};

TEST_F(TrackJourney, SixCarsRideTheHarbourInTheirZones)
{
    RideIntoTheWave();
    player.Wait(8);

    // Each car in the zone of its row, all on one side of the player's car, each runner ahead by its zone's offset.
    // The server numbers the wave's players in the order of its slots, which is the order of the rows.
    std::vector<Ref<ZANTO::Player>> cars = Enemies();
    std::ranges::sort(cars, {}, [](const Ref<ZANTO::Player>& car) { return car->playerInfo->playerData->player_id; });
    ASSERT_EQ(cars.size(), std::size(kZones));
    const int side = RunnerOf(*cars.front())->trackPosZone.nowZone < 0 ? -1 : 1;
    for (size_t i = 0; i < cars.size(); ++i) {
        const int zone = RunnerOf(*cars[i])->trackPosZone.nowZone;
        EXPECT_EQ(zone, side * kZones[i]) << "the car of row " << kFirstSpawn + int(i);
        EXPECT_NEAR(RunnerOf(*cars[i])->addDistTimer, 0.1f * float(zone), 0.02f) << zone;
    }
    // They wander across the road in their zones rather than ride in single file: over a few seconds each car's
    // place across the road moves, and the cars spread over more than one lane.
    std::vector<float> start, lowest, highest;
    for (const Ref<ZANTO::Player>& car : cars)
        start.push_back(RunnerOf(*car)->trackPosZone.GetTrackLeftRight());
    lowest = highest = start;
    for (int frame = 0; frame < 60 * 6; ++frame) {
        player.Step();
        for (size_t i = 0; i < cars.size(); ++i) {
            const float across = RunnerOf(*cars[i])->trackPosZone.GetTrackLeftRight();
            lowest[i] = std::min(lowest[i], across);
            highest[i] = std::max(highest[i], across);
        }
    }
    const auto moved = std::ranges::count_if(std::views::iota(size_t{0}, cars.size()),
                                             [&](size_t i) { return highest[i] - lowest[i] > 0.2f; });
    EXPECT_GE(moved, 3) << "most cars wander in six seconds";
    EXPECT_GT(*std::ranges::max_element(highest) - *std::ranges::min_element(lowest), 0.8f)
        << "the cars spread across the road";
    float nearest = 1e9f;
    for (size_t i = 0; i < cars.size(); ++i)
        for (size_t j = i + 1; j < cars.size(); ++j)
            nearest = std::min(nearest, glm::length(cars[i]->GetObject().Position() - cars[j]->GetObject().Position()));
    EXPECT_GT(nearest, 2 * CarPathRunner::CAR_HALF_LENGTH) << "no two cars in one place";
    player.Look("harbour-six-cars");
}

TEST_F(TrackJourney, ALapOfTheWaveFacesTheRoadAndNoTwoHullsTouch)
{
    RideIntoTheWave();
    std::vector<Ref<ZANTO::Player>> cars = Enemies();
    cars.push_back(BattlePlayerManager::Instance()->GetUserPlayer());
    player.WaitUntil(
        [&] { return std::ranges::all_of(cars, [](const auto& car) { return RunnerOf(*car)->IsArrived(); }); },
        "the wave in its zones", 10);

    // Over a whole lap, the turns at both ends included: every car faces along the road, give or take the drift that
    // the track prescribes there and a little for its wander, and no car's hull reaches into another's.
    constexpr float kMostYaw = 17.5f + 8;
    const Ref<CarPath> path = track::OpenManager()->path;
    const int frames = engine::CeilToInt(path->secondsForFullLoop * float(engine::Application::TargetFrameRate()));
    float widestYaw = 0;
    float closest = 1e9f;
    int touching = 0;
    std::vector<Footprint> hulls;
    for (int frame = 0; frame < frames; ++frame) {
        player.Step();
        hulls.clear();
        for (const Ref<ZANTO::Player>& car : cars) {
            const Ref<CarPathRunner> runner = RunnerOf(*car);
            const std::optional<Footprint> hull = Footprint::Of(*car);
            ASSERT_TRUE(hull) << "every battle car has a hull";
            const Vec3 road = runner->tail - runner->head;
            const float yaw = glm::degrees(
                std::acos(std::clamp(glm::dot(hull->along, glm::normalize(Vec2{road.x, road.z})), -1.0f, 1.0f)));
            widestYaw = std::max(widestYaw, yaw);
            hulls.push_back(*hull);
        }
        for (size_t i = 0; i < hulls.size(); ++i)
            for (size_t j = i + 1; j < hulls.size(); ++j) {
                const float gap = Footprint::Clearance(hulls[i], hulls[j]);
                closest = std::min(closest, gap);
                touching += gap < 0 ? 1 : 0;
            }
    }
    EXPECT_LT(widestYaw, kMostYaw) << "no car drives crabwise";
    EXPECT_EQ(touching, 0) << "pairs of hulls that overlapped, frame by frame; the closest came to " << closest;
    player.Look("harbour-wave-lap");
}

/// The spawn rows of a story battle whose first wave holds the zones next to the player's car and whose second comes
/// into the nearest of them.
constexpr int kHolderSpawn = 201;
constexpr int kHeldZones[] = {1, 2, 3};
constexpr int kArrivalSpawn = kHolderSpawn + int(std::size(kHeldZones));
constexpr int kArrivalZone = 1;

struct PushingWaveContent {
    const ContentWithEditedTable content{{
        {"spawn",
         [](std::vector<engine::CsvRow>& rows) {
             const engine::CsvRow header = rows.front();
             const engine::CsvRow lookouts = rows.at(1);
             for (size_t i = 0; i <= std::size(kHeldZones); ++i) {
                 engine::CsvRow spawn = lookouts;
                 ContentWithEditedTable::Cell(header, spawn, "ID") = std::to_string(kHolderSpawn + int(i));
                 ContentWithEditedTable::Cell(header, spawn, "Position") =
                     std::to_string(i < std::size(kHeldZones) ? kHeldZones[i] : kArrivalZone);
                 rows.push_back(spawn);
             }
         }},
        {"battle_wave",
         [](std::vector<engine::CsvRow>& rows) {
             constexpr const char* kSlots[] = {"M1", "M2", "M3"};
             for (size_t i = 0; i < std::size(kSlots); ++i) {
                 ContentWithEditedTable::Cell(rows.front(), rows.at(1), std::string{kSlots[i]} + "_TSpawn_ID") =
                     std::to_string(kHolderSpawn + int(i));
                 ContentWithEditedTable::Cell(rows.front(), rows.at(2), std::string{kSlots[i]} + "_TSpawn_ID") =
                     i == 0 ? std::to_string(kArrivalSpawn) : "0";
             }
         }},
        {"map",
         [](std::vector<engine::CsvRow>& rows) {
             for (engine::CsvRow& row : rows)
                 if (ContentWithEditedTable::Cell(rows.front(), row, "ID") == std::to_string(kHarbour))
                     ContentWithEditedTable::Cell(rows.front(), row, "Spawn_TBattleWave_ID") = "[1,2]";
         }},
    }};
};

class WavePushJourney : protected PushingWaveContent, public Journey {
protected:
    WavePushJourney() : Journey(content.Path()) {}
};

TEST_F(WavePushJourney, ACarArrivingInTheNearestZonePushesItsHoldersOutwardAndTheyMakeRoom)
{
    StartStoryBattleOnMap(player, kHarbour);
    player.WaitUntil([] { return Enemies().size() == std::size(kHeldZones); }, "the first wave", 20);
    std::vector<Ref<ZANTO::Player>> holders = Enemies();
    std::ranges::sort(holders, {}, [](const auto& car) { return car->playerInfo->playerData->player_id; });
    player.WaitUntil(
        [&] { return std::ranges::all_of(holders, [](const auto& car) { return RunnerOf(*car)->IsArrived(); }); },
        "the first wave in its zones", 10);
    const int side = RunnerOf(*holders.front())->trackPosZone.nowZone < 0 ? -1 : 1;
    for (size_t i = 0; i < holders.size(); ++i)
        ASSERT_EQ(RunnerOf(*holders[i])->trackPosZone.nowZone, side * kHeldZones[i]);

    // The second wave: one car, into the zone next to the player's. Each holder moves one zone outward at once, the
    // outermost first, while the newcomer drives in from the staging slot.
    auto& server = sandbox.Find<sandbox::BattleServer>();
    server.SendNextWave(server.LiveRooms().at(0));
    player.WaitUntil([&] { return Enemies().size() == holders.size() + 1; }, "the second wave", 10);
    Ref<ZANTO::Player> newcomer;
    for (const Ref<ZANTO::Player>& car : Enemies())
        if (std::ranges::find(holders, car) == holders.end())
            newcomer = car;
    ASSERT_TRUE(newcomer);
    for (size_t i = 0; i < holders.size(); ++i)
        EXPECT_EQ(RunnerOf(*holders[i])->trackPosZone.nowZone, side * (kHeldZones[i] + 1)) << i;
    EXPECT_EQ(RunnerOf(*newcomer)->trackPosZone.nowZone, side * kArrivalZone);

    // They make room as the newcomer comes through: the holders' offsets run out by a zone each, and no hulls meet.
    std::vector<Ref<ZANTO::Player>> cars = holders;
    cars.push_back(newcomer);
    cars.push_back(BattlePlayerManager::Instance()->GetUserPlayer());
    float closest = 1e9f;
    const auto watch = [&] {
        std::vector<Footprint> hulls;
        for (const Ref<ZANTO::Player>& car : cars)
            if (const std::optional<Footprint> hull = Footprint::Of(*car))
                hulls.push_back(*hull);
        for (size_t i = 0; i < hulls.size(); ++i)
            for (size_t j = i + 1; j < hulls.size(); ++j)
                closest = std::min(closest, Footprint::Clearance(hulls[i], hulls[j]));
    };
    for (int frame = 0; frame < 150; ++frame)
        watch(), player.Step();
    player.Look("harbour-wave-makes-room");
    player.WaitUntil(
        [&] {
            watch();
            return RunnerOf(*newcomer)->IsArrived();
        },
        "the newcomer in its zone", 10);
    player.Wait(1);
    for (size_t i = 0; i < holders.size(); ++i)
        EXPECT_NEAR(RunnerOf(*holders[i])->addDistTimer, 0.1f * float(side * (kHeldZones[i] + 1)), 0.03f)
            << "pushed out one zone";
    EXPECT_NEAR(RunnerOf(*newcomer)->addDistTimer, 0.1f * float(side * kArrivalZone), 0.03f);
    EXPECT_GT(closest, 0) << "no hulls touched as they made room";
    player.Look("harbour-wave-arrived");
}

/// The story's first battle on the harbour as the sample has it, at the frame rate of a phone and at that of a slow
/// window: while its opening plays, the lookouts' car comes up from the far end behind the player's car, overtakes it
/// at the edge of the road and drops into its zone on the other side.
class OpeningJourney : public Journey, public testing::WithParamInterface<int> {
protected:
    ~OpeningJourney() override { engine::Application::SetTargetFrameRate(kGameFrameRate); }

    static constexpr int kGameFrameRate = 60;
};

TEST_P(OpeningJourney, TheLookoutsOvertakeThePlayersCarBesideItRatherThanThroughIt)
{
    player.EnterLobby();
    engine::Application::SetTargetFrameRate(GetParam());
    const Ref<BattleSceneManagerHolder> holder = GameManager::Instance()->battleSceneManagerHolder;
    holder->OpenBattle(BattleType::PVE_Story,
                       PVE_Story_BattleInfo{.difficulty = 1, .chapter = 1, .spot = 1, .step = 1, .mapId = kHarbour});
    holder->GameSceneNetCtrl()->Req_WAS_Match();
    player.WaitUntil([] { return !Enemies().empty(); }, "the lookouts", 60);
    const Ref<ZANTO::Player> lookouts = Enemies().front();
    const Ref<ZANTO::Player> me = BattlePlayerManager::Instance()->GetUserPlayer();
    const auto ahead = [&] { return RunnerOf(*lookouts)->addDistTimer - RunnerOf(*me)->addDistTimer; };
    const float before = ahead();
    float closest = 1e9f;
    player.WaitUntil(
        [&] {
            const std::optional<Footprint> mine = Footprint::Of(*me);
            const std::optional<Footprint> theirs = Footprint::Of(*lookouts);
            if (mine && theirs)
                closest = std::min(closest, Footprint::Clearance(*mine, *theirs));
            return RunnerOf(*lookouts)->IsArrived();
        },
        "the lookouts in their zone", 15);
    EXPECT_LT(before * ahead(), 0) << "they came from one side of the player's car and ended on the other";
    EXPECT_GT(closest, 0.3f) << "the hulls came as near as that: below 0 they overlap";
    player.Look("harbour-lookouts-overtake");
}

INSTANTIATE_TEST_SUITE_P(FramesPerSecond, OpeningJourney, testing::Values(60, 12));

} // namespace
