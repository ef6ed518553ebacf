/*
 * Connects the game's shop to the device's store and the web API. InitializePurchasing registers
 * the catalogue and the store's callbacks, and BuyProduct works only after OnInitialized. The
 * current purchase is held in _purchaserObject from BuyProduct until EndPurchase. Payments
 * reported by the store go to that object if it recognises them, and otherwise to _Recovery.
 */
#include "platform/store_manager.h"

#include "core/ceo.h"
#include "core/zanto_answer.h"
#include "engine/device/device.h"
#include "engine/ui/localization.h"
#include "lobby/shop/cash_shop_manager.h"
#include "net/web/requests/purchase_requests.h"
#include "platform/platform_manager.h"
#include "platform/store/guest_account_warning_popup.h"
#include "platform/store/purchaser_object.h"
#include "platform/store/receipts.h"
#include "ui/popup_manager.h"
#include "ui/simple_info_popup.h"

using engine::Localize;
using engine::PurchaseFailure;
using engine::StorePurchase;
using engine::Device::AppStore;

ENGINE_REGISTER(StoreManager)

namespace {

std::string FailureText(ErrorCode_Buy_Prouct code, PurchaseFailure reason)
{
    // Each other code names its own text: NOT_INIT becomes "Label_IAP_NOT_INIT". Only a failure
    // during the payment looks at the store's reason.
    if (code != ErrorCode_Buy_Prouct::FAILED_DURING_PURCHASE)
        return Localize(Format("Label_IAP_{0}", code));
    if (reason == PurchaseFailure::UserCancelled)
        return Localize("Label_IAP_FAILED_USER_CANCEL");
    return Localize("Label_IAP_FAILED_DURING_PURCHASE", reason);
}

} // namespace

void StoreManager::InitializePurchasing()
{
    // Stays false until the store reports success, and BuyProduct answers NOT_INIT meanwhile.
    _doneAddProduct = false;
    AppStore().Initialize(InitializeProducts(), {.initialized = {this, &StoreManager::OnInitialized},
                                                 .initializeFailed = {this, &StoreManager::OnInitializeFailed},
                                                 .purchased = {this, &StoreManager::ProcessPurchase},
                                                 .purchaseFailed = {this, &StoreManager::OnPurchaseFailed}});
}

std::vector<engine::StoreProduct> StoreManager::InitializeProducts()
{
    std::vector<engine::StoreProduct> catalogue;
    // The game's product name serves as id, which GetProductInfoByProductName searches for, while
    // storeId is the store's own. The product list must be filled before this runs.
    for (const auto& product : CashShopManager::Instance()->GetProductList())
        catalogue.push_back({.id = product.productName, .storeId = product.productID});
    return catalogue;
}

std::optional<engine::StoreProduct> StoreManager::GetProductInfoByProductName(std::string_view productName) const
{
    return IsInitialized() ? AppStore().Find(productName) : std::nullopt;
}

void StoreManager::BuyProduct(const std::string& productName, uint32_t productMasterID, GetItemCallback getItemCallback)
{
    if (!IsInitialized())
        return PurchaseFailed(ErrorCode_Buy_Prouct::NOT_INIT);
    // Created before the guest is asked, because _SendPurchaseObjectToWas takes the purchase from
    // this member. An unknown name gives an empty product, which the object reports itself once it
    // is sent.
    _purchaserObject =
        Make<PurchaserObject>(GetProductInfoByProductName(productName), productMasterID, getItemCallback);

    const Ref<PlatformManager> platforms = PlatformManager::Instance();
    const Ref<BasePlatform> platform = platforms->GetNowPlatform();
    // With no current platform the purchase goes ahead without the warning.
    if (!platform || platform->PlatformType() != WAS_PLATFORM_TYPE::PLATFORM_GUEST)
        return _SendPurchaseObjectToWas();
    PopupManager::Open<GuestAccountWarningPopup>(
        GuestAccountWarningPopupData{.OnConnectGameCenter = {platforms, &PlatformManager::ConnectToGameCenterPlatform},
                                     .OnPurchse = {this, &StoreManager::_SendPurchaseObjectToWas},
                                     .OnCancel = {this, &StoreManager::EndPurchase}});
}

// Call it only after the web API has accepted the receipt: confirming tells the store that the
// purchase is settled.
void StoreManager::PurchaseComplete(const StorePurchase& purchase)
{
    AppStore().Confirm(purchase);
    const engine::StoreProduct& product = purchase.product;
    ZantoAnswer::LogPurchase(static_cast<float>(product.price), product.currency, product.title);
    CEO::Instance()->ShowLoadingIndicator(false);
}

void StoreManager::PurchaseFailed(ErrorCode_Buy_Prouct code, PurchaseFailure reason)
{
    CEO::Instance()->ShowLoadingIndicator(false);
    // The purchase is let go through the popup's callback, not here.
    PopupManager::InfoOK_Text(FailureText(code, reason), {this, &StoreManager::EndPurchase});
}

void StoreManager::OnInitializeFailed(engine::StoreFailure reason)
{
    SimpleInfoPopup::ShowSimpleInfo(Format("{0}\n{1}", Localize("Label_IAP_No_Purchaser"), reason),
                                    SimpleInfoPopupData::SimpleInfoType::Warning);
}

// The store may also deliver a payment from an earlier session, for which no matching object
// exists.
void StoreManager::ProcessPurchase(const StorePurchase& purchase)
{
    // The local copy keeps the object alive during the call, even if a handler ends the purchase.
    if (const auto inFlight = _purchaserObject; inFlight && inFlight->IsFor(purchase))
        inFlight->OnPurchaseSuccess(purchase);
    else
        _Recovery(purchase);
}

void StoreManager::OnPurchaseFailed(PurchaseFailure reason)
{
    // Cancels the index at the web API first, while the object that knows it is still held.
    if (_purchaserObject)
        _purchaserObject->Was_Cancel();
    PurchaseFailed(ErrorCode_Buy_Prouct::FAILED_DURING_PURCHASE, reason);
}

void StoreManager::_SendPurchaseObjectToWas()
{
    if (_purchaserObject)
        _purchaserObject->WAS_InApp_Request();
}

// Restores a payment that was never confirmed. The purchase index is no longer known here, so the
// request identifies the payment by store id and receipt alone.
void StoreManager::_Recovery(const StorePurchase& purchase)
{
    const std::optional<GoogleReceipt> receipt = ParseGoogleReceipt(purchase.receipt);
    if (!receipt)
        return PurchaseFailed(ErrorCode_Buy_Prouct::FAILED_DURING_RECEIPT);

    // Runs on success only. Without an accepted restore the purchase is not confirmed to the
    // store. EndPurchase is not called, so a purchase in flight is kept.
    const auto confirm = [this, purchase] {
        PurchaseComplete(purchase);
        PopupManager::InfoOK("Label_IAP_SUCCESS_RESTORE");
    };
    WAS_INAPP_RESTORE_GOOGLE::Create({.product_id = purchase.product.storeId,
                                      .transaction_id = receipt->transaction,
                                      .receipt_data = receipt->wasJson,
                                      .signature = receipt->signature,
                                      .origin_receipt = purchase.receipt})
        .OnSuccess({this, confirm})
        .Send();
}
