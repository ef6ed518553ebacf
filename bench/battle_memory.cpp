#include "bench/bench.h"

#include <algorithm>
#include <string_view>

#include "lobby/shell/notification_manager.h"
#include "sandbox/account.h"
#include "sandbox/world.h"
#include "support/computer_battle.h"
#include "support/journey.h"

namespace {

/// A client that goes from the lobby into battles against the computer, fights a little and comes back.
class BattleRounds : public Journey {
public:
    BattleRounds()
    {
        // At the top level no level is reached on the way, so no battle brings a dialog that the others do not.
        sandbox.EditPlayer(
            [](sandbox::World& world, sandbox::Account& me) { me.level = uint32_t(world.Constant("user_max_level")); });
        player.EnterLobby();
        PastTheDialogs();
    }

    /// One battle, from the lobby back to the lobby with its dialogs closed.
    void Fight(bool won)
    {
        StartBattleAgainstTheComputer(player);
        player.Tap("FirePanel/Cover").Wait(1).Hold("FirePanel/Fire").Wait(2).Release().Wait(1);
        EndBattleAndReturnToLobby(player, sandbox, won);
        PastTheDialogs();
    }

private:
    /// The lobby may greet a player back with dialogs a moment after it shows, such as the shop's offer after a third
    /// defeat in a row; a player closes each in turn, by whichever way out it has.
    void PastTheDialogs()
    {
        player.WaitFor("LobbyMenuPopup").Wait(1);
        while (NotificationManager::Instance()->HasNotification() || player.Sees("NotificationPopup")) {
            static constexpr std::string_view kWaysOut[] = {"NotificationPopup/Close", "NotificationPopup/OK"};
            player.WaitUntil(
                [&] { return std::ranges::any_of(kWaysOut, [&](auto way) { return player.CanTap(way); }); },
                "a way out of the lobby's dialog", 20);
            for (const std::string_view way : kWaysOut)
                if (player.CanTap(way)) {
                    player.Tap(way).Wait(1);
                    break;
                }
        }
    }

    void TestBody() override {}
};

} // namespace

/// The most resident memory over five battles, in MB. In a process of its own, since other benchmarks leave memory
/// behind; the sandbox shares it.
BENCH("battle-memory")
{
    if (const std::optional<double> figure = bench::InOwnProcess("battle-memory"))
        return *figure;
    BattleRounds client;
    for (int battle = 0; battle < 5; ++battle)
        client.Fight(battle % 2 == 0);
    return bench::PeakResidentMegabytes();
}

/// What battles leave behind that the next ones do not take away. The first two, a victory and a defeat, fill caches
/// and pools; the rest are lost, so that the box slots never fill and no dialog is met for the first time later on.
BENCH("battle-leak")
{
    constexpr int kEarly = 2;
    constexpr int kLate = 10;
    BattleRounds client;
    int64_t early = 0;
    for (int battle = 1; battle <= kLate; ++battle) {
        client.Fight(battle == 1);
        if (battle == kEarly)
            early = int64_t(bench::LiveObjects());
    }
    return double(int64_t(bench::LiveObjects()) - early);
}
