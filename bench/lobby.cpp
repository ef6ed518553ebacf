#include "bench/bench.h"
#include "sandbox/account.h"
#include "support/content_with_guns.h"
#include "support/lobby_tour.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>

namespace {

/// How long a player looks at each screen before going back.
constexpr float kLookingSeconds = 2;

using bench::Percentile;
using bench::PercentOfAFrame;

/// The client going round the lobby, timing the logic of every frame it runs. The sandbox's turns on this thread
/// are the servers' work, not the client's, and are left out.
class TimedTour : public LobbyTour {
public:
    explicit TimedTour(engine::Path content = sandbox::Options{}.content) : LobbyTour(std::move(content))
    {
        bench::TimeClientLogic(
            player, [this] { return SandboxSeconds(); },
            [this](double logic) {
                frames.push_back(logic);
                moments.push_back({opening ? opening : leaving, opening ? "opening" : leaving ? "leaving" : "at rest"});
                if (opening) {
                    double& slowest = openings[std::string{opening->name}];
                    slowest = std::max(slowest, logic);
                }
            });
    }

    /// Before the lobby is entered.
    void Own(const std::vector<uint32_t>& guns)
    {
        sandbox.EditPlayer([&](sandbox::World&, sandbox::Account& me) {
            for (const uint32_t gun : guns) {
                if (!sandbox::Find(me.guns, gun))
                    me.guns.push_back({.id = gun, .level = 1, .cards = 1});
            }
        });
    }

    /// Hears the log only from warnings from then on, as the client prints it without `--verbose`: errors still fail
    /// the tour, but the information lines are not formatted for a listener that reads none of them.
    void EnterLobby()
    {
        LobbyTour::EnterLobby();
        log.hearsFrom = log.keepsFrom = engine::LogLevel::Warning;
        log.Listen();
    }

    using LobbyTour::Tour;

    /// The seconds of logic of every frame run so far.
    std::vector<double> frames;
    /// Beside each frame, the stop being opened or left, if any, and which of the two.
    std::vector<std::pair<const Stop*, const char*>> moments;

    /// With the environment's ZANTO_BENCH_SLOW_FRAMES giving a number, prints that many of the slowest frames, each
    /// with the stop that was opening or closing in it.
    void PrintSlowest() const
    {
        const char* wanted = std::getenv("ZANTO_BENCH_SLOW_FRAMES");
        const size_t shown = std::min(frames.size(), wanted ? size_t(std::max(0, std::atoi(wanted))) : size_t{0});
        std::vector<size_t> order(frames.size());
        std::iota(order.begin(), order.end(), size_t{0});
        std::partial_sort(order.begin(), order.begin() + std::ptrdiff_t(shown), order.end(),
                          [this](size_t a, size_t b) { return frames[a] > frames[b]; });
        for (size_t i = 0; i < shown; ++i) {
            const auto& [stop, what] = moments[order[i]];
            std::fprintf(stderr, "slow frame %zu: %.3g, %s%s%s\n", order[i], PercentOfAFrame(frames[order[i]]), what,
                         stop ? " " : "", stop ? std::string{stop->name}.c_str() : "");
        }
    }
    /// The slowest frame of each stop's opening.
    std::map<std::string, double> openings;

private:
    void TestBody() override {}
};

} // namespace

/// The first tour loads what the screens need; the figure is of the second, as the lobby is met again and again.
BENCH("lobby-frame")
{
    TimedTour client;
    client.EnterLobby();
    client.Tour(kLookingSeconds);
    client.frames.clear();
    client.moments.clear();
    client.Tour(kLookingSeconds);
    client.PrintSlowest();
    std::fprintf(stderr, "lobby-frame: %zu frames; the median %.3g, the slowest %.3g\n", client.frames.size(),
                 PercentOfAFrame(Percentile(client.frames, 50)), PercentOfAFrame(std::ranges::max(client.frames)));
    return PercentOfAFrame(Percentile(client.frames, 99));
}

/// The slowest frame from a tap to the screen it opens at rest, on the first tour and on the second.
BENCH("popup-open")
{
    constexpr size_t kGuns = 300;
    const ContentWithGuns content{kGuns};
    TimedTour client{content.Path()};
    client.Own(content.Guns());
    client.EnterLobby();
    double slowest = 0;
    for (const char* tour : {"first", "second"}) {
        client.openings.clear();
        client.Tour();
        std::vector<std::pair<std::string, double>> ranked(client.openings.begin(), client.openings.end());
        std::ranges::sort(ranked, std::greater{}, [](const auto& each) { return each.second; });
        std::string slowestThree;
        for (size_t i = 0; i < std::min<size_t>(3, ranked.size()); ++i)
            slowestThree += (i > 0 ? "; " : "") + ranked[i].first + ", " +
                            std::to_string(std::lround(PercentOfAFrame(ranked[i].second)));
        std::fprintf(stderr, "popup-open: the slowest on the %s tour are %s\n", tour, slowestThree.c_str());
        slowest = std::max(slowest, ranked.front().second);
    }
    return PercentOfAFrame(slowest);
}

/// In a process of its own, since other benchmarks leave memory behind.
BENCH("lobby-memory")
{
    if (const std::optional<double> figure = bench::InOwnProcess("lobby-memory"))
        return *figure;
    TimedTour client;
    client.EnterLobby();
    client.Tour(kLookingSeconds);
    return bench::PeakResidentMegabytes();
}

/// What tours leave behind that the next ones do not take away. The first two fill caches and pools.
BENCH("lobby-leak")
{
    constexpr int kEarly = 2;
    constexpr int kLate = 50;
    TimedTour client;
    client.EnterLobby();
    int64_t early = 0;
    for (int tour = 1; tour <= kLate; ++tour) {
        client.Tour();
        if (tour == kEarly)
            early = int64_t(bench::LiveObjects());
    }
    return double(int64_t(bench::LiveObjects()) - early);
}
