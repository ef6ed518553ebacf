/*
 * Builds, shows and answers message, purchase and yes/no dialogs. The makers pack a text, a price
 * and a callback into InfoPopupData; opening stores that data in the popup, and _UpdateUI picks
 * layout, title and buttons from its type. The first button closes the dialog and then runs the
 * callback, offers an exchange or shop, or sends the exchange request. A gold shortage can lead to
 * a second InfoPopup that carries the original callback, so the purchase goes on once the exchange
 * succeeds.
 */
#include "ui/info_popup.h"

#include "core/ceo.h"
#include "core/debug.h"
#include "core/radio_station.h"
#include "core/tutorial_link.h"
#include "data/master/defs/defs_string.h"
#include "data/master/global_value.h"
#include "net/web/local_user_data.h"
#include "net/web/requests/shop_requests.h"
#include "ui/buy_button.h"
#include "ui/object_selector.h"
#include "ui/popup_manager.h"
#include "ui/simple_info_popup.h"

ENGINE_REGISTER(InfoPopup, OnButton1Click, OnButton2Click, OnClickClose);
ENGINE_REGISTER(InfoPopup_YesNo, OnClickYes, OnClickNo, _OnClickYes, _OnClickNo);

using enum DefsShop::CURRENCY_TYPE;

namespace {

InfoPopupData Priced(InfoPopupType type, std::string desc, InfoPopupData::Price price, Callback<> confirm)
{
    InfoPopupData data{type, std::move(desc), std::move(confirm)};
    data.args = std::move(price);
    return data;
}

} // namespace

InfoPopupData::InfoPopupData(InfoPopupType type, std::string desc, Callback<> first, Callback<> second)
    : InfoPopupData{std::string{}, type, std::move(desc), std::move(first), std::move(second)}
{
}

InfoPopupData::InfoPopupData(std::string key, InfoPopupType type, std::string desc, Callback<> first, Callback<> second)
    : infoText{std::move(desc)},
      customKey{std::move(key)},
      popupType{type},
      btn1CallBack{std::move(first)},
      btn2CallBack{std::move(second)}
{
}

InfoPopupData InfoPopupData::MakePurchaseInfo(Currency buyType, uint32_t price, const std::string& desc,
                                              Callback<> confirm)
{
    return Priced(InfoPopupType::BUY, DefsString::BuyString(desc, buyType, price), {buyType, price},
                  std::move(confirm));
}

InfoPopupData InfoPopupData::MakeCurrencyUseInfo(Currency buyType, uint32_t price, std::string desc, std::string title,
                                                 std::string button, Callback<> confirm)
{
    const Price args{.currency = buyType, .price = price, .title = std::move(title), .button = std::move(button)};
    return Priced(InfoPopupType::USE_CURRENCY, std::move(desc), args, std::move(confirm));
}

InfoPopupData InfoPopupData::MakeCurrencyExchangeInfo(Currency buyType, uint32_t price, Currency destType,
                                                      uint32_t needAmount, std::string desc, Callback<> confirm)
{
    return Priced(InfoPopupType::BUY_BY_GEM, std::move(desc), {buyType, price, destType, needAmount},
                  std::move(confirm));
}

void InfoPopup::ShowLevelUp(const std::string& levelUpName, DefsShop::CURRENCY_TYPE type, uint32_t price,
                            Callback<> callBack)
{
    const std::string message =
        Localize("Label_LevelUp_Common", levelUpName, DefsString::ToCurrencyStringColor(type, price));
    PopupManager::Open<InfoPopup>(Priced(InfoPopupType::LevelUp, message, {type, price}, std::move(callBack)));
}

void InfoPopup::NotEnoughCurrency(DefsShop::CURRENCY_TYPE currencyType, uint32_t price, Callback<> callBack,
                                  PopupCallback callBackOpen, PopupCallback callBackClose)
{
    // Only the gold case keeps `callBack`, to run it once the gold is there; the others show a
    // shop or a message and drop it.
    switch (currencyType) {
    case PRICE_TYPE_GEM: return PopupManager::InfoCashShop_Cash(std::move(callBackOpen), std::move(callBackClose));
    case PRICE_TYPE_GOLD: return _OfferGoldExchange(price, std::move(callBack));
    case PRICE_TYPE_DM: return SimpleInfoPopup::ShowWarning("Label_Notification_NotEnoughDM");
    case PRICE_TYPE_FP: return SimpleInfoPopup::ShowWarning("Label_Notification_NotEnoughFP");
    default: PopupManager::Open<InfoPopup>(InfoPopupData{InfoPopupType::OK, Localize("Label_Lock_Buy_Gem")});
    }
}

void InfoPopup::_OfferGoldExchange(uint32_t price, Callback<> callBack)
{
    const uint32_t ratio = GlobalValue::Instance()->gem_gold_exchange_ratio;
    // A zero ratio would divide by zero below, so the shop is opened instead and `callBack` is not
    // run.
    if (ratio == 0) {
        Debug::LogError("gem_gold_exchange_ratio is 0, so gold cannot be offered for gems");
        PopupManager::InfoCashShop_Gold();
        return;
    }
    const uint32_t gold = LocalUserData::Instance()->user_gold();
    // Enough gold needs no dialog, so the callback runs at once. Past this point `missing` is at
    // least 1 and the unsigned subtraction cannot wrap.
    if (gold >= price) {
        callBack();
        return;
    }
    const uint32_t missing = price - gold;
    // Rounds up: 750 missing gold at 100 per gem costs (750 - 1) / 100 + 1 = 8 gems. Written this
    // way it cannot overflow, as `missing + ratio - 1` could.
    const uint32_t gems = (missing - 1) / ratio + 1;
    PopupManager::Open<InfoPopup>(InfoPopupData::MakeCurrencyExchangeInfo(
        PRICE_TYPE_GEM, gems, PRICE_TYPE_GOLD, missing, Localize(DefsString::InfoQuickExchangeGOLD, missing, gems),
        std::move(callBack)));
}

void InfoPopup::OnCreated()
{
    PopupBase::OnCreated();
    // _UpdateUI overwrites AndroidBackType on each opening, so the popup's own value is kept here
    // to fall back on.
    _ownBackType = AndroidBackType;
}

void InfoPopup::OnOpenEnter(const Any& data, const Callback<>& open)
{
    popupData = DataOr<InfoPopupData>(data);
    _UpdateUI();
    PopupBase::OnOpenEnter(data, open);
}

void InfoPopup::OnCloseEnd()
{
    PopupBase::OnCloseEnd();
    // The button hangs under the selector object of one popup type, so the next opening must make
    // its own. _ShowBuyButton does so only when this member is empty.
    if (const Ref<ZantoNewBuyButton> button = std::exchange(loadedNewBuyButton, {}))
        button->GetObject().DestroyNow();
}

void InfoPopup::OnBack()
{
    // Backing out of an OK dialog counts as its answer, as in OnClickClose. The check on IsClosing
    // keeps a press during closing from running the callback again.
    const bool isDismissed = AndroidBackType == BackProcessType::CLOSE_CANCEL && Opened && !IsClosing;
    if (isDismissed && popupData.popupType == InfoPopupType::OK)
        popupData.btn1CallBack();
}

void InfoPopup::_UpdateUI()
{
    selector->Select(popupData.popupType);
    infoTextLabel->SetText(Localize(DefsString::BASE_COLOR, popupData.infoText));
    AndroidBackType = popupData.AndroidBackType != BackProcessType::NONE ? popupData.AndroidBackType : _ownBackType;
    labelTitle->SetText(_Title());
    if (btn1Text)
        btn1Text->SetText(popupData.btn1CustomText.value_or(Localize(DefsString::OK)));
    // Depends on the order of InfoPopupType: the types from BUY up to MAX_COUNT get a price
    // button, so a new type's place in the enum matters.
    if (popupData.popupType >= InfoPopupType::BUY && popupData.popupType < InfoPopupType::MAX_COUNT)
        _ShowBuyButton();
}

std::string InfoPopup::_Title() const
{
    switch (popupData.popupType) {
    case InfoPopupType::BUY:
    case InfoPopupType::BUY_BY_GEM: return Localize(DefsString::Buy);
    case InfoPopupType::LevelUp: return Localize(DefsString::LevelUp);
    case InfoPopupType::USE_CURRENCY: return popupData.args.title;
    default: return Localize(DefsString::INFO);
    }
}

void InfoPopup::_ShowBuyButton()
{
    const InfoPopupType kind = popupData.popupType;
    // `selector->Objs` is indexed by the enum's value, so the two must keep the same order.
    if (!loadedNewBuyButton)
        loadedNewBuyButton = engine::Instantiate(newBuyButtonTemplate, selector->Objs.at(static_cast<size_t>(kind)));
    loadedNewBuyButton->callBack = {this, &InfoPopup::OnButton1Click};
    loadedNewBuyButton->SetSkipEnough(kind == InfoPopupType::BUY_BY_GEM);
    loadedNewBuyButton->SetDescription(kind == InfoPopupType::USE_CURRENCY ? popupData.args.button : _Title());
    loadedNewBuyButton->SetPrice(popupData.args.currency, popupData.args.price);
}

void InfoPopup::OnButton1Click()
{
    // Closing may destroy the buy button and lets the dialog be reused, so everything is read first.
    const InfoPopupData answered = popupData;
    const bool isShort = !ZantoNewBuyButton::CanPay(answered.args.currency, answered.args.price);
    Close();

    // USE_CURRENCY is left out, so its callback runs even when the balance is short. While the
    // tutorial plays, BUY and LevelUp ignore a shortage too.
    const bool checksBalance = answered.popupType == InfoPopupType::BUY || answered.popupType == InfoPopupType::LevelUp;
    if (checksBalance && isShort && !TutorialLink::Get().isPlaying())
        NotEnoughCurrency(answered.args.currency, answered.args.price, answered.btn1CallBack);
    else if (answered.popupType != InfoPopupType::BUY_BY_GEM)
        answered.btn1CallBack();
    else if (isShort)
        ZantoNewBuyButton::ShowCashShop(answered.args.currency);
    else
        _Exchange(answered);
}

void InfoPopup::_Exchange(const InfoPopupData& offer)
{
    constexpr uint32_t kForDirtyMoney = 1;
    constexpr uint32_t kForGold = 2;
    const DefsShop::CURRENCY_TYPE wanted = offer.args.destType;
    // For other currencies nothing is sent and the callback is not run.
    if (wanted != PRICE_TYPE_GOLD && wanted != PRICE_TYPE_DM)
        return;

    CEO::Instance()->ShowLoadingIndicator(true);
    // The popup has been closed by now, so the handler captures a copy of the callback and nothing
    // of the popup. `offer` is a local of OnButton1Click and may be gone when the answer arrives.
    WAS_MOENY_QUICK_EXCHANGE::Create(
        {.type = wanted == PRICE_TYPE_GOLD ? kForGold : kForDirtyMoney, .amount = offer.args.needAmount})
        .OnSuccess(Unowned{[confirm = offer.btn1CallBack] {
            CEO::Instance()->ShowLoadingIndicator(false);
            // Listeners hear of the new data before the callback goes on with the purchase.
            RadioStation::UserDataUpdated();
            confirm();
        }})
        .Send(false);
}

void InfoPopup::OnButton2Click()
{
    // Runs before Close, the reverse of the first button's order.
    popupData.btn2CallBack();
    Close();
}

void InfoPopup::OnClickClose()
{
    // Read before Close, since a closed dialog may be reused with other data. Closing counts as an
    // answer only in an OK dialog.
    const Callback<> action = popupData.popupType == InfoPopupType::OK ? popupData.btn1CallBack : nullptr;
    Close();
    action();
}

void InfoPopup_YesNo::OnOpenEnter(const Any& data, const Callback<>& open)
{
    popupData = DataOr<InfoPopup_YesNo_Data>(data);
    PopupBase::OnOpenEnter(data, open);
    labelTitle->SetText(popupData.labelTitle);
    infoTextLabel->SetText(popupData.infoTextLabel);
    btnNoText->SetText(popupData.noBtnText);
    btnYesText->SetText(popupData.yesBtnText);
}

void InfoPopup_YesNo::OnClickYes()
{
    // The answer is handled before the dialog starts to close, as in OnClickNo.
    _OnClickYes();
    Close();
}

void InfoPopup_YesNo::OnClickNo()
{
    _OnClickNo();
    Close();
}
