// Purchases with real money, and the price list of the desktop's stand-in store.

#include "engine/base/digest.h"
#include "engine/base/format.h"
#include "engine/base/json.h"
#include "engine/base/text.h"
#include "sandbox/handlers/shop.h"
#include "sandbox/sandbox.h"

#include <boost/json/serialize.hpp>

namespace sandbox {

namespace {

/// Announced by the client, then paid for in the store, then delivered once. An order that the client called
/// off is kept: the store may have taken the money all the same, and its receipt is still honoured.
struct Order {
    uint32_t index = 0;
    /// A row of "shop_product_android".
    uint32_t product = 0;
    bool delivered = false;
    bool cancelled = false;
    ENGINE_RECORD(Order, index, product, delivered, cancelled)
};

struct StoreOrders {
    std::vector<Order> orders;
    ENGINE_RECORD(StoreOrders, orders)
};

/// Which account placed each order, so that a receipt pays the one that ordered whoever brings it.
struct OrderOwner {
    uint32_t order = 0;
    uint64_t account = 0;
    ENGINE_RECORD(OrderOwner, order, account)
};

/// A transaction of the store, and the order that it paid.
struct Transaction {
    std::string id;
    uint32_t order = 0;
    ENGINE_RECORD(Transaction, id, order)
};

/// Every order, and every transaction of the store that has paid for one.
struct StoreLedger {
    std::vector<OrderOwner> owners;
    std::vector<Transaction> transactions;
    ENGINE_RECORD(StoreLedger, owners, transactions)
};

struct PurchaseData {
    std::string orderId;
    std::string productId;
    std::string developerPayload;
    ENGINE_RECORD(PurchaseData, orderId, productId, developerPayload)
};

/// What the store's side answers when it has charged: the transaction and its signed data.
struct Charged {
    std::string transactionId;
    std::string payload;
    ENGINE_RECORD(Charged, transactionId, payload)
};

constexpr size_t kTransactionIdBytes = 8;

const Table& Products(const World& world)
{
    return world.tables["shop_product_android"];
}

/// The package that a store product is, if it is one.
const Row* PackageOf(const World& world, uint32_t product)
{
    return world.tables["shop_package"].Find({{"ProductID_TShopProduct_ID", product}});
}

/// What one item of a package gives. A box in a package is opened at once, so that its contents can be shown.
Rewards ItemGoods(const World& world, const Row& item)
{
    const Reward reward = RewardOf(item, "Type1", "Type2", "Amount");
    if (reward.type != RewardType::PvpBox)
        return {reward};
    Rewards contents;
    for (uint32_t i = 0; i < reward.amount; ++i)
        std::ranges::copy(LeagueBoxContents(world.tables["league_pvp_box"].Get(reward.id)),
                          std::back_inserter(contents));
    return contents;
}

/// The store's signature of its purchase data, with a key that only the store's side holds.
std::string StoreSignature(const World& world, std::string_view data)
{
    return engine::HmacSha256Hex(world.server.signing.receipts, data);
}

/// An order that a receipt pays for, and the account that placed it.
struct Paid {
    Order& order;
    Account& owner;
};

/// The order that the request's receipt pays for. The receipt must carry the store's signature of exactly these
/// bytes, and its transaction may pay for this one order alone.
Paid PaidOrder(Call& call)
{
    const std::string receipt = call.Text("receipt_data");
    Require(engine::SameSecret(call.Text("signature"), StoreSignature(call, receipt)), "The receipt is not genuine.");
    PurchaseData purchase;
    try {
        purchase = engine::FromJsonText<PurchaseData>(receipt);
    } catch (const engine::DataError&) {
        throw Refusal("The receipt cannot be read.");
    }
    const std::optional<uint32_t> index = engine::ParseNumber<uint32_t>(purchase.developerPayload);
    Require(index.has_value() && !purchase.orderId.empty(), "The receipt names no order.");

    StoreLedger& ledger = call.State<StoreLedger>();
    const auto owner = std::ranges::find(ledger.owners, *index, &OrderOwner::order);
    Account& account = owner != ledger.owners.end() ? call.Load(owner->account) : call.Me();
    std::vector<Order>& orders = account.State<StoreOrders>().orders;
    const auto order = std::ranges::find(orders, *index, &Order::index);
    Require(order != orders.end(), "The receipt belongs to no order.");
    Require(Products(call).Get(order->product).Text("ProductID") == purchase.productId,
            "The receipt is for another product.");

    const auto spent = std::ranges::find(ledger.transactions, purchase.orderId, &Transaction::id);
    Require(spent == ledger.transactions.end() || spent->order == order->index,
            "That transaction has paid for another order.");
    if (spent == ledger.transactions.end())
        ledger.transactions.push_back({purchase.orderId, order->index});
    return {*order, account};
}

/// A receipt that comes again succeeds and grants nothing, so that the client can at last confirm it. A package's
/// items are granted one by one, each under its own key from "rewards1" on, and the package is counted. What an
/// order of another account brings goes to that account, and this reply shows none of it.
void Deliver(Call& call, const Paid& paid)
{
    Order& order = paid.order;
    const bool again = std::exchange(order.delivered, true);
    call.MakeDurable();
    const bool mine = paid.owner.idx == call.Me().idx;
    const auto grant = [&](const Rewards& rewards) {
        const Rewards given = again ? Rewards{} : Grant(call, paid.owner, rewards);
        return RewardsView(mine ? given : Rewards{});
    };
    const Row* package = PackageOf(call, order.product);
    if (!package) {
        const Row& pack = call.tables["shop_gem"].Get({{"ProductID_TShopProduct_ID", order.product}});
        call.reply["rewards"] = grant({{RewardType::Gem, 0, pack.Number("Gem")}});
        return;
    }
    if (again)
        return;
    constexpr size_t kMostRewardKeys = 10;
    const std::vector<const Row*> items = call.tables["shop_item"].Where({{"ID", package->Number("ItemId")}});
    Require(items.size() <= kMostRewardKeys, "That package holds more than a delivery can carry.");
    for (size_t i = 0; i < items.size(); ++i)
        call.reply[engine::Format("rewards{0}", i + 1)] = grant(ItemGoods(call, *items[i]));
    CountPackage(paid.owner, package->Number("ID"));
}

} // namespace

SANDBOX_HANDLER(INAPP_REQUEST)
{
    const std::vector<Row>& products = Products(call).Rows();
    const auto product =
        std::ranges::find(products, call.Text("product_id"), [](const Row& row) { return row.Text("ProductID"); });
    Require(product != products.end(), "There is no such product.");
    if (const Row* package = PackageOf(call, product->Number("ID"))) {
        const bool resets = package->Number("BuyLimitResetTerm") != 0;
        Require(resets || PackageCount(call.Me(), package->Number("ID")) < package->Number("BuyLimitCount"),
                "That package is sold out.");
    }

    const Order order{.index = call.NextId(), .product = product->Number("ID")};
    call.Me().State<StoreOrders>().orders.push_back(order);
    call.State<StoreLedger>().owners.push_back({order.index, call.Me().idx});
    call.reply["purchase_idx"] = order.index;
}

SANDBOX_HANDLER(INAPP_GET_ITEM_GOOGLE)
{
    const Paid paid = PaidOrder(call);
    Require(paid.order.index == call.Number("purchase_idx"), "The receipt is for another order.");
    Deliver(call, paid);
}

SANDBOX_HANDLER(INAPP_RESTORE_GOOGLE)
{
    Deliver(call, PaidOrder(call));
}

SANDBOX_HANDLER(INAPP_REQUEST_CANCLE)
{
    for (Order& order : call.Me().State<StoreOrders>().orders) {
        if (order.index == call.Number("purchase_idx") && !order.delivered)
            order.cancelled = true;
    }
}

/// The store's side of a purchase on the desktop: it charges, and signs what it charged for.
SANDBOX_ACTION("/store/charge")
{
    const auto field = [&](const char* name) {
        const auto found = query.find(name);
        return found == query.end() ? std::string() : found->second;
    };
    const std::string transaction = "STANDIN." + RandomHex(kTransactionIdBytes);
    const std::string data = boost::json::serialize(JsonObject{
        {"orderId", transaction}, {"productId", field("productId")}, {"developerPayload", field("developerPayload")}});
    const std::string payload =
        boost::json::serialize(JsonObject{{"json", data}, {"signature", StoreSignature(world, data)}});
    return engine::ToJsonText(Charged{transaction, payload});
}

/// The store lists each product under the name that the shop gives what it sells, as a text key, so that the
/// store's sheet names it in the player's language. A product that the shop does not sell keeps its store id.
SANDBOX_PAGE("/store/prices")
{
    const auto title = [&](const Row& product) {
        const uint32_t id = product.Number("ID");
        for (const char* shop : {"shop_gem", "shop_package"}) {
            if (const Row* row = world.tables[shop].Find({{"ProductID_TShopProduct_ID", id}}))
                return row->Text("Name");
        }
        return product.Text("ProductName");
    };
    return boost::json::serialize(ListOf(Products(world).Rows(), [&](const Row& row) {
        return JsonObject{{"storeId", row.Text("ProductID")},
                          {"available", true},
                          {"price", row.Number("Kor_Price")},
                          {"priceText", engine::Format("₩{0:N0}", row.Number("Kor_Price"))},
                          {"currency", "KRW"},
                          {"title", title(row)}};
    }));
}

} // namespace sandbox
