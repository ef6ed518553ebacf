// Purchases with real money, and the price list of the desktop's stand-in store.

#include "engine/base/format.h"
#include "engine/base/md5.h"
#include "engine/base/text.h"
#include "sandbox/handlers/shop.h"

#include <boost/json/serialize.hpp>

namespace sandbox {

namespace {

/// Announced by the client, then paid for in the store, then delivered once.
struct Order {
    uint32_t index = 0;
    /// A row of "shop_product_android".
    uint32_t product = 0;
    bool delivered = false;
    ENGINE_RECORD(Order, index, product, delivered)
};

struct StoreOrders {
    std::vector<Order> orders;
    ENGINE_RECORD(StoreOrders, orders)
};

struct PurchaseData {
    std::string productId;
    std::string developerPayload;
    ENGINE_RECORD(PurchaseData, productId, developerPayload)
};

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

/// The order that the request's receipt pays for. The stand-in store signs with a bare digest.
Order& PaidOrder(Call& call)
{
    const std::string receipt = call.Text("receipt_data");
    Require(call.Text("signature") == engine::Md5Hex(receipt), "The receipt is not genuine.");
    const auto purchase = engine::FromJsonText<PurchaseData>(receipt);

    std::vector<Order>& orders = call.Me().State<StoreOrders>().orders;
    const auto order =
        std::ranges::find(orders, engine::ParseNumber<uint32_t>(purchase.developerPayload), &Order::index);
    Require(order != orders.end(), "The receipt belongs to no order of this account.");
    Require(Products(call).Get(order->product).Text("ProductID") == purchase.productId,
            "The receipt is for another product.");
    return *order;
}

/// A receipt that comes again succeeds and grants nothing, so that the client can at last confirm it. A package's
/// items are granted one by one, each under its own key from "rewards1" on, and the package is counted.
void Deliver(Call& call, Order& order)
{
    const bool again = std::exchange(order.delivered, true);
    const Row* package = PackageOf(call, order.product);
    if (!package) {
        const Row& pack = call.tables["shop_gem"].Get({{"ProductID_TShopProduct_ID", order.product}});
        call.reply["rewards"] = RewardsView(again ? Rewards{} : call.Grant({{RewardType::Gem, 0, pack.Number("Gem")}}));
        return;
    }
    if (again)
        return;
    constexpr size_t kMostRewardKeys = 10;
    const std::vector<const Row*> items = call.tables["shop_item"].Where({{"ID", package->Number("ItemId")}});
    Require(items.size() <= kMostRewardKeys, "That package holds more than a delivery can carry.");
    for (size_t i = 0; i < items.size(); ++i)
        call.reply[engine::Format("rewards{0}", i + 1)] = RewardsView(call.Grant(ItemGoods(call, *items[i])));
    CountPackage(call.Me(), package->Number("ID"));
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
    call.reply["purchase_idx"] = order.index;
}

SANDBOX_HANDLER(INAPP_GET_ITEM_GOOGLE)
{
    Order& order = PaidOrder(call);
    Require(order.index == call.Number("purchase_idx"), "The receipt is for another order.");
    Deliver(call, order);
}

SANDBOX_HANDLER(INAPP_RESTORE_GOOGLE)
{
    Deliver(call, PaidOrder(call));
}

SANDBOX_HANDLER(INAPP_REQUEST_CANCLE)
{
    std::erase_if(call.Me().State<StoreOrders>().orders,
                  [&](const Order& order) { return order.index == call.Number("purchase_idx") && !order.delivered; });
}

SANDBOX_PAGE("/store/prices")
{
    return boost::json::serialize(ListOf(Products(world).Rows(), [](const Row& row) {
        return JsonObject{{"storeId", row.Text("ProductID")},
                          {"available", true},
                          {"price", row.Number("Kor_Price")},
                          {"priceText", engine::Format("₩{0:N0}", row.Number("Kor_Price"))},
                          {"currency", "KRW"},
                          {"title", row.Text("ProductName")}};
    }));
}

} // namespace sandbox
