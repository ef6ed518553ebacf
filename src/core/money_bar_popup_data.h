#pragma once

#include "engine/base/enum.h"

#include <string>

/// The elements of the currency bar, as bits, and the sets of them that screens ask for.
ENGINE_ENUM(MoneyBarType, None = 0, Menu = 1, Level = 2, Fame = 4, ATK_DEF = 8, Cash = 16, DirtyMoney = 32, Gold = 64,
            FamilyPoint = 128, CurrencyAilgn = 256, Back = 512, MyInfo = 1024, LeagueMark = 2048, SocialPlatform = 4096,
            Default = 7289, BackCurrency = 632, LobbyShop = 606, BackMoney = 632, BackGoldCash = 600,
            BackInfoCurrency = 1656, Family = 760, JobListScene = 624, ShopScene = 624);

constexpr MoneyBarType operator&(MoneyBarType a, MoneyBarType b)
{
    return static_cast<MoneyBarType>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}

constexpr MoneyBarType operator|(MoneyBarType a, MoneyBarType b)
{
    return static_cast<MoneyBarType>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}

/// Whether `type` holds every bit of `part`.
constexpr bool HasAll(MoneyBarType type, MoneyBarType part)
{
    return (type & part) == part;
}

/// What a screen hands the currency bar: the elements to show and its title, already in the player's language.
struct MoneyBarPopupData {
    MoneyBarPopupData() = default;
    explicit MoneyBarPopupData(MoneyBarType barType, std::string name = {}) : barType(barType), title(std::move(name))
    {
    }

    MoneyBarType barType = MoneyBarType::Default;
    std::string title;
};
