/*
 * Lets the player spread a limited number of cards over owned guns. Opening the popup turns its
 * payload into a rarity and a limit, then fills the grid with one cell per matching gun. The
 * counts live in the cells alone; the popup sums them afresh each time, so there is no separate
 * total to keep in step. A plus or minus changes one cell and then refreshes the whole popup, and
 * confirming hands the non-zero counts to the callback.
 */
#include "lobby/armory/gun_select_popup.h"

#include "data/master/master_table.h"
#include "data/master/rows/guns.h"
#include "data/master/rows/shop.h"
#include "lobby/shop/cash_shop/cash_shop_popup.h"
#include "lobby/shop/mail/mail_popup.h"
#include "lobby/shop/rewards/reward_ui_manager.h"
#include "net/web/local_user_data.h"
#include "social/family/family_shop_wild_card_data.h"

ENGINE_REGISTER(GunSelectCell, OnPlus, OnMinus)
ENGINE_REGISTER(GunSelectPopup, OnConfirm)

using DefsReward::RewardType;

void GunSelectCell::UpdateCellData(const Any& item)
{
    if (!_popup)
        _popup = GetObject().Parent()->GetComponentInParent<GunSelectPopup>();
    gunID = item.Get<uint32_t>();
    // A cell given new data starts from zero, so it can't carry over the count of an earlier gun.
    count = 0;
    GetObject().name = Format("Gun_{0}", gunID);
    icon->SetTexture(RewardUIManager::GetRewardIconTexture(static_cast<uint32_t>(RewardType::GUN), gunID));
    labelName->SetText(RewardUIManager::GetRewardName(static_cast<uint32_t>(RewardType::GUN), gunID));
    _Show();
}

void GunSelectCell::OnPlus()
{
    // The popup's limit covers all cells together, so the cell has to ask it before adding one.
    if (_popup && _popup->Remaining() > 0) {
        ++count;
        _popup->Refresh();
    }
}

void GunSelectCell::OnMinus()
{
    if (count > 0 && _popup) {
        --count;
        _popup->Refresh();
    }
}

void GunSelectCell::_Show()
{
    labelCount->SetText(Format("{0}", count));
}

void GunSelectPopup::OnOpenEnter(const Any& data, const Callback<>& open)
{
    _data = data.Get<GunSelectPopupData>();
    if (const auto* mail = _data.data.TryGet<MailWildCardData>()) {
        _rarity = mail->rarity;
        _limit = static_cast<int32_t>(mail->limitCount);
    } else if (const auto* cell = _data.data.TryGet<CashShopProductGridCellData>()) {
        const auto wildcard = cell->masterShopProduct.As<MasterData::MasterShop_GunWildCard>();
        _rarity = wildcard ? wildcard->GunRarity_TGunRarity_ID : 0;
        const auto limit = LocalUserData::Instance()->GetShopLimit(
            static_cast<uint32_t>(DefsShop::SHOP_LIMIT_ID::WILD_CARD_SHOP), cell->masterShopProduct->ID);
        // With no limit record, or a maximum of 0, the limit is 99. Otherwise it is what is left:
        // a maximum of 10 with 3 bought gives 7.
        _limit = limit && limit->max_count ? static_cast<int32_t>(limit->max_count - limit->purchase_count) : 99;
    } else if (const auto* family = _data.data.TryGet<FamilyShopWildCardData>()) {
        _rarity = static_cast<uint32_t>(family->rarity);
        _limit = family->wildCardCount;
    }
    // A request to the family names one gun, common or rare.
    const bool request = _data.type == GUN_SELECT_POPUP_TYPE::DONATE;
    if (request)
        _limit = 1;
    std::vector<uint32_t> guns;
    for (const auto& gun : LocalUserData::Instance()->gun) {
        const uint32_t rarity = gun->gun_rarity_master_id;
        if (request
                ? rarity == static_cast<uint32_t>(GunGrade::Common) || rarity == static_cast<uint32_t>(GunGrade::Rare)
                : rarity == _rarity)
            guns.push_back(gun->gun_master_id);
    }
    gunGrid->ClearChilds();
    gunGrid->AddCells(guns);
    // Must follow AddCells, because the remaining count and the button state are read from the
    // cells.
    Refresh();
    PopupBase::OnOpenEnter(data, open);
}

int32_t GunSelectPopup::Remaining() const
{
    int32_t chosen = 0;
    for (const Ref<GunSelectCell>& cell : gunGrid->Cells<GunSelectCell>())
        chosen += cell->count;
    return _limit - chosen;
}

void GunSelectPopup::Refresh()
{
    for (const Ref<GunSelectCell>& cell : gunGrid->Cells<GunSelectCell>())
        cell->UpdateUI();
    labelRemaining->SetText(Localize("Label_Gun_Select_Remaining", Remaining()));
    // Enabled once at least one card is given: with a limit of 5, a remainder of 5 disables it and
    // 4 enables it.
    confirmButton->SetIsEnabled(Remaining() < _limit);
}

void GunSelectPopup::OnConfirm()
{
    std::vector<GunSelectInfo> chosen;
    for (const Ref<GunSelectCell>& cell : gunGrid->Cells<GunSelectCell>()) {
        if (cell->count > 0)
            chosen.push_back({.gun_master_id = cell->gunID, .count = cell->count});
    }
    if (chosen.empty())
        return;
    // Copied before Close, so the call below doesn't depend on what closing does to _data.
    const auto confirm = _data.onConfirm;
    if (_data.autoClose)
        Close();
    confirm(chosen);
}
