#include "bench/bench.h"
#include "modes/league/league_popup.h"
#include "support/journey.h"
#include "ui/popup_manager.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr double kFrameAt60 = 1.0 / 60;
/// Taps back and forth between the two rankings; the first of each fills caches.
constexpr int kRefills = 6;

/// The league screen with the top ranking of all leagues: the sandbox's seeded rivals give it its 200 lines.
class LeagueClient : public Journey {
public:
    using Journey::player;

    LeagueClient()
    {
        bench::TimeClientLogic(
            player, [this] { return SandboxSeconds(); },
            [this](double logic) {
                if (timing)
                    slowest = std::max(slowest, logic);
            });
    }

    void Open()
    {
        player.EnterLobby().Tap("MoneyBarPopup/OpenLeague").WaitFor("LeaguePopup");
        WaitForRanking();
    }

    void WaitForRanking()
    {
        player.WaitUntil(
            [] {
                // The tab hides the list until its rows are there, and the refill shows it.
                const Ref<LeaguePopup> screen = PopupManager::Find<LeaguePopup>();
                const Ref<SceneObject> list = screen ? screen->GetObject().FindDescendant("List") : nullptr;
                return list && list->IsActive() && !screen->IsFilling();
            },
            "the ranking to be filled");
        player.Step(2);
    }

    /// The slowest frame of the client's logic, from the tap on a tab to the ranking's last line, in seconds.
    double Refill(std::string_view tab)
    {
        slowest = 0;
        timing = true;
        player.Tap(Format("LeaguePopup/{0}", tab));
        WaitForRanking();
        timing = false;
        return slowest;
    }

    bool timing = false;
    double slowest = 0;

private:
    void TestBody() override {}
};

} // namespace

/// The slowest frame of the client's logic while it refills the 200 lines of the top ranking and the group's two
/// dozen, tab after tab, in hundredths of a frame at 60 Hz.
BENCH("league-refill")
{
    LeagueClient client;
    client.Open();
    client.Refill("AllLeagueTab");
    client.Refill("MyLeagueTab");
    double top = 0;
    double group = 0;
    for (int refill = 0; refill < kRefills; ++refill) {
        top = std::max(top, client.Refill("AllLeagueTab"));
        group = std::max(group, client.Refill("MyLeagueTab"));
    }
    std::fprintf(stderr, "league-refill: the slowest frame of the top ranking %.3g, of the group's %.3g\n",
                 100 * top / kFrameAt60, 100 * group / kFrameAt60);
    return 100 * std::max(top, group) / kFrameAt60;
}
