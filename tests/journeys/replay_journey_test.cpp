#include "battle/roster/battle_player_manager.h"
#include "battle/roster/player.h"
#include "battle/units/unit.h"
#include "sandbox/battle/battle_server.h"
#include "support/recorded_tour.h"

#include <cstdio>
#include <map>

using namespace engine;

namespace {

using ReplayJourney = RecordedTour;

/// The first press after that step, and the index of every input of the same touch up to its release.
std::vector<size_t> TouchAfter(const RunRecord& record, int64_t step)
{
    std::vector<size_t> touch;
    for (size_t i = 0; i < record.inputs.size(); ++i) {
        const RecordedInput& input = record.inputs[i];
        if (touch.empty() && (input.step < step || input.kind != 0))
            continue;
        if (!touch.empty() && input.id != record.inputs[touch.front()].id)
            continue;
        touch.push_back(i);
        if (input.kind == 3) // Its release.
            break;
    }
    return touch;
}

} // namespace

TEST_F(ReplayJourney, ARecordedLobbyTourReplaysWithTheSameHashesAndAChangedTapStopsWhereItLeadsElsewhere)
{
    const RunRecord record = RecordTour();
    ASSERT_GT(record.hashes.size(), 10u);
    ASSERT_FALSE(record.transfers.empty()) << "the web calls were recorded";
    ASSERT_FALSE(record.reads.empty()) << "so was what the chat server sent";

    EXPECT_EQ(Replay(record), "") << "the replay reaches every recorded hash";

    // The tap that opens the last stop lands in a corner instead: from there on the screens differ.
    RunRecord changed = record;
    const int64_t lastStopStarts = record.steps.size() * 4 / 5;
    const std::vector<size_t> touch = TouchAfter(changed, lastStopStarts);
    ASSERT_FALSE(touch.empty());
    const int64_t changedAt = changed.inputs[touch.front()].step;
    for (const size_t input : touch)
        changed.inputs[input].x = changed.inputs[input].y = 2;

    ExpectError("The replay differs from its record");
    const std::string divergence = Replay(changed);
    int64_t frame = -1;
    ASSERT_EQ(std::sscanf(divergence.c_str(), "at frame %ld", &frame), 1) << divergence;
    EXPECT_GE(frame, changedAt) << divergence;
    EXPECT_LE(frame, changedAt + 120) << "it stops at the first hash after the change: " << divergence;
}

TEST_F(ReplayJourney, AMinuteOfABattleAgainstTheComputerReplaysWithTheSameHashes)
{
    // The developer's button to the computer, kept in the record's settings for the replay.
    LaunchRecorded(true);
    player.EnterLobby().Tap("LobbyMenuPopup/Battle").WaitFor("ReadyForBattlePopup").Tap("AIBattle");
    player.WaitFor("FirePanel/Cover", 60).Wait(1);
    // A minute of the duel, out of cover and back, in bursts: the cars' places and the computer's every choice go
    // into the scene's hashes. The server heals the player's crew between rounds, which the computer outguns.
    auto& server = sandbox.Find<sandbox::BattleServer>();
    const std::string room = server.LiveRooms().at(0);
    std::map<int32_t, float> full;
    BattlePlayerManager::Instance()->GetUserPlayer()->RunFunctionAllUnit([&](Unit& unit) {
        if (const std::optional<float> hp = server.HitPoints(room, unit.GetIDs().unit_id))
            full[unit.GetIDs().unit_id] = *hp;
    });
    constexpr int kRounds = 12;
    for (int round = 0; round < kRounds; ++round) {
        player.Tap("FirePanel/Cover").Wait(1).Hold("FirePanel/Fire").Wait(0.5f).Release().Wait(1.5f);
        player.Tap("FirePanel/Cover").Wait(2);
        for (const auto& [unit, hp] : full)
            server.SetHitPoints(room, unit, hp);
    }
    const RunRecord record = Recording::Stop();
    ASSERT_GT(record.hashes.size(), 10u);

    EXPECT_EQ(Replay(record), "") << "the replay reaches every recorded hash";
}
