#pragma once

#include "net/web/was_request.h"

struct FamilyShopWildCardData;

namespace ZANTO::Family {

/// The armory's screens that the family opens: a gun's information, and the choice of guns for wildcards bought with
/// family points or for a request to the family.
void OpenGunInfo(uint32_t gunID);
void OpenWildCardSelection(const FamilyShopWildCardData& offer, Callback<const std::vector<GunSelectInfo>&> chosen);
void OpenDonationRequestSelection(Callback<const std::vector<GunSelectInfo>&> chosen);

} // namespace ZANTO::Family
