/*
 * Shows a price with its currency icon and decides what a press does. SetPrice stores the currency
 * and amount, which the label, the colour and the payment check then read. While the component is
 * active, each currency update recolours the price, so the colour follows what the player can
 * afford. A press runs the purchase callback or opens the shortage popup.
 */
#include "ui/buy_button.h"

#include "core/radio_station.h"
#include "core/tutorial_link.h"
#include "net/web/local_user_data.h"
#include "ui/info_popup.h"
#include "ui/popup_manager.h"

ENGINE_REGISTER(ZantoNewBuyButton, CallBack, CallBackDisable);
ENGINE_REGISTER(NewBuyButtonTemplate);

using enum DefsShop::CURRENCY_TYPE;

std::string CurrencyIconName(DefsShop::CURRENCY_TYPE type)
{
    // clang-format off
    switch (type) {
    case PRICE_TYPE_GEM:  return "icon_gem";
    case PRICE_TYPE_GOLD: return "icon_gold";
    case PRICE_TYPE_DM:   return "icon_dm";
    case PRICE_TYPE_FP:   return "icon_fp";
    case PRICE_TYPE_KRW:  return "icon_won";
    case PRICE_TYPE_USD:  return "icon_dollar";
    default:              return {};
    }
    // clang-format on
}

bool ZantoNewBuyButton::CanPay(Currency type, uint32_t price)
{
    // clang-format off
    switch (type) {
    case PRICE_TYPE_GEM:  return LocalUserData::Instance()->IsEnoughGem(price);
    case PRICE_TYPE_GOLD: return LocalUserData::Instance()->IsEnoughGold(price);
    case PRICE_TYPE_DM:   return LocalUserData::Instance()->IsEnoughDM(price);
    case PRICE_TYPE_FP:   return LocalUserData::Instance()->IsEnoughFP(price);
    // Real money lands here, as does a button whose price was never set, so IsEnough is false for
    // both.
    default:              return false;
    }
    // clang-format on
}

void ZantoNewBuyButton::ShowCashShop(Currency type)
{
    // Other currencies open nothing.
    if (type == PRICE_TYPE_GEM)
        PopupManager::InfoCashShop_Cash();
    else if (type == PRICE_TYPE_GOLD)
        PopupManager::InfoCashShop_Gold();
}

std::string ZantoNewBuyButton::PriceText(uint32_t price)
{
    return TutorialLink::Get().isPlaying() ? Localize("Label_This_Free") : FormatValue(price, "N0");
}

void ZantoNewBuyButton::SetPrice(Currency type, uint32_t price)
{
    _type = type;
    _price = price;
    _UpdateButton();
}

// Only the icon and the text change here; the price colour is left as it is.
void ZantoNewBuyButton::SetPrice(Currency type, uint32_t price, std::string label)
{
    _type = type;
    _price = price;
    _UpdateIcon();
    priceLabel->SetText(std::move(label));
}

void ZantoNewBuyButton::SetDescription(std::string text)
{
    // The emptiness is tested before the text is moved away.
    labelDesc->SetActive(!text.empty());
    labelDesc->SetText(std::move(text));
}

void ZantoNewBuyButton::SetIsEnabled(bool on)
{
    // The state goes first, because _UpdatePriceColor, reached through _UpdateButton, does nothing
    // while the button is disabled.
    GetComponent<Button>()->SetIsEnabled(on);
    currencyIcon->GrayScale(!on);
    _UpdateButton();
}

void ZantoNewBuyButton::CallBack()
{
    // With the check skipped, `callBack` runs whatever the player owns, so it has to deal with a
    // shortage itself. Otherwise the popup receives the same callback along with the price.
    if (_skipEnoughCheck || IsEnough())
        callBack();
    else
        InfoPopup::NotEnoughCurrency(_type, _price, callBack, callBackStart, callBackEnd);
}

void ZantoNewBuyButton::OnActivate()
{
    RadioStation::OnCurrencyUpdated.Add(this, &ZantoNewBuyButton::_UpdatePriceColor);
}

void ZantoNewBuyButton::OnDeactivate()
{
    // Pairs with the Add in OnActivate, so an inactive button is not called.
    RadioStation::OnCurrencyUpdated.Remove(this, &ZantoNewBuyButton::_UpdatePriceColor);
}

void ZantoNewBuyButton::_Initialize()
{
    // A second reading could take `notEnoughColor` for the normal colour, and the price would then
    // stay red.
    if (_initialized)
        return;
    _initialized = true;
    _priceColor = priceLabel->GetColor();
    _priceEffectColor = priceLabel->EffectColor();
}

void ZantoNewBuyButton::_UpdateButton()
{
    // A price may be set before OnCreate has run, so the template's colours are saved before
    // anything changes them.
    _Initialize();
    _UpdateIcon();
    priceLabel->SetText(PriceText(_price));
    _UpdatePriceColor();
}

void ZantoNewBuyButton::_UpdateIcon()
{
    // A currency with no icon keeps the sprite shown before.
    if (std::string icon = CurrencyIconName(_type); !icon.empty())
        currencyIcon->SetImage(std::move(icon));
}

void ZantoNewBuyButton::_UpdatePriceColor()
{
    // A disabled button keeps its colour; SetIsEnabled(true) brings it up to date.
    if (!isEnabled())
        return;
    _Initialize();
    // Family points never show as short here, though CallBack still checks them.
    if (_type == PRICE_TYPE_FP || IsEnough()) {
        priceLabel->SetColor(_priceColor);
        priceLabel->SetEffectColor(_priceEffectColor);
    } else {
        priceLabel->SetColor(notEnoughColor);
    }
}
