#pragma once

#include <cstdint>

namespace ZANTO::Family::DefsFamily {

/// The copies of a gun or add-on that a donation always leaves with the player.
inline constexpr uint32_t leastOwnedGunCount = 1;
/// The seconds for which a challenge to a friendly battle stays open.
inline constexpr float waitForFriendlyBattleTime = 150;

} // namespace ZANTO::Family::DefsFamily
