// A run recorded in a window keeps its virtual clock, but the window's frames keep that clock to real time. Its
// connections then wait for no server within a frame, as a run without a window must, and its record replays all the
// same.
#include "net/battle/game_network.h"
#include "support/computer_battle.h"
#include "support/journey.h"

class WindowRunJourney : public RecordedJourney {
protected:
    WindowRunJourney() : RecordedJourney(sandbox::Options{}.content, {.pace = engine::net::FramePace::RealTime}) {}
};

TEST_F(WindowRunJourney, ABattleRecordedAtRealTimeWaitsForNoServerWithinAFrameAndReplays)
{
    EXPECT_FALSE(GameNetwork::Current().lockStep) << "a window's frames take real time; no answer need be waited for";
    player.EnterLobby();
    StartBattleAgainstTheComputer(player);
    player.Tap("FirePanel/Cover").Wait(1).Hold("FirePanel/Fire").Wait(1).Release().Wait(0.5f);
    EndBattleAndReturnToLobby(player, sandbox, true);
}
