#pragma once

#include "ui/widgets.h"

class LocalUserData;
class SimpleInfo;

namespace ZANTO::Family {

ENGINE_ENUM(FamilyDonationRedDotState, RedDotAvailable, DonatedOnce, FullDonated, NoAvailableItem);

/// On the button that opens the donations: a dot before the day's first gift, off once the day is full or nothing can
/// be given.
class FamilyDonationRedDot : public Component {
public:
    static FamilyDonationRedDotState CheckAvailableFamilyDonation(const LocalUserData& player);
    /// 00:00 of the day after the server's today.
    static DateTime GetNextDay();

    void CheckAvailableFamilyDonation(bool animation);

private:
    /// A second copy of any gun or add-on, whatever its grade.
    static bool GetAvailableItemToFamilyDonation(const LocalUserData& player);
    void OnActivate() override;
    void OnDeactivate() override;
    void _CheckFamilyDonation();
    void _Recheck();
    FamilyDonationRedDotState _CheckAvailableFamilyDonation();

    Ref<SimpleInfo> familyDonationInfo;
    Ref<Button> familyDonationButton;
    Ref<SceneObject> redDot;

    ENGINE_COMPONENT(FamilyDonationRedDot, Component, familyDonationInfo, familyDonationButton, redDot)
};

} // namespace ZANTO::Family
