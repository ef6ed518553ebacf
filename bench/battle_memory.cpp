#include "bench/bench.h"

#include "lobby/shell/notification_manager.h"
#include "support/computer_battle.h"
#include "support/journey.h"

namespace {

/// A client that goes from the lobby into battles against the computer, fights a little and comes back.
class BattleRounds : public Journey {
public:
    BattleRounds() { player.EnterLobby(); }

    void Fight(bool won)
    {
        PastTheOffer();
        StartBattleAgainstTheComputer(player);
        player.Tap("FirePanel/Cover").Wait(1).Hold("FirePanel/Fire").Wait(2).Release().Wait(1);
        EndBattleAndReturnToLobby(player, sandbox, won);
    }

private:
    /// A third defeat in a row brings the shop's offer up over the lobby a moment after it shows; a player closes it.
    void PastTheOffer()
    {
        player.WaitFor("LobbyMenuPopup").Wait(1);
        if (NotificationManager::Instance()->HasNotification() || player.Sees("PackageOfferPanel"))
            player.WaitFor("NotificationPopup/Close", 20)
                .Tap("NotificationPopup/Close")
                .WaitForGone("PackageOfferPanel");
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
            early = int64_t(engine::Object::LiveCount());
    }
    return double(int64_t(engine::Object::LiveCount()) - early);
}
