/*
 * Decides which badge a lobby button, gun cell or add-on card shows, from the saved list of new
 * rewards and the user's upgrade checks. Most classes work out the two flags and leave the
 * switching to ShowMarks; AddOnIndicator sets its objects itself. Nothing here listens for
 * changes, so a badge stays as it is until its update method runs again.
 */
#include "lobby/armory/indicators.h"

#include "data/master/rows/guns.h"
#include "net/web/local_user_data.h"
#include "net/web/records/gun_records.h"
#include "ui/rewards/new_item_marks.h"

#include <algorithm>

using enum DefsReward::RewardType;

ENGINE_REGISTER(BaseIndicator)
ENGINE_REGISTER(AddOnIndicator)
ENGINE_REGISTER(AddOnAndAccessoryIndicator_Lobby, UpdateIndicator)
ENGINE_REGISTER(GunIndicator_List)
ENGINE_REGISTER(GunIndicator_Lobby, UpdateIndicator)
ENGINE_REGISTER(GunCompanyGunAlram)

void BaseIndicator::ShowMarks(bool isNew, bool canLevelUp) const
{
    // Both objects are set on every call, so a mark left from an earlier state is cleared. With
    // both flags true only the new mark shows.
    if (newIndicator)
        newIndicator->SetActive(isNew);
    if (redDotIndicator)
        redDotIndicator->SetActive(!isNew && canLevelUp);
}

void AddOnIndicator::UpdateIndicator(uint32_t addOnID, bool onlyRedDot)
{
    // With onlyRedDot the new mark is switched off even for a new add-on, and the red dot is then
    // worked out.
    const bool isNew = !onlyRedDot && SLUD::IsSavedNewRewardData(GUN_ADDON, addOnID);
    if (newIndicator)
        newIndicator->SetActive(isNew);
    // A new mark leaves the red dot as it was.
    if (!isNew && redDotIndicator)
        redDotIndicator->SetActive(LocalUserData::Instance()->CheckUpgradeableGunAddOn(addOnID));
}

void AddOnAndAccessoryIndicator_Lobby::UpdateIndicator()
{
    const bool isNew = SLUD::IsSavedNewRewardData(GUN_ADDON, 0) || SLUD::IsSavedNewRewardData(ACCESSORY, 0);
    // The upgrade check is skipped when the new mark already wins.
    ShowMarks(isNew, !isNew && LocalUserData::Instance()->CheckUpgradeableGunAddOnOrAccessory());
}

void GunIndicator_List::UpdateIndicator(uint32_t gunID)
{
    const bool isNew = SLUD::IsSavedNewRewardData(GUN, gunID);
    ShowMarks(isNew, !isNew && LocalUserData::Instance()->CheckUpgradeableGun(gunID));
}

void GunIndicator_Lobby::UpdateIndicator()
{
    const bool isNew = SLUD::IsSavedNewRewardData(GUN, 0);
    ShowMarks(isNew, !isNew && LocalUserData::Instance()->CheckUpgradeableGun());
}

void GunCompanyGunAlram::UpdateIndicatorGunCompany(uint32_t companyID)
{
    const auto user = LocalUserData::Instance();
    const std::optional<SLUD::Ids> newGuns = SLUD::LoadSavedNewRewardData(GUN);
    // No saved list counts as nothing new. A saved gun counts only if the user has its record and
    // its master row names this company.
    const bool isNew = newGuns && std::ranges::any_of(*newGuns, [&](uint32_t gunID) {
                           const auto gun = user->GetGunInfo(gunID);
                           const auto master = gun ? gun->MasterGun() : nullptr;
                           return master && master->Company_TGunCompany_ID == companyID;
                       });
    ShowMarks(isNew, !isNew && user->CheckUpgradeableCompanyGun(companyID));
}
