/*
 * Takes one test product through the device store: initialise, look up, buy, confirm. The
 * registered methods send the requests, and the store answers through the listener's callbacks,
 * which log the outcome. Buying is refused until OnInitialized has set the flag that the instances
 * share.
 */
#include "tools/samples/test_purchaser.h"

#include "engine/device/device.h"
#include "engine/device/store.h"

ENGINE_REGISTER(TestPurchaser, InitializePurchasing, BuyProductID, RestorePurchase)

void TestPurchaser::InitializePurchasing()
{
    // The flag is static, so a store already initialised through another instance is not
    // initialised again.
    if (IsInitialized())
        return;
    engine::Store::Listener listener{{this, &TestPurchaser::OnInitialized},
                                     {this, &TestPurchaser::OnInitializeFailed},
                                     {this, &TestPurchaser::ProcessPurchase},
                                     {this, &TestPurchaser::OnPurchaseFailed}};
    engine::Device::AppStore().Initialize({{.id = testProductId, .storeId = testProductId}}, std::move(listener));
}

void TestPurchaser::BuyProductID()
{
    // Only the first call asks for initialisation, and _init stays set if that fails;
    // InitializePurchasing can still be called directly.
    if (!std::exchange(_init, true))
        InitializePurchasing();
    try {
        // Tested after the request above, so a purchase tried before OnInitialized has run is
        // logged and dropped, not queued.
        if (!IsInitialized()) {
            Debug::Log("BuyProductID FAIL. Not initialized.");
            return;
        }
        const std::optional<engine::StoreProduct> product = engine::Device::AppStore().Find(testProductId);
        if (!product || !product->available) {
            Debug::Log("BuyProductID: FAIL. Not purchasing product, either is not found or is not available for "
                       "purchase");
            return;
        }
        Debug::Log(Format("Purchasing product asychronously: '{0}'", product->id));
        *lastProduct = product->storeId;
        // lastProduct is set before this call because OnPurchaseFailed receives only a reason and
        // takes the product's id from there.
        engine::Device::AppStore().Buy(*product, {});
    } catch (const std::exception& error) {
        Debug::Log(std::string{"BuyProductID: FAIL. Exception during purchase. "} + error.what());
    }
}

void TestPurchaser::RestorePurchase()
{
    if (!IsInitialized()) {
        Debug::Log("RestorePurchases FAIL. Not initialized.");
        return;
    }
    // Only the phone and computer stores of one maker can restore; this client runs on neither.
    Debug::Log("RestorePurchases FAIL. Not supported on this platform. Current = Linux");
}

void TestPurchaser::OnInitialized()
{
    Debug::Log("OnInitialized : PASS");
    *initialized = true;
}

void TestPurchaser::OnInitializeFailed(engine::StoreFailure reason)
{
    Debug::Log(Format("OnInitializeFailed InitializationFailureReason:{0}", reason));
}

void TestPurchaser::ProcessPurchase(const engine::StorePurchase& purchase)
{
    Debug::Log(Format("ProcessPurchase: PASS. Product: '{0}'", purchase.product.id));
    if (purchase.product.id == testProductId)
        Debug::Log("[IAP]", "TestPurchaser ProcessPurchase : {0}");
    engine::Device::AppStore().Confirm(purchase);
}

void TestPurchaser::OnPurchaseFailed(engine::PurchaseFailure reason)
{
    Debug::Log(Format("OnPurchaseFailed: FAIL. Product: '{0}', PurchaseFailureReason: {1}", *lastProduct, reason));
}
