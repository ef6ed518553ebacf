#pragma once

#include "net/web/records/family_records.h"

namespace ZANTO::Family {

/// The panels of the family screen, in the order of its tab selector.
ENGINE_ENUM(FamilyTab, None = -1, Chat, Shop, Rank, Search, Count);
/// What a member gives to the family, in the order of the donation screen's lists.
ENGINE_ENUM(DonationCategory, None = -1, Gun, Addon, Count);

namespace DefsFamily {

/// The family index that means no family.
inline constexpr uint64_t noFamilyID = 0;
/// The copies of a gun or add-on that a donation always leaves with the player.
inline constexpr uint32_t leastOwnedGunCount = 1;
/// Families in a page of search results.
inline constexpr uint32_t familyCountPerPage = 50;
/// The seconds for which a challenge to a friendly battle stays open.
inline constexpr float waitForFriendlyBattleTime = 150;
/// How long a donation button is held before it starts repeating, and how often it repeats then.
inline constexpr float pressedThreshold = 0.5f;
inline constexpr float pressedRepeatRate = 0.1f;
/// The donate button of a request in the chat repeats more slowly.
inline constexpr float pressedDonateRepeatRate = 0.5f;

} // namespace DefsFamily

/// Managers are the members above Elder.
inline bool IsManagerGrade(uint32_t grade)
{
    return grade > static_cast<uint32_t>(FamilyGrade::Elder);
}

} // namespace ZANTO::Family
