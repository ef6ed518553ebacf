#include "bench/bench.h"
#include "bench/held_blocks.h"

#include "battle/flow/battle_scene_manager_holder.h"
#include "battle/flow/battle_scene_manager_pve.h"
#include "battle/flow/game_manager.h"
#include "battle/modes/net_controller_base.h"
#include "battle/roster/battle_player_manager.h"
#include "engine/base/log.h"
#include "engine/device/scene_hash.h"
#include "support/computer_battle.h"
#include "support/content_with_edited_table.h"
#include "support/journey.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <numeric>
#include <optional>
#include <stdexcept>

namespace {

constexpr int kWave = 8;
/// The ids of the spawn rows added for the wave, one after another.
constexpr int kFirstSpawn = 11;
/// The story step whose map starts with the first wave.
const PVE_Story_BattleInfo kStep{.difficulty = 1, .chapter = 1, .spot = 1, .step = 1, .mapId = 103};
constexpr float kMeasuredSeconds = 30;
/// A duel against the computer lasts three minutes; its windows of ten seconds are told up to the last whole one
/// before the end.
constexpr int kDuelWindows = 17;
constexpr int kWindowFrames = 600;
/// The window of frames 6,000 to 6,600, well past the duel's first uses of everything.
constexpr int kLateWindow = 10;
/// The sizes of block that the duel's start stocks.
constexpr size_t kStockedSizes[] = {32, 64, 96, 128};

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

/// The environment's ZANTO_BENCH_HASHES names a file to which each client adds the scene's hash every this many
/// frames, so that a change meant to do less work can be shown to leave the battle as it was.
constexpr int kHashEvery = 30;

size_t SlowFramesWanted()
{
    const char* wanted = std::getenv("ZANTO_BENCH_SLOW_FRAMES");
    return wanted ? static_cast<size_t>(std::max(0, std::atoi(wanted))) : 0;
}

/// A client in the lobby that times the logic of every frame it runs, leaving out the sandbox's turns on its thread,
/// which stand in for the servers, and counts what else that thread allocates.
class TimedBattle : public Journey {
public:
    explicit TimedBattle(engine::Path content = sandbox::Options{}.content) : Journey(std::move(content))
    {
        countAllocations = bench::Allocations;
        player.eachFrame = [this] { _startedAt = Clock::now(); };
        bench::TimeClientLogic(
            player, [this] { return SandboxSeconds(); },
            [this](double logic) {
                frames.push_back(logic);
                if (_slowShown > 0)
                    _spans.push_back({_startedAt, Clock::now()});
            });
        if (const char* file = std::getenv("ZANTO_BENCH_HASHES"))
            _WriteHashesTo(file);
        player.EnterLobby();
        // The game reads no info lines; the journeys' reader of them, which asks for them, is no part of the client,
        // nor is its record of the warnings, which no benchmark reads.
        engine::Log::HearFrom(engine::LogLevel::Warning);
        log.keepsFrom = engine::LogLevel::Error;
    }

    /// The client's own allocations so far.
    size_t Allocations() const { return bench::Allocations() - SandboxAllocations(); }

    /// From the cover into the open, then bursts of fire and pauses, as a player fights. Never inlined, so that a
    /// profiler can collect the measured stretch alone (`valgrind --tool=callgrind --collect-atstart=no
    /// --toggle-collect='*TimedBattle::Fight*'`).
    [[gnu::noinline]] void Fight(float seconds)
    {
        player.Tap("FirePanel/Cover").Wait(1);
        for (float fought = 1; fought < seconds; fought += 2)
            player.Hold("FirePanel/Fire").Wait(1).Release().Wait(1);
    }

    /// With the environment's ZANTO_BENCH_SLOW_FRAMES giving a number, prints that many of the slowest frames, each
    /// with its span on the monotonic clock, so that a profile recorded on that clock (`perf record -k
    /// CLOCK_MONOTONIC`) can be cut down to the samples that fell in them.
    void PrintSlowest() const
    {
        std::vector<size_t> order(_spans.size());
        std::iota(order.begin(), order.end(), size_t{0});
        const size_t shown = std::min(order.size(), _slowShown);
        std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(shown), order.end(),
                          [this](size_t a, size_t b) { return frames[a] > frames[b]; });
        const auto seconds = [](Clock::time_point at) {
            return std::chrono::duration<double>(at.time_since_epoch()).count();
        };
        for (size_t i = 0; i < shown; ++i) {
            const size_t frame = order[i];
            std::fprintf(stderr, "slow frame %zu: %.3g, from %.6f to %.6f\n", frame,
                         bench::PercentOfAFrame(frames[frame]), seconds(_spans[frame].first),
                         seconds(_spans[frame].second));
        }
    }

    void Clear()
    {
        frames.clear();
        _spans.clear();
    }

    using Journey::InSandboxTurn;
    using Journey::player;

    std::vector<double> frames;

private:
    using Clock = std::chrono::steady_clock;

    void TestBody() override {}

    void _WriteHashesTo(const char* file)
    {
        _hashes.reset(std::fopen(file, "a"));
        if (!_hashes)
            throw std::runtime_error(std::string{"cannot write the scene's hashes to "} + file);
        player.afterFrame = [this, timed = std::move(player.afterFrame)](double seconds) {
            timed(seconds);
            if (++_framesRun % kHashEvery == 0)
                std::fprintf(_hashes.get(), "%d %016llx\n", _framesRun,
                             static_cast<unsigned long long>(engine::HashScene().scene));
        };
    }

    Clock::time_point _startedAt;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> _hashes{nullptr, &std::fclose};
    int _framesRun = 0;
    /// Spans are kept only when slow frames are to be shown, so that the allocations counted stay the client's.
    size_t _slowShown = SlowFramesWanted();
    std::vector<std::pair<Clock::time_point, Clock::time_point>> _spans;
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
    client.Clear();
    client.Fight(kMeasuredSeconds);
    if (OpenBattleState() != BattleState::Duel)
        throw std::runtime_error("the duel ended while it was measured");
    std::fprintf(stderr, "battle-frame: %zu frames, %zu enemies at the end; the median %.3g, the slowest %.3g\n",
                 client.frames.size(), enemies(), bench::PercentOfAFrame(bench::Percentile(client.frames, 50)),
                 bench::PercentOfAFrame(std::ranges::max(client.frames)));
    client.PrintSlowest();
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

/// The client's allocations in frames 6,000 to 6,600 of a steady duel against the computer. Tells each window of ten
/// seconds from the duel's start to the error output: the client's allocations, the spare blocks of each stocked size
/// at its end, and the small blocks that the client and the sandbox's turns took, gave back and hold. With
/// ZANTO_BENCH_STACKS, the stacks are those of every allocation after the first window.
BENCH("battle-late-allocations")
{
    TimedBattle client;
    StartBattleAgainstTheComputer(client.player);
    // The frames' times are kept from the start, and their list must not grow in the duel.
    client.frames.reserve(client.frames.size() + size_t(kDuelWindows * kWindowFrames) + kWindowFrames);
    bench::HeldBlocks held{[&client] { return client.InSandboxTurn(); }};
    // The stacks of what the duel allocates after its first window.
    std::optional<bench::AllocationStacks> stacks;
    size_t late = 0;
    for (int window = 0; window < kDuelWindows; ++window) {
        if (window == 1)
            stacks.emplace();
        const size_t before = client.Allocations();
        client.player.Step(kWindowFrames);
        const size_t made = client.Allocations() - before;
        if (window == kLateWindow)
            late = made;
        const bench::HeldBlocks::Window figures = held.EndWindow();
        std::fprintf(stderr, "frames %5d - %5d: %3zu allocations; spare", window * kWindowFrames,
                     (window + 1) * kWindowFrames, made);
        for (const size_t size : kStockedSizes)
            std::fprintf(stderr, " %zu", engine::SpareBlocksFor(size));
        std::fprintf(stderr, "; the client took %zu, gave back %zu, holds %zu (%zu of the window)",
                     figures.client.taken, figures.client.givenBack, figures.client.held, figures.client.heldOfWindow);
        std::fprintf(stderr, "; the sandbox took %zu, holds %zu\n", figures.sandbox.taken, figures.sandbox.held);
        if (OpenBattleState() != BattleState::Duel)
            throw std::runtime_error("the duel ended before its last window");
    }
    stacks.reset();
    std::fprintf(stderr, "the fewest spare blocks of each stocked size in the duel:");
    for (const size_t size : kStockedSizes)
        std::fprintf(stderr, " %zu", held.LowestSpare(size));
    std::fprintf(stderr, "\n");
    if (held.Unfollowed() > 0)
        std::fprintf(stderr, "%zu blocks were not followed\n", held.Unfollowed());
    return double(late);
}
