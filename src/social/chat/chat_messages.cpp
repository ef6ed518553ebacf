/*
 * Checks a chat row against the player's profile: whether the row is the player's own, and whether
 * the player can give a gun to a request under the limits in GlobalValue.
 */
#include "social/chat/chat_messages.h"

#include "data/master/global_value.h"
#include "net/web/local_user_data.h"
#include "social/family/defs_family.h"

namespace ZANTO::Chat {

bool MessageData::IsMyMessage() const
{
    return userIndex == LocalUserData::Instance()->account_idx;
}

// The first reason that applies is the one returned, so the order of the checks matters: a player
// at the daily limit who also has no copies left gets DailyDonationLimit.
RequestDonation::DonationAvailableType RequestDonation::IsDonationable() const
{
    using enum DonationAvailableType;
    if (IsMyMessage())
        return MyRequest;
    const Ref<LocalUserData> player = LocalUserData::Instance();
    const auto gun = player->GetGunInfo(gunMasterIndex);
    if (!gun)
        return LackOfGunCount;

    const GunGrade grade = gun->GunGrade();
    if (grade != GunGrade::Common && grade != GunGrade::Rare)
        return Donationable;
    const ServerConstants& rules = *GlobalValue::Instance();
    const bool common = grade == GunGrade::Common;
    const uint32_t perDay =
        common ? rules.family_gun_donation_common_limit_per_day : rules.family_gun_donation_rare_limit_per_day;
    const uint32_t perRequest = common ? rules.family_gun_donation_common_limit : rules.family_gun_donation_rare_limit;

    if (player->GetDonationCount(grade) >= perDay)
        return DailyDonationLimit;
    if (gun->gun_level == 1 && gun->gun_count == Family::DefsFamily::leastOwnedGunCount)
        return LeastOwned;
    if (gun->gun_count == 0)
        return LackOfGunCount;
    // With a limit of 2 per request, 1 copy given still allows another, 2 do not.
    return donatedCountFromMe < perRequest ? Donationable : AlreadyFullDonated;
}

// The message is replaced before the event, so listeners that read Data() find the new one.
void MessageContainer::SetData(Shared<MessageData> message)
{
    _data = std::move(message);
    ForceUpdate();
}

} // namespace ZANTO::Chat
