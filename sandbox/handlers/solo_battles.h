#pragma once

#include "sandbox/world.h"

namespace sandbox {

/// Answers the ends of the account's story battles and sponsor challenges that the battle server has ended and that
/// its client never asked about, as their end requests would have been answered: a win counts toward the spot's
/// condition or pays its replay, and leaves the challenge's reward waiting. Each end is still answered once.
void SettleSoloEndsLeftUnasked(World& world, Account& account);

} // namespace sandbox
