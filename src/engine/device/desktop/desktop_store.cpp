/*
 * Takes a purchase from price list to signed receipt as a chain of HTTP transfers, each looked at
 * once a frame until it is done. Initialize must come first, since it sets the listener that hears
 * every outcome. Buy asks on a sheet, and approval leads through _Charge to _AwaitCharge, which
 * writes the purchase to disk before reporting it. Whatever is still unconfirmed there is reported
 * again by _Open at the next start, until Confirm removes it.
 */
#include "engine/device/desktop/desktop_store.h"

#include "engine/base/json.h"
#include "engine/net/http.h"
#include "engine/ui/localization.h"

#include <boost/json.hpp>

#include <algorithm>

namespace engine {
namespace {

/// What the store's server answers: the signed purchase data goes on as it came, byte for byte.
struct Charged {
    std::string transactionId;
    std::string payload; ///< {"json": the purchase data, "signature": the store's signature of it}
    ENGINE_RECORD(Charged, transactionId, payload)
};

std::string Receipt(const std::string& transactionId, const std::string& payload)
{
    namespace json = boost::json;
    // The payload goes in as a JSON string, not as a nested object, so a reader of the receipt has
    // to parse it a second time.
    return json::serialize(json::object{{"Store", "StandIn"}, {"TransactionID", transactionId}, {"Payload", payload}});
}

} // namespace

void DesktopStore::Initialize(std::vector<StoreProduct> catalogue, Listener listener)
{
    _catalogue = std::move(catalogue);
    _listener = std::move(listener);
    _AwaitPrices(Http::Get(priceListAddress));
}

std::optional<StoreProduct> DesktopStore::Find(std::string_view id) const
{
    const auto product = std::ranges::find(_catalogue, id, &StoreProduct::id);
    return product != _catalogue.end() ? std::optional{*product} : std::nullopt;
}

void DesktopStore::Buy(const StoreProduct& product, std::string payload)
{
    // The sheet is answered on a later frame, so the product and payload are captured as copies.
    // Choice 0 is the approving button; the other button and the back key both give 1.
    const auto answer = [this, product, payload](int choice) {
        if (choice != 0)
            _listener.purchaseFailed(PurchaseFailure::UserCancelled);
        else if (failure)
            _listener.purchaseFailed(*failure);
        else
            _Charge(product, payload);
    };
    // The store may list a product's name as the key of a text of the game's, to be named in the player's language.
    Sheets::Show({.title = Localize("Device_Store_Title"),
                  .text = Localize("Device_Store_Text", Localize(product.title), product.priceText),
                  .choices = {"Device_Store_Approve", "Device_Cancel"},
                  .chosen = {this, answer},
                  .back = 1});
}

void DesktopStore::Confirm(const StorePurchase& purchase)
{
    // An id that is not in the list removes nothing, so confirming twice does no harm.
    std::erase_if(_memory->unconfirmed,
                  [&](const StorePurchase& each) { return each.transactionId == purchase.transactionId; });
    _memory.Save();
}

void DesktopStore::_AwaitPrices(const Shared<HttpTransfer>& transfer)
{
    // Queues itself again for the next frame while the transfer runs; the captured pointer keeps
    // the transfer alive meanwhile.
    if (!transfer->IsDone())
        return AnswerLater({this, [this, transfer] { _AwaitPrices(transfer); }});

    std::vector<StoreProduct> prices;
    try {
        prices = FromJsonText<std::vector<StoreProduct>>(transfer->Failed() ? "" : transfer->Body());
    } catch (const DataError&) {
        return _listener.initializeFailed(StoreFailure::PurchasingUnavailable);
    }
    _Open(prices);
}

void DesktopStore::_Open(const std::vector<StoreProduct>& prices)
{
    for (StoreProduct& product : _catalogue) {
        const auto listed = std::ranges::find(prices, product.storeId, &StoreProduct::storeId);
        if (listed != prices.end()) {
            // The listed product replaces the whole entry, so the catalogue's own id is put back
            // for Find to go on working. A product that the list lacks stays as the catalogue had
            // it.
            const std::string id = product.id;
            product = *listed;
            product.id = id;
        }
    }
    // Also true of an empty catalogue.
    if (std::ranges::none_of(_catalogue, &StoreProduct::available))
        return _listener.initializeFailed(StoreFailure::NoProductsAvailable);

    _listener.initialized();
    // Walks a copy, because a listener may call Confirm from within purchased, which erases from
    // the list itself.
    for (const StorePurchase& purchase : std::vector{_memory->unconfirmed})
        _listener.purchased(purchase);
}

void DesktopStore::_Charge(const StoreProduct& product, const std::string& payload)
{
    if (chargeAddress.empty())
        return _listener.purchaseFailed(PurchaseFailure::PurchasingUnavailable);
    _AwaitCharge(Http::PostForm(chargeAddress, {{"productId", product.storeId}, {"developerPayload", payload}}),
                 {.product = product, .payload = payload});
}

void DesktopStore::_AwaitCharge(const Shared<HttpTransfer>& transfer, StorePurchase purchase)
{
    if (!transfer->IsDone())
        return AnswerLater({this, [this, transfer, purchase] { _AwaitCharge(transfer, purchase); }});

    Charged charged;
    try {
        charged = FromJsonText<Charged>(transfer->Failed() ? "" : transfer->Body());
    } catch (const DataError&) {
        return _listener.purchaseFailed(PurchaseFailure::PaymentDeclined);
    }
    purchase.transactionId = charged.transactionId;
    purchase.receipt = Receipt(charged.transactionId, charged.payload);
    // Saved before the listener hears of it: if the game stops in between, the purchase is on disk
    // for the next start.
    ++_memory->sold;
    _memory->unconfirmed.push_back(purchase);
    _memory.Save();
    _listener.purchased(purchase);
}

} // namespace engine
