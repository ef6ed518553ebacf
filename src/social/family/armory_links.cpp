/*
 * Opens screens of the armory for the family. Both selections share GunSelectPopup and differ in
 * the popup type and in the offer, which travels inside an Any for wildcards and is left empty for
 * donation requests.
 */
#include "social/family/armory_links.h"

#include "lobby/armory/guns/gun_list.h"
#include "lobby/armory/guns/gun_select_popup.h"
#include "social/family/family_shop_wild_card_data.h"
#include "ui/popup_manager.h"

namespace ZANTO::Family {

void OpenGunInfo(uint32_t gunID)
{
    GunList::OpenGunInfo(gunID);
}

void OpenWildCardSelection(const FamilyShopWildCardData& offer, Callback<const std::vector<GunSelectInfo>&> chosen)
{
    PopupManager::Open<GunSelectPopup>(
        GunSelectPopupData(GUN_SELECT_POPUP_TYPE::WILDCARD_FP, Any{offer}, std::move(chosen), true));
}

void OpenDonationRequestSelection(Callback<const std::vector<GunSelectInfo>&> chosen)
{
    PopupManager::Open<GunSelectPopup>(GunSelectPopupData(GUN_SELECT_POPUP_TYPE::DONATE, {}, std::move(chosen), true));
}

} // namespace ZANTO::Family
