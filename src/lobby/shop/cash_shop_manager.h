#pragma once

#include "core/singleton.h"
#include "data/master/rows/shop.h"
#include "net/web/records/shop_records.h"

struct ProductData {
    std::string productName;
    std::string productID;
};

/// What the shop knows about the player's purchases.
// TODO(unbuilt): the rules for buying and offering packages
class CashShopManager : public Singleton<CashShopManager> {
public:
    std::vector<ProductData> GetProductList() const;

    RecordList<MasterData::WasObject_BuyPackages> buy_packages;
    /// The packages whose promotion has been shown.
    std::vector<uint32_t> popup_package_master_ids;

    ENGINE_COMPONENT(CashShopManager, Component)
};
