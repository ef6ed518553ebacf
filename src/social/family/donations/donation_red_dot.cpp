/*
 * Decides whether the donation button is open, whether its dot shows and which warning explains a
 * closed button. One static check turns the player's data into a state, and the private check
 * applies that state to the widgets. It runs on activation, on each family point broadcast and
 * from a timer set for the next server day when the day is already full.
 */
#include "social/family/donations/donation_red_dot.h"

#include "core/radio_station.h"
#include "core/util.h"
#include "net/web/local_user_data.h"
#include "ui/simple_info_popup.h"

namespace ZANTO::Family {

ENGINE_REGISTER(FamilyDonationRedDot, _Recheck)

namespace {

// The name is shared by a static and a member function, so the cast picks the member. Add and
// Remove use this same constant.
constexpr auto kOnPointsChanged =
    static_cast<void (FamilyDonationRedDot::*)(bool)>(&FamilyDonationRedDot::CheckAvailableFamilyDonation);

} // namespace

bool FamilyDonationRedDot::GetAvailableItemToFamilyDonation(const LocalUserData& player)
{
    return std::ranges::any_of(player.gun, [](const auto& gun) { return gun->gun_count > 1; }) ||
           std::ranges::any_of(player.gun_addon, [](const auto& addOn) { return addOn->gun_addon_count > 1; });
}

FamilyDonationRedDotState FamilyDonationRedDot::CheckAvailableFamilyDonation(const LocalUserData& player)
{
    // The order decides: having nothing to give outranks a full day, and the full test must
    // precede the one for more than 0, which a full day usually passes too.
    if (!GetAvailableItemToFamilyDonation(player))
        return FamilyDonationRedDotState::NoAvailableItem;
    if (player.daily_fp >= player.daily_max_fp)
        return FamilyDonationRedDotState::FullDonated;
    if (player.daily_fp > 0)
        return FamilyDonationRedDotState::DonatedOnce;
    return FamilyDonationRedDotState::RedDotAvailable;
}

DateTime FamilyDonationRedDot::GetNextDay()
{
    return Util::GetServerTime().Date().AddDays(1);
}

void FamilyDonationRedDot::OnActivate()
{
    RadioStation::OnFamilyPointUpdated.Add(this, kOnPointsChanged);
    redDot->SetActive(false);
    _CheckFamilyDonation();
}

void FamilyDonationRedDot::OnDeactivate()
{
    RadioStation::OnFamilyPointUpdated.Remove(this, kOnPointsChanged);
    CancelCall(&FamilyDonationRedDot::_Recheck);
}

void FamilyDonationRedDot::CheckAvailableFamilyDonation(bool)
{
    // The broadcast's flag is not used; the state is worked out afresh from the player's data.
    _CheckAvailableFamilyDonation();
}

void FamilyDonationRedDot::_Recheck()
{
    _CheckAvailableFamilyDonation();
}

void FamilyDonationRedDot::_CheckFamilyDonation()
{
    // Cancelling first keeps at most one recheck waiting.
    CancelCall(&FamilyDonationRedDot::_Recheck);
    if (_CheckAvailableFamilyDonation() != FamilyDonationRedDotState::FullDonated)
        return;
    const DateTime next = GetNextDay();
    const DateTime now = Util::GetServerTime();
    // At 23:00 server time the wait is 3600 seconds. The clock is read twice, so the test guards
    // against midnight passing in between.
    if (next > now)
        CallAfter(static_cast<float>((next - now).TotalSeconds()), &FamilyDonationRedDot::_Recheck);
}

FamilyDonationRedDotState FamilyDonationRedDot::_CheckAvailableFamilyDonation()
{
    const FamilyDonationRedDotState state = CheckAvailableFamilyDonation(*LocalUserData::Instance());
    const bool open =
        state == FamilyDonationRedDotState::RedDotAvailable || state == FamilyDonationRedDotState::DonatedOnce;
    familyDonationButton->SetIsEnabled(open);
    redDot->SetActive(state == FamilyDonationRedDotState::RedDotAvailable);
    // Only the two states that close the button set a warning; the open states leave the old text
    // in place.
    if (state == FamilyDonationRedDotState::FullDonated || state == FamilyDonationRedDotState::NoAvailableItem) {
        familyDonationInfo->infoType = SimpleInfoType::Warning;
        familyDonationInfo->localString.key = state == FamilyDonationRedDotState::FullDonated
                                                  ? "Label_Simple_Info_Msg_Already_Full_Fp"
                                                  : "Label_Simple_Info_Msg_No_Available_Donation_Item";
    }
    return state;
}

} // namespace ZANTO::Family
