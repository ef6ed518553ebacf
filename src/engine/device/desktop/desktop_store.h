#pragma once

#include "engine/device/desktop/stand_in.h"
#include "engine/device/store.h"

namespace engine {

class HttpTransfer;

/// A store that charges nothing. It asks on a sheet, has the store's server sign the purchase, and keeps it on disk
/// until the game confirms it.
class DesktopStore : public Store, public Object {
public:
    void Initialize(std::vector<StoreProduct> catalogue, Listener listener) override;
    std::optional<StoreProduct> Find(std::string_view id) const override;
    void Buy(const StoreProduct& product, std::string payload) override;
    void Confirm(const StorePurchase& purchase) override;

    const std::vector<StorePurchase>& Unconfirmed() const { return _memory->unconfirmed; }

    /// Where the price list is, as a JSON array of products. Without it the store is unavailable.
    std::string priceListAddress;
    /// Where a purchase is signed: a form of the product's store id and the payload is posted there, and the
    /// answer is the transaction's id and the signed purchase data. Without it every purchase fails.
    std::string chargeAddress;
    /// When set, every approved purchase fails with it.
    std::optional<PurchaseFailure> failure;

private:
    struct Memory {
        int sold = 0;
        std::vector<StorePurchase> unconfirmed;

        ENGINE_RECORD(Memory, sold, unconfirmed)
    };

    void _AwaitPrices(const Shared<HttpTransfer>& transfer);
    void _Open(const std::vector<StoreProduct>& prices);
    void _Charge(const StoreProduct& product, const std::string& payload);
    void _AwaitCharge(const Shared<HttpTransfer>& transfer, StorePurchase purchase);

    DeviceMemory<Memory> _memory{"store"};
    std::vector<StoreProduct> _catalogue;
    Listener _listener;
};

} // namespace engine
