// A run recorded in a window keeps its virtual clock, but the window's frames keep that clock to real time. Its
// connections then wait for no server within a frame, as a run without a window must, and its record replays all the
// same.
#include "net/battle/game_network.h"
#include "support/computer_battle.h"
#include "support/journey.h"

#include <chrono>
#include <thread>

class WindowRunJourney : public RecordedJourney {
protected:
    WindowRunJourney() : RecordedJourney(sandbox::Options{}.content, {.pace = engine::net::FramePace::RealTime})
    {
        // A window's frames take real time, each waiting for the screen. Frames that took none would let a loaded
        // machine, whose sandbox threads answer late, see a web call's thirty seconds pass in one and time it out for
        // nothing. So the frames here keep to a quarter of a frame each: still short, and no time-out of the way in
        // expires before its server has had several real seconds to answer.
        using Clock = std::chrono::steady_clock;
        player.eachFrame = [next = Clock::now()]() mutable {
            // A slow frame is not made up for by a burst of quick ones.
            next = std::max(next + std::chrono::microseconds{16'667 / 4}, Clock::now() - std::chrono::milliseconds{50});
            std::this_thread::sleep_until(next);
        };
    }
};

TEST_F(WindowRunJourney, ABattleRecordedAtRealTimeWaitsForNoServerWithinAFrameAndReplays)
{
    EXPECT_FALSE(GameNetwork::Current().lockStep) << "a window's frames take real time; no answer need be waited for";
    player.EnterLobby();
    StartBattleAgainstTheComputer(player);
    player.Tap("FirePanel/Cover").Wait(1).Hold("FirePanel/Fire").Wait(1).Release().Wait(0.5f);
    EndBattleAndReturnToLobby(player, sandbox, true);
}
