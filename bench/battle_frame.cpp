#include "bench/bench.h"

#include "battle/flow/battle_player_manager.h"
#include "battle/flow/battle_scene_manager_holder.h"
#include "battle/flow/battle_scene_manager_pve.h"
#include "battle/flow/game_manager.h"
#include "engine/base/log.h"
#include "net/battle/net_controller_base.h"
#include "support/computer_battle.h"
#include "support/content_with_edited_table.h"
#include "support/journey.h"

#include <stdexcept>

namespace {

constexpr int kWave = 8;
/// The ids of the spawn rows added for the wave, one after another.
constexpr int kFirstSpawn = 11;
/// The story step whose map starts with the first wave.
const PVE_Story_BattleInfo kStep{.difficulty = 1, .chapter = 1, .spot = 1, .step = 1, .mapId = 103};
constexpr float kMeasuredSeconds = 30;

/// The sample content with the story's first wave grown to eight crews, each at a place of its own on the track.
ContentWithEditedTable::EditRows EightSpawns()
{
    return [](std::vector<engine::CsvRow>& rows) {
        const engine::CsvRow header = rows.front();
        const engine::CsvRow lookouts = rows.at(1);
        for (int i = 0; i < kWave; ++i) {
            engine::CsvRow spawn = lookouts;
            ContentWithEditedTable::Cell(header, spawn, "ID") = std::to_string(kFirstSpawn + i);
            // The sample's three kinds of crew in turn, each in a zone of its own.
            ContentWithEditedTable::Cell(header, spawn, "Player_TPlayer_ID") = std::to_string(1 + i % 3);
            ContentWithEditedTable::Cell(header, spawn, "Position") = std::to_string(1 + i);
            rows.push_back(spawn);
        }
    };
}

ContentWithEditedTable::EditRows FirstWaveOfEight()
{
    return [](std::vector<engine::CsvRow>& rows) {
        constexpr const char* kSlots[] = {"M1", "M2", "M3", "M4", "F1", "F2", "F3", "F4"};
        for (int i = 0; i < kWave; ++i)
            ContentWithEditedTable::Cell(rows.front(), rows.at(1), std::string{kSlots[i]} + "_TSpawn_ID") =
                std::to_string(kFirstSpawn + i);
    };
}

/// A client in the lobby that times the logic of every frame it runs, leaving out the sandbox's turns on its thread,
/// which stand in for the servers, and counts what else that thread allocates.
class TimedBattle : public Journey {
public:
    explicit TimedBattle(engine::Path content = sandbox::Options{}.content) : Journey(std::move(content))
    {
        countAllocations = bench::Allocations;
        player.eachFrame = [this] { _sandboxBefore = SandboxSeconds(); };
        player.afterFrame = [this](double seconds) { frames.push_back(seconds - (SandboxSeconds() - _sandboxBefore)); };
        player.EnterLobby();
        // The game reads no info lines; the journeys' reader of them, which asks for them, is no part of the client.
        engine::Log::HearFrom(engine::LogLevel::Warning);
    }

    /// The client's own allocations so far.
    size_t Allocations() const { return bench::Allocations() - SandboxAllocations(); }

    /// From the cover into the open, then bursts of fire and pauses, as a player fights.
    void Fight(float seconds)
    {
        player.Tap("FirePanel/Cover").Wait(1);
        for (float fought = 1; fought < seconds; fought += 2)
            player.Hold("FirePanel/Fire").Wait(1).Release().Wait(1);
    }

    using Journey::player;

    std::vector<double> frames;

private:
    void TestBody() override {}

    double _sandboxBefore = 0;
};

} // namespace

/// The 99th percentile of a frame's logic in the duel of a story battle whose wave is eight crews of the computer,
/// in hundredths of a frame at 60 Hz.
BENCH("battle-frame")
{
    const ContentWithEditedTable content{{{"spawn", EightSpawns()}, {"battle_wave", FirstWaveOfEight()}}};
    TimedBattle client{content.Path()};
    const Ref<BattleSceneManagerHolder> holder = GameManager::Instance()->battleSceneManagerHolder;
    holder->OpenBattle(BattleType::PVE_Story, kStep);
    holder->GameSceneNetCtrl()->Req_WAS_Match();
    client.player.WaitUntil([] { return OpenBattleState() == BattleState::Duel; }, "the duel", 60);
    const auto enemies = [] {
        return BattlePlayerManager::Instance()->GetOtherTeamPlayers(BATTLE_TEAM::FRIENDLY, true).size();
    };
    client.player.WaitUntil([&] { return enemies() >= size_t(kWave); }, "the wave of eight", 20);
    client.frames.clear();
    client.Fight(kMeasuredSeconds);
    if (OpenBattleState() != BattleState::Duel)
        throw std::runtime_error("the duel ended while it was measured");
    std::fprintf(stderr, "battle-frame: %zu frames, %zu enemies at the end; the median %.3g, the slowest %.3g\n",
                 client.frames.size(), enemies(), bench::PercentOfAFrame(bench::Percentile(client.frames, 50)),
                 bench::PercentOfAFrame(std::ranges::max(client.frames)));
    return bench::PercentOfAFrame(bench::Percentile(client.frames, 99));
}

/// The client's allocations in ten seconds of a steady duel against the computer, after its first seconds.
BENCH("battle-frame-allocations")
{
    TimedBattle client;
    StartBattleAgainstTheComputer(client.player);
    client.player.Wait(5);
    const size_t before = client.Allocations();
    {
        const bench::AllocationStacks stacks;
        client.player.Wait(10);
    }
    return double(client.Allocations() - before);
}
