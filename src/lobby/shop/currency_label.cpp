/*
 * Writes a price and picks the sprite of its currency.
 */
#include "lobby/shop/currency_label.h"

ENGINE_REGISTER(ZantoCurrency)

void ZantoCurrency::SetPrice(DefsShop::CURRENCY_TYPE type, uint32_t price)
{
    using enum DefsShop::CURRENCY_TYPE;
    // The amount is set before the currency is looked up, so a currency that reaches `default`
    // still gets its new number, beside the old sprite.
    labelCurrency->SetText(FormatValue(price, "N0"));
    const engine::SpriteName* sprite = nullptr;
    // clang-format off
    switch (type) {
    case PRICE_TYPE_GEM:  sprite = &spriteGem; break;
    case PRICE_TYPE_GOLD: sprite = &spriteGold; break;
    case PRICE_TYPE_DM:   sprite = &spriteDM; break;
    case PRICE_TYPE_KRW:  sprite = &spriteWon; break;
    case PRICE_TYPE_USD:  sprite = &spriteDollar; break;
    default:              return;
    }
    // clang-format on
    spriteCurrency->SetImage(sprite->name);
}
