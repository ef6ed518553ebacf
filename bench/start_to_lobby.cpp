#include "bench/bench.h"
#include "support/frames.h"
#include "support/journey.h"

namespace {

/// A client that has been through its first start once, so that its caches are warm.
class WarmStart : public Journey {
public:
    WarmStart() { player.EnterLobby(); }

    /// The processor seconds that this thread spends from a relaunch to the lobby. The stand-in servers' turns on
    /// this thread are not counted; tapping through the title and reading the screen are.
    double SecondsToLobby()
    {
        const double before = ThreadSeconds() - SandboxSeconds();
        Relaunch();
        player.TapThroughUntilLobby();
        return ThreadSeconds() - SandboxSeconds() - before;
    }

private:
    void TestBody() override {}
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
