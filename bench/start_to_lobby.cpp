#include "bench/bench.h"
#include "support/journey.h"

#include <ctime>

namespace {

/// A client that has been through its first start once, so that its caches are warm.
class WarmStart : public Journey {
public:
    WarmStart() { player.EnterLobby(); }

    /// The processor seconds that this thread spends from a relaunch to the lobby. The stand-in servers answer on
    /// threads of their own, and so are not counted; tapping through the title and reading the screen are.
    double SecondsToLobby()
    {
        const double before = ThreadSeconds();
        Relaunch();
        player.TapThroughUntilLobby();
        return ThreadSeconds() - before;
    }

private:
    void TestBody() override {}

    static double ThreadSeconds()
    {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
    }
};

} // namespace

BENCH("start-to-lobby")
{
    constexpr int kStarts = 3;
    WarmStart client;
    double best = std::numeric_limits<double>::infinity();
    for (int start = 0; start < kStarts; ++start)
        best = std::min(best, client.SecondsToLobby());
    return best;
}
