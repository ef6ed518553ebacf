#include "social/family/armory_links.h"

#include "lobby/armory/gun_select_popup_data.h"
#include "social/family/family_shop_wild_card_data.h"
#include "ui/popup_manager.h"
#include "ui/simple_info_popup.h"

namespace ZANTO::Family {

// TODO(unbuilt): open the armory's GunInfoPopup once it exists.
void OpenGunInfo(uint32_t)
{
    SimpleInfoPopup::ShowWarning("Label_Simple_info_Msg_NoDetail");
}

void OpenWildCardSelection(const FamilyShopWildCardData& offer, Callback<const std::vector<GunSelectInfo>&> chosen)
{
    PopupManager::Open(
        "GunSelectPopup",
        GunSelectPopupData{.type = GUN_SELECT_POPUP_TYPE::WILDCARD_FP, .data = offer, .onConfirm = chosen});
}

void OpenDonationRequestSelection(Callback<const std::vector<GunSelectInfo>&> chosen)
{
    PopupManager::Open("GunSelectPopup",
                       GunSelectPopupData{.type = GUN_SELECT_POPUP_TYPE::DONATE, .onConfirm = chosen});
}

} // namespace ZANTO::Family
