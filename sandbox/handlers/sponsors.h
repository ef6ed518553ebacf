#pragma once

#include "sandbox/world.h"

namespace sandbox {

/// What a player has made of one of the day's challenges.
struct SponsorChallenge {
    uint32_t challenge = 0;
    std::vector<uint32_t> guns{0, 0, 0};
    /// 1 while a won challenge's reward waits to be collected.
    uint32_t rewardStatus = 0;

    ENGINE_RECORD(SponsorChallenge, challenge, guns, rewardStatus)
};

/// The player's sponsor day: it starts afresh with each day of the servers' clock.
struct SponsorState {
    DateTime day{};
    std::vector<SponsorChallenge> challenges;
    uint32_t rewardCount = 0;

    ENGINE_RECORD(SponsorState, day, challenges, rewardCount)
};

/// Refuses a challenge that cannot be fought now: over, locked by level, without its guns, with a reward waiting or
/// with the day's rewards collected.
void CheckSponsorStart(World& world, Account& account, uint32_t sponsorIdx);
/// A won challenge leaves a reward to be collected.
void WinSponsorChallenge(World& world, Account& account, uint32_t sponsorIdx);
/// The guns that a challenge of today issues, in the places of the main gun, the second and the driver's: those that
/// its battle is fought with.
std::vector<uint32_t> SponsorGuns(World& world, Account& account, uint32_t sponsorIdx);

} // namespace sandbox
