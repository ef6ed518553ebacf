#pragma once

#include "data/master/defs/defs_shop.h"
#include "ui/popup_base.h"
#include "ui/template_holder.h"
#include "ui/widgets.h"

/// The price button of the whole game: `<BuyButton bind="buyButton" text="Buy"/>`. A press runs `callBack` when the
/// player can pay, and otherwise offers the way out of the shortage.
class ZantoNewBuyButton : public Component {
public:
    using Currency = DefsShop::CURRENCY_TYPE;

    /// False for real money. A tutorial pays for everything but family points.
    static bool CanPay(Currency type, uint32_t price);
    /// Says that gems or gold are short, with a way to the shop.
    static void ShowCashShop(Currency type);
    /// A price as every price of the game reads: free while a tutorial plays, as the tutorial pays for it.
    static std::string PriceText(uint32_t price);

    uint32_t Price() const { return _price; }
    Currency CurrencyType() const { return _type; }
    bool IsEnough() const { return CanPay(_type, _price); }
    void ShowCashShop() const { ShowCashShop(_type); }

    void SetPrice(Currency type, uint32_t price);
    /// Shows a text in place of the number.
    void SetPrice(Currency type, uint32_t price, std::string label);
    void SetCash(uint32_t price) { SetPrice(Currency::PRICE_TYPE_GEM, price); }
    void SetGold(uint32_t price) { SetPrice(Currency::PRICE_TYPE_GOLD, price); }
    void SetDirtyMoney(uint32_t price) { SetPrice(Currency::PRICE_TYPE_DM, price); }
    void SetFamilyPoint(uint32_t price) { SetPrice(Currency::PRICE_TYPE_FP, price); }
    /// The caption before the price; an empty one takes no room.
    void SetDescription(std::string text);

    bool SkipEnoughCheck() const { return _skipEnoughCheck; }
    void SetSkipEnough(bool check) { _skipEnoughCheck = check; }
    /// The button's state, not the component's.
    bool isEnabled() const { return GetComponent<Button>()->isEnabled(); }
    void SetIsEnabled(bool on);

    void CallBack();
    void CallBackDisable() { callBackDisable(); }

    Callback<> callBack;
    Callback<> callBackDisable;
    /// Told when the notice of a gem shortage has opened and closed.
    PopupCallback callBackStart;
    PopupCallback callBackEnd;
    Ref<Label> labelDesc;

private:
    void OnCreate() override { _Initialize(); }
    void OnActivate() override;
    void OnDeactivate() override;
    void _UpdateButton();
    void _UpdateIcon();
    void _UpdatePriceColor();
    /// Remembers the price's colours as the template drew them, once.
    void _Initialize();

    Ref<Sprite> currencyIcon;
    Ref<Label> priceLabel;
    Color notEnoughColor = Color::FromBytes(0xf0, 0x4c, 0x4c);
    Color _priceColor;
    Color _priceEffectColor;
    bool _initialized = false;

    Currency _type = Currency::PRICE_TYPE_NONE;
    uint32_t _price = 0;
    bool _skipEnoughCheck = false;

    ENGINE_COMPONENT(ZantoNewBuyButton, Component, currencyIcon, priceLabel, labelDesc, notEnoughColor)
};

class NewBuyButtonTemplate : public TemplateHolder<ZantoNewBuyButton> {
    ENGINE_COMPONENT(NewBuyButtonTemplate, TemplateHolder)
};

/// The theme's sprite for a currency; empty when it has none.
std::string CurrencyIconName(DefsShop::CURRENCY_TYPE type);
