#pragma once

#include "data/master/defs/defs_shop.h"
#include "ui/widgets.h"

/// A price that is only shown: the amount beside the sprite of its currency.
class ZantoCurrency : public Component {
public:
    /// Currencies without a sprite of their own keep the sprite shown before.
    void SetPrice(DefsShop::CURRENCY_TYPE type, uint32_t price);

private:
    Ref<Sprite> spriteCurrency;
    Ref<Label> labelCurrency;
    engine::SpriteName spriteGem{"icon_gem"};
    engine::SpriteName spriteGold{"icon_gold"};
    engine::SpriteName spriteDM{"icon_dm"};
    engine::SpriteName spriteWon{"icon_won"};
    engine::SpriteName spriteDollar{"icon_dollar"};

    ENGINE_COMPONENT(ZantoCurrency, Component, spriteCurrency, labelCurrency, spriteGem, spriteGold, spriteDM,
                     spriteWon, spriteDollar)
};
