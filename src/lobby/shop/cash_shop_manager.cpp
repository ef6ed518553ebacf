/*
 * Answers the shop's questions about packages and store products by combining the master tables
 * with two lists that server replies fill: the packages bought and the package popups already
 * shown. It also turns packages whose popup condition is met into offers for NotificationManager,
 * and does so by itself when the tutorial ends, for as long as it is active.
 */
#include "lobby/shop/cash_shop_manager.h"

#include "core/ceo.h"
#include "core/radio_station.h"
#include "data/master/master_table.h"
#include "lobby/shell/notification_manager.h"
#include "net/web/reply_keys.h"

ENGINE_REGISTER(CashShopManager, OnTutorialEnd)

namespace {
// The flag exists for its initializer, which registers the keys during static initialization,
// before any reply can arrive.
[[maybe_unused]] const bool kKeys = AddReplyKeys({
    {"buy_packages", ReplyKeys::Store<CashShopManager, &CashShopManager::buy_packages>},
    {"popup_package_master_ids", ReplyKeys::Store<CashShopManager, &CashShopManager::popup_package_master_ids>},
});
} // namespace

using DefsShop::PackagePopupCondition;

std::vector<ProductData> CashShopManager::GetProductList() const
{
    std::vector<ProductData> products;
    for (const auto& row : MasterTable::Instance()->master_shop_product_android)
        products.push_back(row->GetProductData());
    return products;
}

uint32_t CashShopManager::GetPackageBuyCount(uint32_t packageMasterID) const
{
    const auto bought =
        FindRecord(buy_packages, &MasterData::WasObject_BuyPackages::package_master_id, packageMasterID);
    // A package without a record has not been bought, so it counts as 0.
    return bought ? bought->count : 0;
}

CashShopManager::Packages CashShopManager::GetMasterPackageInfoByShopType(DefsShop::CASH_SHOP_TYPE shopType) const
{
    Packages packages = MasterTable::Instance()->master_shop_package.All(
        [shopType](const MasterData::MasterShopPackageBase& row) { return row.IsShowingPackage(shopType); });
    // Stable, so packages with equal Order keep the sequence they were found in: orders 2, 1, 2
    // become 1, then the first 2, then the second.
    std::ranges::stable_sort(packages, {}, [](const auto& row) { return row->Order; });
    return packages;
}

bool CashShopManager::CheckAlreayShowedPackagePopup(uint32_t packageID) const
{
    return std::ranges::find(popup_package_master_ids, packageID) != popup_package_master_ids.end();
}

void CashShopManager::CheckCashShopPopup(PackagePopupCondition popupCondition, uint32_t popupConditionValue) const
{
    const Ref<NotificationManager> dialogs = NotificationManager::Instance();
    for (const auto& package : MasterTable::Instance()->master_shop_package) {
        if (!package->CheckPopupCondition(popupCondition, popupConditionValue))
            continue;
        auto offer = Make<NotificationProductsData>(package);
        // Offers for the end of the tutorial are pushed, those for any other condition reserved.
        // Each matching package makes an offer of its own, so one call can queue several.
        if (popupCondition == PackagePopupCondition::TutorialEnd)
            dialogs->PushNotification(offer);
        else
            dialogs->ReserveNotification(offer);
    }
}

void CashShopManager::OnTutorialEnd() const
{
    CheckCashShopPopup(PackagePopupCondition::TutorialEnd, 0);
}

bool CashShopManager::NeedPolicyAgreement()
{
    return CEO::Instance()->language == LOCAL_ZANTO_LANGUAGE::Korean;
}

void CashShopManager::OnActivate()
{
    RadioStation::OnDefaultTutorialEnd.Add(this, &CashShopManager::OnTutorialEnd);
}

void CashShopManager::OnDeactivate()
{
    // Must name the same method as OnActivate, or the tutorial signal would go on reaching an
    // inactive manager.
    RadioStation::OnDefaultTutorialEnd.Remove(this, &CashShopManager::OnTutorialEnd);
}
