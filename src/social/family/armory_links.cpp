#include "social/family/armory_links.h"

#include "social/family/family_shop_wild_card_data.h"
#include "ui/simple_info_popup.h"

namespace ZANTO::Family {

// TODO(unbuilt): open the armory's GunInfoPopup once it exists.
void OpenGunInfo(uint32_t)
{
    SimpleInfoPopup::ShowWarning("Label_Simple_info_Msg_NoDetail");
}

// TODO(unbuilt): open the armory's GunSelectPopup, in its family-point mode, once it exists.
void OpenWildCardSelection(const FamilyShopWildCardData&, Callback<const std::vector<GunSelectInfo>&>)
{
    SimpleInfoPopup::ShowWarning("Label_Simple_info_Msg_NoDetail");
}

// TODO(unbuilt): open the armory's GunSelectPopup, in its donation mode, once it exists.
void OpenDonationRequestSelection(Callback<const std::vector<GunSelectInfo>&>)
{
    SimpleInfoPopup::ShowWarning("Label_Simple_info_Msg_NoDetail");
}

} // namespace ZANTO::Family
