// The family shop: a fresh offer each day, paid for with family points.

#include "sandbox/families.h"
#include "sandbox/handler.h"

namespace sandbox {

namespace {

/// What the shop may offer: the reward, the stock, the items that one unit holds and its price in family points.
struct Product {
    uint32_t id;
    RewardType type;
    uint32_t item;
    uint32_t stock;
    uint32_t itemsPerUnit;
    uint32_t pointsPerUnit;
};

constexpr std::array kProducts{
    Product{1, RewardType::Gold, 0, 50'000, 5'000, 20}, Product{2, RewardType::DirtyMoney, 0, 20'000, 2'000, 30},
    Product{3, RewardType::WildCard, 1, 10, 1, 15},     Product{4, RewardType::WildCard, 2, 3, 1, 80},
    Product{5, RewardType::RandomCard, 1, 30, 3, 25},   Product{6, RewardType::RandomCard, 5, 12, 2, 40},
};

const Product& ProductOf(uint32_t id)
{
    const auto* product = std::ranges::find(kProducts, id, &Product::id);
    Require(product != kProducts.end(), "The shop does not sell that.");
    return *product;
}

struct ShopOffer {
    uint32_t id = 0;
    uint32_t product = 0; ///< a `Product`
    uint32_t bought = 0;  ///< items
    ENGINE_RECORD(ShopOffer, id, product, bought)
};

struct FamilyShop {
    DateTime day{};
    std::vector<ShopOffer> offers{};
    ENGINE_RECORD(FamilyShop, day, offers)
};

/// Today's offer, drawn afresh on a new day of the server's clock.
FamilyShop& ShopToday(World& world, Account& account)
{
    FamilyShop& shop = account.State<FamilyShop>();
    if (shop.day != world.now.Date()) {
        shop = {.day = world.now.Date()};
        for (const Product& product : kProducts)
            shop.offers.push_back({.id = world.NextId(), .product = product.id});
    }
    return shop;
}

struct FedGun {
    uint32_t gun_master_id = 0;
    uint32_t count = 0;
    ENGINE_RECORD(FedGun, gun_master_id, count)
};

/// The copies of guns that wildcards become: each gun is owned and of the card's grade.
Rewards WildcardGuns(Call& call, const std::vector<FedGun>& guns, uint32_t grade, uint32_t cards)
{
    Rewards rewards;
    uint32_t total = 0;
    for (const FedGun& gun : guns) {
        Owned(call.Me().guns, gun.gun_master_id);
        const Row& row = call.tables["gun_client"].Get({{"GunID", gun.gun_master_id}});
        Require(row.Number("Rarity_TGunRarity_ID") == grade, "A wildcard becomes only guns of its own grade.");
        rewards.push_back({RewardType::Gun, gun.gun_master_id, gun.count});
        total = Plus(total, gun.count);
    }
    Require(total == cards, "Choose a gun for every wildcard.");
    return rewards;
}

} // namespace

SANDBOX_PROFILE_PART(family_shop)
{
    const FamilyShop& shop = account.State<FamilyShop>();
    return ListOf(shop.day == world.now.Date() ? shop.offers : std::vector<ShopOffer>{}, [&](const ShopOffer& offer) {
        const Product& product = ProductOf(offer.product);
        return JsonObject{{"family_shop_idx", offer.id},
                          {"account_idx", account.idx},
                          {"family_shop_master_id", offer.product},
                          {"type1", uint32_t(product.type)},
                          {"type2", product.item},
                          {"amount", product.stock},
                          {"buy_unit", product.itemsPerUnit},
                          {"unit_fp", product.pointsPerUnit},
                          {"buy_amount", offer.bought},
                          {"shop_datetime", shop.day.ToString()}};
    });
}

SANDBOX_HANDLER(GET_FAMILY_SHOP)
{
    Require(FamilyOf(call, call.Me()), "You are not in a family.");
    ShopToday(call, call.Me());
    call.Include("family_shop");
}

SANDBOX_HANDLER(BUY_FAMILY_SHOP_ITEM)
{
    Account& me = call.Me();
    Require(FamilyOf(call, me), "You are not in a family.");
    FamilyShop& shop = ShopToday(call, me);
    ShopOffer* offer = Find(shop.offers, call.Number("family_shop_idx"));
    Require(offer, "That offer is over; look at today's.");
    const Product& product = ProductOf(offer->product);

    const uint32_t units = call.Number("unit");
    Require(units > 0, "Buy at least one.");
    // Bounded by the stock before anything is multiplied, so that no count can wrap round to a small price.
    const uint32_t left = product.stock - std::min(offer->bought, product.stock);
    Require(product.itemsPerUnit > 0 && units <= left / product.itemsPerUnit, "There are not that many left.");
    const uint32_t items = Times(units, product.itemsPerUnit);
    call.Charge(Currency::FamilyPoint, Times(units, product.pointsPerUnit));
    offer->bought += items;

    if (product.type == RewardType::WildCard)
        call.Grant(WildcardGuns(call, call.Get<std::vector<FedGun>>("feed_gun"), product.item, items));
    else
        call.Grant({{product.type, product.item, items}});
}

} // namespace sandbox
