#include "bench/bench.h"

#include "support/computer_battle.h"
#include "support/frames.h"
#include "support/journey.h"

#include <cstdio>

namespace {

/// A client in the lobby that goes into battles against the computer.
class OpeningBattles : public Journey {
public:
    OpeningBattles() { player.EnterLobby(); }

    /// The processor seconds that this thread spends from the tap on the battle button to the count-down, less the
    /// sandbox's turns, which stand in for the servers. The search waits for a partner for a while before the
    /// matchmaker sends the computer. The battle is then ended and left.
    double SecondsToCountDown()
    {
        const double before = ThreadSeconds() - SandboxSeconds();
        player.Tap("LobbyMenuPopup/Battle").WaitFor("ReadyForBattlePopup").Tap("ReadyForBattlePopup/Start");
        player.WaitUntil([] { return OpenBattleState() >= BattleState::Ready; }, "the count-down", 60);
        const double seconds = ThreadSeconds() - SandboxSeconds() - before;
        player.WaitUntil([] { return OpenBattleState() == BattleState::Duel; }, "the duel", 20);
        EndBattleAndReturnToLobby(player, sandbox, true);
        return seconds;
    }

private:
    void TestBody() override {}
};

} // namespace

/// The first battle after the lobby is entered, which loads what the battle needs; the later ones find some of it
/// kept.
BENCH("battle-open")
{
    OpeningBattles client;
    const double first = client.SecondsToCountDown();
    const double second = client.SecondsToCountDown();
    std::fprintf(stderr, "battle-open: the first %.3g s, the second %.3g s\n", first, second);
    return first;
}
