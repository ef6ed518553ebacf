#include "battle/ai/track/car_path.h"
#include "battle/ai/track/car_path_manager.h"
#include "battle/ai/track/car_path_runner.h"
#include "battle/ai/track/track_battle.h"
#include "battle/ai/track/tracker.h"
#include "battle/flow/battle_player_manager.h"
#include "battle/flow/battle_scene_manager_base.h"
#include "battle/flow/battle_scene_manager_holder.h"
#include "battle/flow/battle_scene_manager_pve.h"
#include "battle/flow/game_manager.h"
#include "battle/flow/player.h"
#include "battle/flow/player_info.h"
#include "engine/physics/collider.h"
#include "net/battle/net_controller_base.h"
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
/// A story step on the harbour's track, whose first wave is the one above.
const PVE_Story_BattleInfo kHarbour{.difficulty = 1, .chapter = 1, .spot = 1, .step = 1, .mapId = 101};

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

/// A story battle on the harbour whose first wave brings five cars at once into zones around the player's car.
class TrackJourney : protected HarbourWaveContent, public Journey {
protected:
    TrackJourney() : Journey(content.Path()) {}

    static BattleState State()
    {
        const auto& holder = GameManager::Instance()->battleSceneManagerHolder;
        const Ref<BattleSceneManagerBase> open = holder ? holder->GetManager() : nullptr;
        return open ? open->battleState : BattleState::None;
    }

    static std::vector<Ref<ZANTO::Player>> Enemies()
    {
        return BattlePlayerManager::Instance()->GetOtherTeamPlayers(ZANTO::BATTLE_TEAM::FRIENDLY, true);
    }

    static Ref<CarPathRunner> RunnerOf(const ZANTO::Player& player) { return track::TrackerOf(player)->runner; }

    /// From the lobby to the duel of the story battle, with the wave of five in its zones.
    void RideIntoTheWave()
    {
        player.EnterLobby();
        const Ref<BattleSceneManagerHolder> holder = GameManager::Instance()->battleSceneManagerHolder;
        holder->OpenBattle(BattleType::PVE_Story, kHarbour);
        holder->GameSceneNetCtrl()->Req_WAS_Match();
        player.WaitUntil([] { return State() == BattleState::Duel; }, "the duel", 60);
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

} // namespace
