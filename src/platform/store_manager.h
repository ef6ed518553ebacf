#pragma once

#include "core/singleton.h"
#include "engine/device/store.h"

class PurchaserObject;
class WASPacketBase;

/// Each name but FAILED_DURING_PURCHASE is also the end of the text key "Label_IAP_...".
ENGINE_ENUM(ErrorCode_Buy_Prouct, NOT_INIT, INVALID_PRODUCT_ID, FAILED_DURING_PURCHASE, FAILED_DURING_RECEIPT,
            FAILED_WAS_REQUEST, FAILED_WAS_GETITEM);

/// Sells products for real money. The web API issues a purchase index, the store charges for it, the web API takes
/// the receipt and grants the goods, and only then is the purchase confirmed to the store. One that is interrupted
/// after the payment is restored at the next login.
class StoreManager : public Singleton<StoreManager> {
public:
    /// Receives the request that delivers the goods, before it is sent, to add its own readers and handlers.
    using GetItemCallback = Callback<WASPacketBase&>;

    void InitializePurchasing();
    bool IsInitialized() const { return _doneAddProduct; }
    /// With the price as the store writes it.
    std::optional<engine::StoreProduct> GetProductInfoByProductName(std::string_view productName) const;

    /// A guest is warned first. Replaces the purchase in flight.
    void BuyProduct(const std::string& productName, uint32_t productMasterID, GetItemCallback getItemCallback);

    // For the purchase in flight.
    void PurchaseComplete(const engine::StorePurchase& purchase);
    void PurchaseFailed(ErrorCode_Buy_Prouct code, engine::PurchaseFailure reason = engine::PurchaseFailure::Unknown);
    void EndPurchase() { _purchaserObject = nullptr; }

private:
    static std::vector<engine::StoreProduct> InitializeProducts();
    void OnInitialized() { _doneAddProduct = true; }
    void OnInitializeFailed(engine::StoreFailure reason);
    void ProcessPurchase(const engine::StorePurchase& purchase);
    void OnPurchaseFailed(engine::PurchaseFailure reason);
    void _SendPurchaseObjectToWas();
    void _Recovery(const engine::StorePurchase& purchase);

    Shared<PurchaserObject> _purchaserObject;
    bool _doneAddProduct = false;

    ENGINE_COMPONENT(StoreManager, Component)
};
