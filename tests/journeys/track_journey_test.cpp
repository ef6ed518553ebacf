#include "battle/ai/track/car_path_runner.h"
#include "battle/ai/track/track_battle.h"
#include "battle/ai/track/tracker.h"
#include "battle/flow/battle_player_manager.h"
#include "battle/flow/battle_scene_manager_base.h"
#include "battle/flow/battle_scene_manager_holder.h"
#include "battle/flow/battle_scene_manager_pve.h"
#include "battle/flow/game_manager.h"
#include "battle/flow/player.h"
#include "net/battle/net_controller_base.h"
#include "support/content_with_edited_table.h"
#include "support/journey.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <set>

namespace {

/// The spawn rows added for the story's first wave, one after another.
constexpr int kFirstSpawn = 11;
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
};

TEST_F(TrackJourney, SixCarsRideTheHarbourInTheirZones)
{
    player.EnterLobby();
    const Ref<BattleSceneManagerHolder> holder = GameManager::Instance()->battleSceneManagerHolder;
    holder->OpenBattle(BattleType::PVE_Story, kHarbour);
    holder->GameSceneNetCtrl()->Req_WAS_Match();
    player.WaitUntil([] { return State() == BattleState::Duel; }, "the duel", 60);
    player.WaitUntil([] { return Enemies().size() >= std::size(kZones); }, "the wave of five", 20);
    player.Wait(8);

    // Five cars in five zones, all on one side of the player's car, each runner ahead by its zone's offset.
    const auto zoneOf = [](const ZANTO::Player& car) { return RunnerOf(car)->trackPosZone.nowZone; };
    std::set<int> zones;
    for (const Ref<ZANTO::Player>& enemy : Enemies()) {
        const int zone = zoneOf(*enemy);
        zones.insert(zone);
        EXPECT_NEAR(RunnerOf(*enemy)->addDistTimer, 0.1f * float(zone), 0.02f) << zone;
    }
    EXPECT_EQ(zones.size(), std::size(kZones)) << "a zone of its own for each car";
    EXPECT_TRUE(std::ranges::all_of(zones, [](int zone) { return zone > 0; }) ||
                std::ranges::all_of(zones, [](int zone) { return zone < 0; }));
    player.Look("harbour-six-cars");
}

} // namespace
