#pragma once

#include "sandbox/rewards.h"
#include "sandbox/world.h"

namespace sandbox {

/// Where a player stands on one difficulty's story line: the first spot not cleared yet, its next step (from 1),
/// and the battles or challenges won toward its condition.
struct StoryLine {
    uint32_t difficulty = 1;
    uint32_t chapter = 1;
    uint32_t spot = 1;
    uint32_t step = 1;
    uint32_t condition = 0;

    ENGINE_RECORD(StoryLine, difficulty, chapter, spot, step, condition)
};

struct StoryState {
    std::vector<StoryLine> lines;
    DateTime boxOpened{};
    /// The day whose replays `replaysUsed` counts.
    DateTime replayDay{};
    uint32_t replaysUsed = 0;

    ENGINE_RECORD(StoryState, lines, boxOpened, replayDay, replaysUsed)
};

/// The player's lines, one per difficulty of the story, each begun at its first spot when first asked for.
std::vector<StoryLine>& StoryLinesOf(World& world, Account& account);

/// A won story battle counts toward the condition of the spot that it was fought at, if the player stands there.
/// A won replay of a cleared spot pays the spot's replay rewards instead, which it returns as given.
/// `step` is the difficulty, chapter, spot and step.
Rewards WinStoryBattle(World& world, Account& account, const std::vector<uint32_t>& step);
/// Refuses a story battle at a spot that is still locked, and one that replays a cleared spot when the day's
/// replays are used up; a replay uses one. `step` is the difficulty, chapter, spot and step.
void StartStoryStep(World& world, Account& account, const std::vector<uint32_t>& step);
/// A won sponsor challenge counts toward every line whose spot asks for one.
void CountSponsorWin(World& world, Account& account);

} // namespace sandbox
