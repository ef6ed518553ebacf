#pragma once

#include "sandbox/rewards.h"
#include "sandbox/world.h"

namespace sandbox {

class Call;

/// What the next level of something collectable takes.
struct NextLevel {
    uint32_t maxLevel = 0;
    uint32_t cards = 0;
    uint32_t price = 0; ///< in gold; for a crew member, in dirty money
};

NextLevel NextGunLevel(const Tables& tables, const Gun& gun);
NextLevel NextAddOnLevel(const Tables& tables, const Collectable& addOn);
NextLevel NextAccessoryLevel(const Tables& tables, const Collectable& accessory);
NextLevel NextMemberLevel(const Tables& tables, const Collectable& member);
/// Raises it by a level for what the next level takes, paid in `currency`; refused with `atHighest` at its highest.
void LevelUp(Call& call, Collectable& item, const NextLevel& next, Currency currency, const std::string& atHighest);

uint32_t MemberGoldPerHour(const Tables& tables, const Collectable& member);
uint32_t ExpForNextJobLevel(const Account& account);

} // namespace sandbox
