#pragma once

#include "engine/base/callback.h"
#include "engine/base/reflection.h"

namespace engine {

ENGINE_ENUM(PurchaseFailure, PurchasingUnavailable, ExistingPurchasePending, ProductUnavailable, SignatureInvalid,
            UserCancelled, PaymentDeclined, DuplicateTransaction, Unknown);
ENGINE_ENUM(StoreFailure, PurchasingUnavailable, NoProductsAvailable, AppNotKnown);

/// A consumable. The game gives the two ids and the store fills in the rest.
struct StoreProduct {
    std::string id;
    std::string storeId;
    bool available = false;
    double price = 0;
    std::string priceText;
    std::string currency;
    std::string title;

    ENGINE_RECORD(StoreProduct, id, storeId, available, price, priceText, currency, title)
};

/// A payment that has been made. The payload and the receipt are never to be logged.
struct StorePurchase {
    StoreProduct product;
    std::string transactionId;
    std::string payload;
    std::string receipt;

    ENGINE_RECORD(StorePurchase, product, transactionId, payload, receipt)
};

/// The device's store. A purchase is delivered again after every initialisation until it has been confirmed.
class Store {
public:
    struct Listener {
        Callback<> initialized;
        Callback<StoreFailure> initializeFailed;
        Callback<const StorePurchase&> purchased;
        Callback<PurchaseFailure> purchaseFailed;
    };

    virtual ~Store() = default;

    virtual void Initialize(std::vector<StoreProduct> catalogue, Listener listener) = 0;
    virtual std::optional<StoreProduct> Find(std::string_view id) const = 0;
    /// `payload` comes back with the purchase and is part of its signed receipt.
    virtual void Buy(const StoreProduct& product, std::string payload) = 0;
    virtual void Confirm(const StorePurchase& purchase) = 0;
};

} // namespace engine
