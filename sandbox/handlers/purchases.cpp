// Purchases with real money, and the price list of the desktop's stand-in store.

#include "engine/base/format.h"
#include "engine/base/md5.h"
#include "engine/base/text.h"
#include "sandbox/handler.h"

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

Rewards Goods(const World& world, uint32_t product)
{
    if (const Row* pack = world.tables["shop_gem"].Find({{"ProductID_TShopProduct_ID", product}}))
        return {{RewardType::Gem, 0, pack->Number("Gem")}};

    Rewards goods;
    const Row& package = world.tables["shop_package"].Get({{"ProductID_TShopProduct_ID", product}});
    for (const Row* item : world.tables["shop_item"].Where({{"ID", package.Number("ItemId")}}))
        goods.push_back(RewardOf(*item, "Type1", "Type2", "Amount"));
    return goods;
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

/// A receipt that comes again succeeds and grants nothing, so that the client can at last confirm it.
void Deliver(Call& call, Order& order)
{
    const bool again = std::exchange(order.delivered, true);
    call.reply["rewards"] = RewardsView(again ? Rewards{} : call.Grant(Goods(call, order.product)));
}

} // namespace

SANDBOX_HANDLER(INAPP_REQUEST)
{
    const std::vector<Row>& products = Products(call).Rows();
    const auto product =
        std::ranges::find(products, call.Text("product_id"), [](const Row& row) { return row.Text("ProductID"); });
    Require(product != products.end(), "There is no such product.");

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
