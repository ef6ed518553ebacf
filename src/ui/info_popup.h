#pragma once

#include "data/master/defs/defs_enum.h"
#include "data/master/defs/defs_shop.h"
#include "ui/popup_base.h"

class ObjectSelector;
class ZantoNewBuyButton;
namespace engine {
class Label;
}

using DefsEnum::InfoPopupType;

/// What a standard dialog says and does. Its texts are already localised.
struct InfoPopupData {
    using Currency = DefsShop::CURRENCY_TYPE;

    /// For the kinds with a buy button.
    struct Price {
        Currency currency = Currency::PRICE_TYPE_NONE;
        uint32_t price = 0;
        /// BUY_BY_GEM: what the gems buy.
        Currency destType = Currency::PRICE_TYPE_NONE;
        uint32_t needAmount = 0;
        /// USE_CURRENCY: the dialog's title and the button's caption.
        std::string title{};
        std::string button{};
    };

    InfoPopupData() = default;
    InfoPopupData(InfoPopupType type, std::string desc, Callback<> first = {}, Callback<> second = {});
    InfoPopupData(std::string key, InfoPopupType type, std::string desc, Callback<> first = {}, Callback<> second = {});

    /// Asks whether to buy the product named `desc`.
    static InfoPopupData MakePurchaseInfo(Currency buyType, uint32_t price, const std::string& desc,
                                          Callback<> confirm);
    static InfoPopupData MakeCurrencyUseInfo(Currency buyType, uint32_t price, std::string desc, std::string title,
                                             std::string button, Callback<> confirm);
    /// `confirm` runs once the server has made the exchange.
    static InfoPopupData MakeCurrencyExchangeInfo(Currency buyType, uint32_t price, Currency destType,
                                                  uint32_t needAmount, std::string desc, Callback<> confirm);

    std::string infoText;
    /// YES_NO: replaces "OK" on the first button.
    std::optional<std::string> btn1CustomText;
    /// For PopupManager::TryFindInfoPopup.
    std::string customKey;
    /// Stays up over the loading of another screen until it is answered, as the restart after a lost connection.
    bool owesAnAnswer = false;
    InfoPopupType popupType = InfoPopupType::NONE;
    Callback<> btn1CallBack;
    Callback<> btn2CallBack;
    Price args;
    /// Unless NONE, replaces the dialog's own.
    BackProcessType AndroidBackType = BackProcessType::NONE;
};

/// The notice, the question and the purchase prompt of the whole game. PopupManager::InfoOK and its kin are the
/// short ways to it; otherwise `PopupManager::Open<InfoPopup>(InfoPopupData{InfoPopupType::YES_NO, text, yes, no})`.
class InfoPopup : public PopupBase {
public:
    static void ShowLevelUp(const std::string& levelUpName, DefsShop::CURRENCY_TYPE type, uint32_t price,
                            Callback<> callBack);
    /// Offers the way out of a shortage: the gem shop, or gems for the missing gold, after which `callBack` runs.
    static void NotEnoughCurrency(DefsShop::CURRENCY_TYPE currencyType, uint32_t price, Callback<> callBack,
                                  PopupCallback callBackOpen = {}, PopupCallback callBackClose = {});

    const std::string& Key() const { return popupData.customKey; }

    void OnOpenEnter(const Any& data, const Callback<>& open) override;
    void OnCloseEnd() override;
    void OnBack() override;
    bool OwesAnAnswer() const override { return popupData.owesAnAnswer; }

    void OnButton1Click();
    void OnButton2Click();
    /// A notice runs its action however it is dismissed.
    void OnClickClose();

private:
    void OnCreated() override;
    void _UpdateUI();
    std::string _Title() const;
    void _ShowBuyButton();
    static void _OfferGoldExchange(uint32_t price, Callback<> callBack);
    static void _Exchange(const InfoPopupData& offer);

    Ref<engine::Label> labelTitle;
    Ref<engine::Label> infoTextLabel;
    OptionalRef<engine::Label> btn1Text;
    /// One row of buttons for each kind.
    Ref<ObjectSelector> selector;
    Ref<ZantoNewBuyButton> newBuyButtonTemplate;

    InfoPopupData popupData;
    Ref<ZantoNewBuyButton> loadedNewBuyButton;
    BackProcessType _ownBackType = BackProcessType::NONE;

    ENGINE_COMPONENT(InfoPopup, PopupBase, labelTitle, infoTextLabel, btn1Text, selector, newBuyButtonTemplate)
};

/// All texts are already localised.
struct InfoPopup_YesNo_Data {
    std::string labelTitle{};
    std::string infoTextLabel{};
    std::string yesBtnText{};
    std::string noBtnText{};
    Callback<> yesCallBack{};
    Callback<> noCallBack{};
};

/// A question whose every text is the caller's.
class InfoPopup_YesNo : public PopupBase {
public:
    void OnOpenEnter(const Any& data, const Callback<>& open) override;
    void OnEventCustomBackBtn() override { _OnClickNo(); }

    void OnClickYes();
    void OnClickNo();
    /// These leave the dialog open.
    void _OnClickYes() { popupData.yesCallBack(); }
    void _OnClickNo() { popupData.noCallBack(); }

private:
    Ref<engine::Label> labelTitle;
    Ref<engine::Label> infoTextLabel;
    Ref<engine::Label> btnNoText;
    Ref<engine::Label> btnYesText;
    InfoPopup_YesNo_Data popupData;

    ENGINE_COMPONENT(InfoPopup_YesNo, PopupBase, labelTitle, infoTextLabel, btnNoText, btnYesText)
};
