/*
 * Builds display texts for levels, prices and purchase questions. Most come from localized
 * templates chosen by key, with the values passed as arguments. Currencies without a template fall
 * back to the bare formatted number.
 */
#include "data/master/defs/defs_string.h"

#include "core/tutorial_link.h"
#include "engine/ui/localization.h"

namespace DefsString {

using DefsShop::CURRENCY_TYPE;
using engine::Localize;
using enum CURRENCY_TYPE;

std::string ToLevelString(uint32_t level)
{
    return Localize("Code_Level", level);
}

std::string ToLevelAndNameString(uint32_t level, const std::string& name)
{
    return Localize("Code_Level_Name", level, name);
}

// A float holds whole numbers exactly only up to 16777216; larger amounts may be rounded.
std::string ToCurrencyString(CURRENCY_TYPE currencyType, float value)
{
    switch (currencyType) {
    case PRICE_TYPE_GEM: return Localize("Label_GEM", value);
    case PRICE_TYPE_GOLD: return Localize("Label_Gold", value);
    case PRICE_TYPE_DM: return Localize("Label_DM", value);
    case PRICE_TYPE_KRW: return Localize("Label_Cash_Shop_Currency_KRW", value);
    case PRICE_TYPE_USD: return Localize("Label_Cash_Shop_Currency_USD", value);
    case PRICE_TYPE_CNY: return Localize("Label_Cash_Shop_Currency_CNY", value);
    case PRICE_TYPE_JPY: return Localize("Label_Cash_Shop_Currency_JPY", value);
    // Family points end here, so their amount carries no currency label.
    default: return FormatValue(value);
    }
}

std::string ToCurrencyStringColor(CURRENCY_TYPE currencyType, uint32_t value)
{
    // Only the three in-game currencies have a coloured template. Won, dollars and the rest come
    // out as a plain number.
    switch (currencyType) {
    case PRICE_TYPE_GEM: return Localize("CODE_Color_GEM", value);
    case PRICE_TYPE_GOLD: return Localize("CODE_Color_GOLD", value);
    case PRICE_TYPE_DM: return Localize("CODE_Color_DM", value);
    default: return FormatValue(value);
    }
}

std::string BuyString(const std::string& productName, CURRENCY_TYPE currencyType, uint32_t value)
{
    // During a tutorial the question names the product alone, and the currency and value are
    // ignored.
    if (TutorialLink::Get().isPlaying())
        return Localize(Tutorial_Buy_Product, productName);
    // The price is turned into finished text first, then set into the question as its second
    // argument.
    return Localize(Buy_Product, productName, ToCurrencyStringColor(currencyType, value));
}

} // namespace DefsString
