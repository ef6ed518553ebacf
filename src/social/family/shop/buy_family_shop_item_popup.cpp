/*
 * Shows one offer of the family shop with buttons for buying one or more units of it. Opening
 * stores the offer and draws it through UpdateUI, which has AddBuyButtons work out the amounts and
 * gives each button its purchase. A successful purchase refreshes the shop list behind the popup,
 * then reads the offer again and either redraws the popup or closes it when sold out. Stock and
 * button counts are in items, while the purchase request is in units of buy_unit items.
 */
#include "social/family/shop/buy_family_shop_item_popup.h"

#include "social/family/armory_links.h"
#include "social/family/family_shop_wild_card_data.h"

#include "data/master/defs/defs_reward.h"
#include "data/master/master_table.h"
#include "data/master/rows/rewards.h"
#include "net/web/local_user_data.h"
#include "net/web/requests/family_requests.h"
#include "ui/buy_button.h"
#include "ui/controls/grades.h"
#include "ui/object_selector.h"
#include "ui/popup_manager.h"
#include "ui/simple_info_popup.h"

#include <cmath>

namespace ZANTO::Family {

ENGINE_REGISTER(BuyFamilyShopItemPopup, OnOpenDetailPopup)
ENGINE_REGISTER(BuyButtonCell)

namespace {

using DefsReward::RewardType;

// From this many units on, an amount that is too dear is lowered to one the player can pay instead
// of being dropped.
constexpr uint32_t kRoundedFrom = 10;

} // namespace

std::vector<BuyButtonCellData> AddBuyButtons(uint32_t type, uint32_t remaining, uint32_t buyUnit, uint32_t priceUnit,
                                             uint32_t familyPoints)
{
    std::vector<BuyButtonCellData> buttons;
    // An offer of no units a purchase can buy nothing.
    if (remaining == 0 || buyUnit == 0)
        return buttons;
    // Added whatever the player's points are; BuyButtonCell switches the button off when they do
    // not suffice.
    buttons.push_back({type, priceUnit, buyUnit});
    // Whole units only: 25 items in units of 10 give 2, and the remaining 5 do not count towards
    // the second button.
    const uint32_t units = remaining / buyUnit;
    if (units < 2)
        return buttons;
    // Prices are compared in 64 bits, since a unit price times the stock may exceed 32. A chosen
    // amount costs no more than familyPoints, so its price fits in 32 bits again.
    const auto affordable = [&](uint64_t price) { return price <= familyPoints; };
    uint32_t chosen = 0;
    if (affordable(uint64_t{priceUnit} * units)) {
        chosen = units;
    } else if (units >= kRoundedFrom && affordable(uint64_t{priceUnit} * kRoundedFrom)) {
        // The largest power of ten within the stock. With 250 units at 3 points and 400 points,
        // all would cost 750, so 100 units are offered for 300.
        const auto power = static_cast<uint32_t>(std::pow(10, std::floor(std::log10(units))));
        // When even the power is too dear, the player gets as many as the points buy: with 200
        // points in that example, 200 / 3 = 66. The unit price is not 0 here, since a free offer
        // was affordable as a whole above.
        chosen = affordable(uint64_t{priceUnit} * power) ? power : familyPoints / priceUnit;
    }
    // Still 0 if neither case applied, for instance with 9 units that cannot all be paid for; then
    // the single unit is the only button.
    if (chosen >= 2)
        buttons.push_back({type, priceUnit * chosen, buyUnit * chosen});
    return buttons;
}

void OpenProductDetail(uint32_t rewardType, uint32_t id)
{
    // Accessories open nothing and give no message, while types without a detail view show a
    // warning.
    switch (RewardType(static_cast<int32_t>(rewardType))) {
    case RewardType::GUN_ADDON: PopupManager::Open("GunAddonDetailPopup", id); break;
    case RewardType::ACCESSORY: break;
    case RewardType::GUN: OpenGunInfo(id); break;
    default: SimpleInfoPopup::ShowWarning("Label_Simple_info_Msg_NoDetail"); break;
    }
}

// The popup is filled before the base class opens it, so it does not appear with the former offer.
void BuyFamilyShopItemPopup::OnOpenEnter(const Any& data, const Callback<>& open)
{
    _curData = data.Get<BuyFamilyShopItemPopupData>();
    UpdateUI(_curData->productInfo);
    PopupBase::OnOpenEnter(data, open);
}

void BuyFamilyShopItemPopup::UpdateUI(ShopProduct shopData)
{
    // Purchases and the detail popup read the offer from _curData, so a redraw after a purchase
    // has to store the newer one here.
    _curData->productInfo = shopData;
    const MasterData::WASObject_FamilyShopProduct& offer = *shopData;
    _rewardInfo = MasterTable::Instance()->GetMasterRewardInfo(offer.type1, offer.type2);
    if (!_rewardInfo) {
        Debug::LogErrorFormat("There is nothing for reward type1 : {0} , type2: {1}", offer.type1, offer.type2);
        // Without a reward row the offer cannot be shown; the empty grid also removes the buttons
        // of an earlier offer, so nothing can be bought.
        buyButtonGrid->UpdateCells(std::vector<BuyButtonCellData>{});
        return;
    }
    ProductView{
        productIcon, productBackgroundGrade, levelSelector, levelGauge, levelCountLabel, levelLabel, productName,
        productGrade}
        .Show(offer, *_rewardInfo);
    switch (RewardType(static_cast<int32_t>(offer.type1))) {
    case RewardType::DM:
    case RewardType::GOLD: title->SetKey("Family_Shop_BuyResource"); break;
    case RewardType::GUN: title->SetKey("Family_Shop_BuyGun"); break;
    case RewardType::ACCESSORY: title->SetKey("Family_Shop_BuyAccessory"); break;
    case RewardType::GUN_ADDON: title->SetKey("Family_Shop_BuyAddon"); break;
    default: title->SetKey("Family_Shop_BuyItem"); break;
    }
    // Unsigned numbers would wrap: 5 in stock and 7 bought must give 0, not about four billion.
    const uint32_t remaining = offer.amount > offer.buy_amount ? offer.amount - offer.buy_amount : 0;
    amountLabel->SetText(Localize("Family_Shop_ProductCount", remaining));

    std::vector<BuyButtonCellData> buttons =
        AddBuyButtons(offer.type1, remaining, offer.buy_unit, offer.unit_fp, LocalUserData::Instance()->family_point());
    for (BuyButtonCellData& button : buttons) {
        // Turns items back into units: 30 items in units of 10 are 3. A buy_unit of 0 cannot
        // divide here, because AddBuyButtons returns no buttons for it.
        const uint32_t units = button.count / offer.buy_unit;
        button.buyCallback = {this, [this, units] { _BuyFamilyShopProduct(units); }};
    }
    buyButtonGrid->UpdateCells(buttons);
}

void BuyFamilyShopItemPopup::_BuyFamilyShopProduct(uint32_t unitCount)
{
    // A copy of its own for this purchase, as _curData may hold another offer when the answer
    // comes.
    const ShopProduct offer = _curData->productInfo;
    const auto bought = [this, offer, unitCount] {
        // The shop list is refreshed first, because the popup may close below.
        if (_curData->forceUpdateShopList)
            _curData->forceUpdateShopList();
        const std::string name = _rewardInfo ? _rewardInfo->GetRewardName() : "";
        const uint32_t items = unitCount * offer->buy_unit;
        SimpleInfoPopup::ShowSimpleInfo(offer->buy_unit == 1 && unitCount == 1
                                            ? Localize("Label_Simple_Info_Msg_Got_Item", name)
                                            : Localize("Label_Simple_Info_Msg_Got_Items", name, items));
        // Looked up again to get the new buy_amount. If the offer is gone, the popup stays as it
        // is; if stock is left, UpdateUI works out new buttons for it.
        const ShopProduct now = LocalUserData::Instance()->GetFamilyShopProduct(offer->family_shop_master_id);
        if (!now)
            return;
        if (now->buy_amount >= now->amount)
            Close();
        else
            UpdateUI(now);
    };
    WAS_BUY_FAMILY_SHOP_ITEM::Create({.family_shop_idx = offer->family_shop_idx, .unit = unitCount})
        .OnSuccess({this, bought})
        .Send();
}

void BuyFamilyShopItemPopup::OnOpenDetailPopup()
{
    // There is no offer until the popup has been opened once.
    if (_curData)
        OpenProductDetail(_curData->productInfo->type1, _curData->productInfo->type2);
}

void BuyButtonCell::UpdateCellData(const Any& data)
{
    const BuyButtonCellData& button = data.Get<BuyButtonCellData>();
    buyButton->SetFamilyPoint(button.price);
    // The price is that of the whole button, not of one unit, so the larger button can be off
    // while the single one is on.
    buyButton->SetIsEnabled(LocalUserData::Instance()->IsEnoughFP(button.price));
    switch (RewardType(static_cast<int32_t>(button.productType))) {
    case RewardType::DM: buyButton->SetDescription(Localize("Family_Shop_BuyDM", button.count)); break;
    case RewardType::GOLD: buyButton->SetDescription(Localize("Family_Shop_BuyGold", button.count)); break;
    default:
        buyButton->SetDescription(button.count < 2 ? Localize("Family_Shop_BuyOne")
                                                   : Localize("Family_Shop_BuyPack", button.count));
        break;
    }
    // Assigned, not added, so a reused cell runs just the purchase of its present button.
    buyButton->callBack = button.buyCallback;
}

} // namespace ZANTO::Family
