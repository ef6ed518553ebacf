#include "bench/bench.h"

#include "battle/roster/battle_player_manager.h"
#include "battle/roster/player.h"
#include "battle/units/unit.h"
#include "engine/base/stopwatch.h"
#include "sandbox/battle/battle_server.h"
#include "support/computer_battle.h"
#include "support/recorded_tour.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <numeric>

namespace {

class TimedReplay : public RecordedTour {
public:
    using RecordedTour::ExpectError;
    using RecordedTour::Replay;
    using RecordedTour::Restart;

    /// From now on, hears the log only from warnings, as the client prints it without `--verbose`: errors still fail
    /// the replay, but the information lines are not formatted for a listener that reads none of them.
    void HearOnlyWarnings()
    {
        log.hearsFrom = log.keepsFrom = engine::LogLevel::Warning;
        log.Listen();
    }

    /// From a recorded launch into a battle against the computer, fought in short bursts of fire, to the result.
    /// The computer outguns the player in a minute or so; the server heals the player's crew every few seconds, so
    /// that the duel lasts until the server ends it when its three minutes are up.
    engine::RunRecord RecordBattle()
    {
        LaunchRecorded();
        player.EnterLobby();
        StartBattleAgainstTheComputer(player);
        auto& server = sandbox.Find<sandbox::BattleServer>();
        const std::string room = server.LiveRooms().at(0);
        std::map<int32_t, float> full;
        BattlePlayerManager::Instance()->GetUserPlayer()->RunFunctionAllUnit([&](Unit& unit) {
            const int32_t id = unit.GetIDs().unit_id;
            if (const std::optional<float> hp = server.HitPoints(room, id))
                full[id] = *hp;
        });
        player.Tap("FirePanel/Cover").Wait(1);
        while (OpenBattleState() == BattleState::Duel) {
            if (player.CanTap("FirePanel/Fire"))
                player.Hold("FirePanel/Fire").Wait(0.5f).Release();
            player.Wait(3);
            for (const auto& [unit, hp] : full) {
                if (server.HitPoints(room, unit).value_or(hp) < hp)
                    server.SetHitPoints(room, unit, hp);
            }
        }
        player.WaitFor("GameResultPopup", 30).Wait(1);
        return engine::Recording::Stop();
    }

private:
    void TestBody() override {}
};

} // namespace

/// How many times faster than real time a recorded battle of three minutes replays headless, with no servers. The
/// environment's ZANTO_BENCH_RECORD names a file: the battle recorded is saved there, or, when it holds a record
/// already, that record is replayed instead, so that a record of one build can be replayed by another.
BENCH("replay-speed")
{
    TimedReplay run;
    const char* kept = std::getenv("ZANTO_BENCH_RECORD");
    const bool given = kept && std::filesystem::exists(kept);
    engine::RunRecord record = given ? engine::Recording::Load(kept) : run.RecordBattle();
    // A record of another run names the certificate of that run's sandbox, which went with it; the replay needs none.
    if (given)
        run.ExpectError("names no readable certificate");
    if (kept && !given)
        engine::Recording::Save(record, kept);
    const double recorded = std::accumulate(record.steps.begin(), record.steps.end(), 0.0);
    const size_t steps = record.steps.size();
    run.HearOnlyWarnings();
    // The recording client goes before the clock starts: taking it down is no part of the replay.
    run.Restart(engine::DateTime::FromTicks(record.startUtcTicks), engine::TimeSpan{record.localOffsetTicks},
                engine::Recording::PaceOf(record));
    const engine::Stopwatch watch;
    const std::string divergence = run.Replay(std::move(record));
    const double replayed = watch.Seconds();
    if (!divergence.empty())
        throw std::runtime_error{"the replay differs from its record: " + divergence};
    std::fprintf(stderr, "replay-speed: %.0f s recorded, of %zu steps, replayed in %.2f s\n", recorded, steps,
                 replayed);
    return recorded / replayed;
}
