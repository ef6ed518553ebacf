#pragma once

// What the servers keep of a player's jobs and bingo board. The rules are in jobs.cpp.

#include "sandbox/world.h"

namespace sandbox {

/// One of the player's job slots. A slot that is not unlocked yet is locked by a story spot.
struct JobSlot {
    uint32_t slot = 0;
    bool unlocked = false;
    bool running = false;
    DateTime ends{};
    std::vector<uint32_t> members{0, 0, 0};
    /// The member whose bingo card the job pays, and the gold it pays: both fixed when it starts.
    uint32_t rewardMember = 0;
    uint32_t gold = 0;
    ENGINE_RECORD(JobSlot, slot, unlocked, running, ends, members, rewardMember, gold)
};

struct JobSlots {
    std::vector<JobSlot> slots;
    ENGINE_RECORD(JobSlots, slots)
};

/// One row of five cards on the bingo board, and its reward.
struct BingoRowState {
    uint32_t number = 0;
    std::vector<uint32_t> cards;
    std::vector<uint32_t> done; ///< 1 for a slot that a card has filled
    bool rewarded = false;
    uint32_t rewardType = 0;
    uint32_t rewardId = 0;
    uint32_t rewardAmount = 0;
    ENGINE_RECORD(BingoRowState, number, cards, done, rewarded, rewardType, rewardId, rewardAmount)
};

struct BingoBoardState {
    std::vector<BingoRowState> rows;
    ENGINE_RECORD(BingoBoardState, rows)
};

/// The slots, made from the rules when the player has none yet.
JobSlots& JobSlotsOf(World& world, Account& account);
/// The board, dealt when the player has none yet.
BingoBoardState& BingoBoardOf(World& world, Account& account);
/// Replaces the board with a new one from now on.
void DealBingoBoard(World& world, Account& account);

} // namespace sandbox
