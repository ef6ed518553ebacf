#include "bench/bench.h"
#include "support/recorded_tour.h"

#include <chrono>
#include <numeric>

namespace {

class TimedReplay : public RecordedTour {
public:
    using RecordedTour::RecordTour;
    using RecordedTour::Replay;

private:
    void TestBody() override {}
};

} // namespace

/// How many times faster than real time a recorded tour of the lobby replays headless, with no servers.
BENCH("replay-speed")
{
    TimedReplay run;
    const engine::RunRecord record = run.RecordTour();
    const double recorded = std::accumulate(record.steps.begin(), record.steps.end(), 0.0);
    const auto start = std::chrono::steady_clock::now();
    const std::string divergence = run.Replay(record);
    const std::chrono::duration<double> replayed = std::chrono::steady_clock::now() - start;
    if (!divergence.empty())
        throw std::runtime_error{"the replay differs from its record: " + divergence};
    return recorded / replayed.count();
}
