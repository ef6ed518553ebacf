#pragma once

#include "sandbox/world.h"

namespace sandbox {

/// The "battle_result" of a league battle, against a player or the computer: the fame that it moves (by the
/// computer's streak rows when `againstComputer`), the league that the fame reaches, the records that it sets
/// and what a win pays: gold, experience, a box in a free slot, a star and the mission's progress. A `drawn` battle,
/// which nobody won, moves no fame and counts as neither a win nor a loss: it pays what a loss does.
Json LeagueBattleResult(World& world, Account& account, bool won, bool againstComputer, bool drawn = false);

/// Answers the ends of the account's league battles that the battle server has ended and that its client never
/// asked about, as the end requests would have been answered: a client killed with the end on its way, or whose
/// every attempt failed, comes back to the result that it fought for. Each end is still answered once.
void SettleLeagueEndsLeftUnasked(World& world, Account& account);

/// Puts stars in the account's star box, the last `lastGot` of them won by its last battle.
void FillStarBox(World& world, Account& account, uint32_t stars, uint32_t lastGot);

/// Whether the account is in one of the tutorial's league battles, whose boxes come and open for nothing.
bool InLeagueTutorial(Account& account);

} // namespace sandbox
