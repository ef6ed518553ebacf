#pragma once

#include "platform/store_manager.h"

/// The one purchase in flight.
class PurchaserObject : public engine::Object {
public:
    PurchaserObject(std::optional<engine::StoreProduct> product, uint32_t masterID,
                    StoreManager::GetItemCallback callback);

    /// Asks the web API for a purchase index, and then the store for the payment.
    void WAS_InApp_Request();
    /// Whether the store is delivering this purchase, rather than an earlier one.
    bool IsFor(const engine::StorePurchase& purchase) const;
    /// Trades the receipt for the goods.
    void OnPurchaseSuccess(const engine::StorePurchase& purchase);
    void Was_Cancel() const;

private:
    void _BuyPlatform();

    std::optional<engine::StoreProduct> storeProduct;
    uint32_t productMasterID;
    StoreManager::GetItemCallback postBuyCallback;
    uint32_t _purchaseProductIdx = 0;
};
