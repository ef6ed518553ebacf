#pragma once

#include "core/singleton.h"
#include "data/master/defs/defs_shop.h"
#include "data/master/rows/shop.h"
#include "net/web/records/shop_records.h"

/// How the store's purchase service names a product.
struct ProductData {
    std::string productName;
    std::string productID;
};

/// The shop's rule keeper: the server's package counters, the packages of a tab, the offers that pop up after a
/// tutorial, a lost battle or a promotion, the store's product list and the purchase policy notice. It lives for the
/// whole run, since the login and the store use it before there is a lobby.
class CashShopManager : public Singleton<CashShopManager> {
public:
    using Packages = std::vector<Shared<MasterData::MasterShopPackageBase>>;

    /// One entry per row of the store's product table, in table order.
    std::vector<ProductData> GetProductList() const;
    /// 0 for a package never bought.
    uint32_t GetPackageBuyCount(uint32_t packageMasterID) const;
    /// The packages that the tab lists now, by `Order`.
    Packages GetMasterPackageInfoByShopType(DefsShop::CASH_SHOP_TYPE shopType) const;
    /// Whether the player has seen the offer of that package.
    bool CheckAlreayShowedPackagePopup(uint32_t packageID) const;
    /// Queues the offer of every package whose popup condition holds: at once after a tutorial, for later otherwise.
    void CheckCashShopPopup(DefsShop::PackagePopupCondition popupCondition, uint32_t popupConditionValue) const;
    void OnTutorialEnd() const;
    /// Korean players are told the purchase policy.
    static bool NeedPolicyAgreement();

    /// As the server last sent them; never written here.
    RecordList<MasterData::WasObject_BuyPackages> buy_packages;
    /// The packages whose once-only offer the player has seen.
    std::vector<uint32_t> popup_package_master_ids;

private:
    void OnActivate() override;
    void OnDeactivate() override;

    ENGINE_COMPONENT(CashShopManager, Component)
};
