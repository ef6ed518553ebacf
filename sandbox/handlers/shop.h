#pragma once

// What the shop's handlers share with those of real-money purchases and of mail.

#include "sandbox/handler.h"

namespace sandbox {

/// The cards that a wildcard feeds into the guns chosen in "feed_gun", which must be owned and of its rarity. More
/// than `most` cards in all is refused; 0 sets no limit.
Rewards FeedGuns(Call& call, uint32_t rarity, uint32_t most);

/// Counts a purchase of a package, which "buy_packages" then reports.
void CountPackage(Account& account, uint32_t package);
uint32_t PackageCount(Account& account, uint32_t package);

} // namespace sandbox
