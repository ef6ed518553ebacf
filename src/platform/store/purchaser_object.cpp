/*
 * Carries one purchase from the web API's index through the store's payment to the delivery of the
 * goods. WAS_InApp_Request obtains the index and _BuyPlatform passes it to the store as payload.
 * When StoreManager receives a purchase, IsFor recognises it by that payload, and
 * OnPurchaseSuccess sends the receipt to the web API. Failures go to StoreManager, which tells the
 * player.
 */
#include "platform/store/purchaser_object.h"

#include "core/ceo.h"
#include "core/platform_types.h"
#include "engine/device/device.h"
#include "net/web/requests/purchase_requests.h"
#include "platform/store/receipts.h"

using enum ErrorCode_Buy_Prouct;

namespace {

constexpr auto kMarket = static_cast<uint32_t>(WAS_MARKET_TYPE::GOOGLE_KR);

void Fail(ErrorCode_Buy_Prouct code)
{
    StoreManager::Instance()->PurchaseFailed(code);
}

void ShowBusy()
{
    CEO::Instance()->ShowLoadingIndicator(true, "Label_Shop_Buy_Product");
}

} // namespace

PurchaserObject::PurchaserObject(std::optional<engine::StoreProduct> product, uint32_t masterID,
                                 StoreManager::GetItemCallback callback)
    : storeProduct{std::move(product)}, productMasterID{masterID}, postBuyCallback{std::move(callback)}
{
}

void PurchaserObject::WAS_InApp_Request()
{
    // The constructor accepts an unknown product; it is reported here, before any index is
    // requested.
    if (!storeProduct)
        return Fail(INVALID_PRODUCT_ID);
    ShowBusy();
    WAS_INAPP_REQUEST::Create({.market = kMarket,
                               .product_id = storeProduct->storeId,
                               .product_master_id = productMasterID,
                               .currency = storeProduct->currency,
                               .price = storeProduct->price})
        .OnKey<uint32_t>("purchase_idx", {this, [this](uint32_t index) { _purchaseProductIdx = index; }})
        .OnSuccess({this, &PurchaserObject::_BuyPlatform})
        .OnNetErrorInstead([] { Fail(FAILED_WAS_REQUEST); })
        .Send(false);
}

void PurchaserObject::_BuyPlatform()
{
    if (storeProduct->available)
        engine::Device::AppStore().Buy(*storeProduct, FormatValue(_purchaseProductIdx));
    else
        Fail(INVALID_PRODUCT_ID);
}

// Product and payload must both match. With index 42 the payload has to be "42", so an older
// payment for the same product, carrying another index, is not taken for this one.
bool PurchaserObject::IsFor(const engine::StorePurchase& purchase) const
{
    return storeProduct && purchase.product.id == storeProduct->id &&
           purchase.payload == FormatValue(_purchaseProductIdx);
}

// Call it only after IsFor has returned true, because storeProduct is used below without a test.
void PurchaserObject::OnPurchaseSuccess(const engine::StorePurchase& purchase)
{
    const std::optional<GoogleReceipt> receipt = ParseGoogleReceipt(purchase.receipt);
    if (!receipt)
        return Fail(FAILED_DURING_RECEIPT);
    if (!postBuyCallback) {
        CEO::Instance()->ShowLoadingIndicator(false);
        return Debug::LogError("Purchaser _WAS_InApp_GetItem No CallBack");
    }

    ShowBusy();
    auto& request = WAS_INAPP_GET_ITEM_GOOGLE::Create({.purchase_idx = _purchaseProductIdx,
                                                       .market = kMarket,
                                                       .product_id = storeProduct->storeId,
                                                       .product_master_id = productMasterID,
                                                       .transaction_id = receipt->transaction,
                                                       .receipt_data = receipt->wasJson,
                                                       .signature = receipt->signature,
                                                       .origin_receipt = purchase.receipt});
    // Runs before Send, so that the buyer's readers and handlers are in place when the answer
    // arrives.
    postBuyCallback(request);

    const Ref<StoreManager> store = StoreManager::Instance();
    // Captures the store and a copy of the purchase instead of this object, since EndPurchase
    // drops the manager's reference to it. The store gets its confirmation only after the web API
    // has accepted the receipt.
    const auto complete = [store, purchase] {
        store->PurchaseComplete(purchase);
        store->EndPurchase();
    };
    request.OnSuccess({store, complete}).OnFailure([] { Fail(FAILED_WAS_GETITEM); }).Send(false);
}

void PurchaserObject::Was_Cancel() const
{
    WAS_INAPP_REQUEST_CANCLE::Create({.purchase_idx = _purchaseProductIdx}).Send();
}
