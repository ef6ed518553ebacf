/*
 * Chooses the price text for a real-money product from the device language, the store's text and
 * the product table.
 */
#include "data/master/defs/defs_shop.h"

#include "data/assets/locale_info.h"
#include "data/master/master_table.h"
#include "data/master/rows/shop.h"
#include "engine/ui/localization.h"

namespace DefsShop::DefsShopCalss {

constexpr char kNoPrice[] = "-";

std::string GetLocalizedProductPrice(uint32_t productID, const std::optional<std::string>& storePrice)
{
    const std::optional<ZANTO::ContryData> device = zqLocaleInfo::GetContryData();
    // A device without locale data takes this path too.
    if (!device || device->deviceLanguageCode != ZANTO::LOCAL_DEVICE_LANGUAGE::ko)
        return storePrice.value_or(kNoPrice);
    const auto product = MasterTable::Instance()->GetMasterShopProduct(productID);
    // On a Korean device `storePrice` is not used even as a fallback, so a product missing from
    // the table shows the dash.
    return product ? engine::Localize("Label_Kor_Won", product->Kor_Price) : kNoPrice;
}

std::string GetLocalizedPackagePrice(const MasterData::MasterShopPackageBase& package,
                                     const std::optional<std::string>& storePrice)
{
    return GetLocalizedProductPrice(package.ProductID_TShopProduct_ID, storePrice);
}

} // namespace DefsShop::DefsShopCalss
