// The shop: boxes, gold and wildcards for the game's currencies, the counters that limit them, and the packages
// that the player has bought or been offered.

#include "sandbox/handlers/shop.h"

namespace sandbox {

namespace {

/// The `SHOP_LIMIT_ID` of a shop table, which replies put in `type1`.
constexpr uint32_t kWildcardLimit = 5;
constexpr uint32_t kBoxLimit = 10000;
constexpr uint32_t kDailyWildcards = 50;

/// What the player bought today of each limited product. A new day starts the counts again.
struct ShopCounts {
    struct Count {
        uint32_t limit = 0;
        uint32_t product = 0;
        uint32_t bought = 0;
        ENGINE_RECORD(Count, limit, product, bought)
    };
    DateTime day{};
    std::vector<Count> counts;
    ENGINE_RECORD(ShopCounts, day, counts)
};

ShopCounts& CountsOf(World& world, Account& account)
{
    ShopCounts& shop = account.State<ShopCounts>();
    if (shop.day != world.now.Date()) {
        shop.day = world.now.Date();
        shop.counts.clear();
    }
    return shop;
}

/// Counts one more purchase, or refuses it when the day's limit is reached.
void CountPurchase(World& world, Account& account, uint32_t limit, uint32_t product, uint32_t most, uint32_t count)
{
    std::vector<ShopCounts::Count>& counts = CountsOf(world, account).counts;
    auto found = std::ranges::find_if(counts, [&](const auto& c) { return c.limit == limit && c.product == product; });
    if (found == counts.end())
        found = counts.insert(counts.end(), {.limit = limit, .product = product});
    const uint32_t bought = Plus(found->bought, count);
    Require(most == 0 || bought <= most, "That is all for today.");
    found->bought = bought;
}

uint32_t BoughtToday(World& world, Account& account, uint32_t limit, uint32_t product)
{
    for (const auto& count : CountsOf(world, account).counts) {
        if (count.limit == limit && count.product == product)
            return count.bought;
    }
    return 0;
}

/// The PvP box row that a shop box of that grade sells in the player's league.
const Row& PvpBoxFor(const World& world, const Account& account, uint32_t grade)
{
    return world.tables["league_pvp_box"].Get({{"LeagueID", account.league}, {"Grade", grade}});
}

struct PackageRecords {
    struct Bought {
        uint32_t package = 0;
        uint32_t count = 0;
        ENGINE_RECORD(Bought, package, count)
    };
    std::vector<Bought> bought;
    std::vector<uint32_t> offersSeen;
    ENGINE_RECORD(PackageRecords, bought, offersSeen)
};

/// So many cards for one gun, as the client chose them.
struct Feed {
    uint32_t gun_master_id = 0;
    int32_t count = 0;
    ENGINE_RECORD(Feed, gun_master_id, count)
};

} // namespace

/// The cards that a wildcard feeds into guns that the player owns of its rarity; `most` 0 sets no limit.
Rewards FeedGuns(Call& call, uint32_t rarity, uint32_t most)
{
    const auto feeds = call.Get<std::vector<Feed>>("feed_gun");
    Require(!feeds.empty(), "Choose at least one gun.");
    Rewards cards;
    uint32_t total = 0;
    for (const Feed& feed : feeds) {
        Require(feed.count > 0, "Each gun takes at least one card.");
        Owned(call.Me().guns, feed.gun_master_id);
        const Row& gun = call.tables["gun_client"].Get({{"GunID", feed.gun_master_id}});
        Require(gun.Number("Rarity_TGunRarity_ID") == rarity, "That wildcard is for guns of another rarity.");
        // Counted without wrapping round, so that no choice of counts adds up to a small one.
        total = Plus(total, static_cast<uint32_t>(feed.count));
        cards.push_back({RewardType::Gun, feed.gun_master_id, static_cast<uint32_t>(feed.count)});
    }
    Require(most == 0 || total <= most, "That is more cards than the wildcard gives.");
    return cards;
}

void CountPackage(Account& account, uint32_t package)
{
    auto& bought = account.State<PackageRecords>().bought;
    auto found = std::ranges::find(bought, package, &PackageRecords::Bought::package);
    if (found == bought.end())
        found = bought.insert(bought.end(), {.package = package});
    ++found->count;
}

uint32_t PackageCount(Account& account, uint32_t package)
{
    for (const auto& bought : account.State<PackageRecords>().bought) {
        if (bought.package == package)
            return bought.count;
    }
    return 0;
}

SANDBOX_PROFILE_PART(shop_purchase_limit)
{
    boost::json::array limits;
    for (const Row& box : world.tables["shop_box"].Rows())
        limits.push_back(JsonObject{{"type1", kBoxLimit},
                                    {"type2", box.Number("ID")},
                                    {"purchase_count", BoughtToday(world, account, kBoxLimit, box.Number("ID"))},
                                    {"max_count", box.Number("DailyLimit")}});
    for (const Row& wildcard : world.tables["shop_wildcard"].Rows())
        limits.push_back(
            JsonObject{{"type1", kWildcardLimit},
                       {"type2", wildcard.Number("ID")},
                       {"purchase_count", BoughtToday(world, account, kWildcardLimit, wildcard.Number("ID"))},
                       {"max_count", kDailyWildcards}});
    return limits;
}

SANDBOX_PROFILE_PART(buy_packages)
{
    return ListOf(account.State<PackageRecords>().bought, [](const PackageRecords::Bought& bought) {
        return JsonObject{{"package_master_id", bought.package}, {"count", bought.count}};
    });
}

SANDBOX_PROFILE_PART(popup_package_master_ids)
{
    return ListOf(account.State<PackageRecords>().offersSeen, [](uint32_t id) { return Json(id); });
}

SANDBOX_HANDLER(BUY_BOX)
{
    const Row& box = call.tables["shop_box"].Get(call.Number("shop_box_master_id"));
    Account& me = call.Me();
    Require(box.Number("UnLockLevel") == 0 || me.level >= box.Number("UnLockLevel"), "That box is still locked.");
    CountPurchase(call, me, kBoxLimit, box.Number("ID"), box.Number("DailyLimit"), 1);

    Rewards contents;
    if (box.Text("Category") == "StoryBox") {
        const Table& levels = call.tables["story_box"];
        const Row* level = levels.Rows().empty() ? nullptr : &levels.Rows().back();
        for (const Row& row : levels.Rows()) {
            if (row.Number("Star") >= me.storyStars) {
                level = &row;
                break;
            }
        }
        Require(level, "There is no story box.");
        call.Charge(*level);
        contents = {{RewardType::StoryBox, level->Number("ID"), 1}};
    } else {
        const Row& pvpBox = PvpBoxFor(call, me, box.Number("BoxGrade"));
        call.Charge(pvpBox);
        contents = LeagueBoxContents(pvpBox);
    }
    // The reward keys are read in the middle of the reply, after the profile that they change.
    call.reply["shop_box_rewards"] = RewardsView(call.Grant(contents));
}

SANDBOX_HANDLER(BUY_GOLD)
{
    const Row& product = call.tables["shop_gold"].Get(call.Number("shop_gold_master_id"));
    call.Charge(product);
    call.reply["rewards"] = RewardsView(call.Grant({{RewardType::Gold, 0, product.Number("Gold")}}));
}

/// Gems for the gold or dirty money that a purchase lacks, at the rates the client is told, rounded up to a whole gem.
SANDBOX_HANDLER(MOENY_QUICK_EXCHANGE)
{
    constexpr uint32_t kForDirtyMoney = 1;
    constexpr uint32_t kForGold = 2;
    const uint32_t type = call.Number("type");
    Require(type == kForGold || type == kForDirtyMoney, "There is no such exchange.");
    const uint32_t amount = call.Number("amount");
    Require(amount > 0, "There is nothing to exchange.");
    const uint32_t rate = call.Constant(type == kForGold ? "gem_gold_exchange_ratio" : "gem_dm_exchange_ratio");
    Require(rate > 0, "That exchange is closed.");
    call.Charge(Currency::Gem, (amount - 1) / rate + 1);
    call.Grant({{type == kForGold ? RewardType::Gold : RewardType::DirtyMoney, 0, amount}});
}

namespace {

/// The cards that the player chose for a wildcard of the shop, and how many they are, counted against the day's limit.
std::pair<Rewards, uint32_t> FeedShopWildcard(Call& call, const Row& product)
{
    Rewards cards = FeedGuns(call, product.Number("GunRarity_TGunRarity_ID"), 0);
    uint32_t count = 0;
    for (const Reward& card : cards)
        count = Plus(count, card.amount);
    CountPurchase(call, call.Me(), kWildcardLimit, product.Number("ID"), kDailyWildcards, count);
    return {std::move(cards), count};
}

} // namespace

SANDBOX_HANDLER(BUY_WILDCARD)
{
    const Row& product = call.tables["shop_wildcard"].Get(call.Number("shop_wildcard_master_id"));
    const auto [cards, count] = FeedShopWildcard(call, product);
    call.Charge(Currency(product.Number("PriceType")), Times(count, product.Number("Price")));
    call.reply["rewards"] = RewardsView(call.Grant(cards));
}

/// The free wildcard: chosen and counted as a bought one is, but at no price.
SANDBOX_HANDLER(USE_WILDCARD)
{
    const Row& product = call.tables["shop_wildcard"].Get(call.Number("shop_wildcard_master_id"));
    const Rewards cards = FeedShopWildcard(call, product).first;
    call.reply["rewards"] = RewardsView(call.Grant(cards));
}

SANDBOX_HANDLER(SHOW_PACKAGE_POP)
{
    const Row& package = call.tables["shop_package"].Get(call.Number("package_master_id"));
    std::vector<uint32_t>& seen = call.Me().State<PackageRecords>().offersSeen;
    if (!Contains(seen, package.Number("ID")))
        seen.push_back(package.Number("ID"));
    call.Include("popup_package_master_ids");
}

/// The refund policy that the shop's notice links to, in both languages.
SANDBOX_PAGE("/policy/refund.html")
{
    return "<!doctype html><html><head><meta charset=\"utf-8\"></head><body>"
           "<h3>청약 철회 · Refunds</h3><p>구매 후 7일 이내, 사용하지 않은 상품은 환불받을 수 있습니다. Within seven "
           "days "
           "of a purchase, what you have not used can be refunded.</p>"
           "<h3>환불되지 않는 상품 · No refunds</h3><p>이미 연 상자와 받은 보상은 환불되지 않습니다. Boxes that were "
           "opened and rewards that were received cannot be refunded.</p>"
           "<p>이 서버에서는 실제 결제가 일어나지 않습니다. Nothing on this server costs real money.</p></body></html>";
}

} // namespace sandbox
