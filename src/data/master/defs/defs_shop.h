#pragma once

#include "core/prelude.h"

namespace MasterData {
struct MasterShopPackageBase;
}

namespace DefsShop {

/// What a price is paid in. FP is family points.
ENGINE_ENUM(CURRENCY_TYPE, PRICE_TYPE_NONE, PRICE_TYPE_GEM, PRICE_TYPE_GOLD, PRICE_TYPE_DM, PRICE_TYPE_FP,
            PRICE_TYPE_KRW, PRICE_TYPE_USD, PRICE_TYPE_CNY, PRICE_TYPE_JPY, PRICE_TYPE_MAX);

/// The tabs of the cash shop, named after the tables that hold their products.
ENGINE_ENUM(CASH_SHOP_TYPE, UnDefined, master_shop_box, master_shop_gold, master_shop_gem, master_shop_wildcard,
            master_shop_package1, master_shop_package2, master_shop_package3, None);

ENGINE_ENUM(SHOP_LIMIT_ID, NONE = 0, WILD_CARD_SHOP = 5, BOX_SHOP = 10000);
ENGINE_ENUM(PackageOfferType, Invalid, None, LeagueEqual, LeagueGreaterEqual, LeagueLessEqual, LeagueRange);
ENGINE_ENUM(PackageOfferShowTime, Invalid, None, CanBuy, Always);
ENGINE_ENUM(PackagePopupCondition, Invalid, TutorialEnd, LoseStreak, LeaguePromote);

/// Prices in real money. `storePrice` is the price text of the store's catalogue, when the store knows the product.
namespace DefsShopCalss {

/// The table's price in won on a Korean device, the store's price elsewhere, and "-" when there is none.
std::string GetLocalizedProductPrice(uint32_t productID, const std::optional<std::string>& storePrice);
std::string GetLocalizedPackagePrice(const MasterData::MasterShopPackageBase& package,
                                     const std::optional<std::string>& storePrice);

} // namespace DefsShopCalss

} // namespace DefsShop

/// How shop rows map to products of the platform's store.
namespace DefsShopProduct {

ENGINE_ENUM(Market, iOS_AppStore = 11, Android_GoogleStore = 12, TStore = 13, KAKAO_Store = 24, Etc = 99);

inline constexpr uint32_t GemMasterID = 10000;
inline constexpr uint32_t PackageMasterID = 20000;

constexpr uint32_t GetGemProductMasterID(uint32_t shopID)
{
    return shopID + GemMasterID;
}

constexpr uint32_t GetPackageProductMasterID(uint32_t shopID)
{
    return shopID + PackageMasterID;
}

constexpr uint32_t GetMarketID()
{
    return static_cast<uint32_t>(Market::Android_GoogleStore);
}

} // namespace DefsShopProduct
