/*
 * Lets the player choose among owned guns for a purchase, a donation, a slot or a mail, then
 * passes the chosen ids and counts to the request's callback. UpdateList hides everything, and
 * _ShowMode turns on what the popup type needs and returns the filter for the guns on offer.
 * _selectList holds the choice; UpdateCellSelectCount derives cell counts, buttons, price and
 * remaining number from it. Counts are looked up by gun id because cells are reused while
 * scrolling.
 */
#include "lobby/armory/guns/gun_select_popup.h"

#include "data/master/master_table.h"
#include "data/master/rows/family.h"
#include "data/master/rows/guns.h"
#include "data/master/rows/league.h"
#include "data/master/rows/shop.h"
#include "lobby/armory/guns/gun_icon.h"
#include "lobby/armory/guns/gun_list.h"
#include "lobby/shop/cash_shop/cash_shop_popup.h"
#include "lobby/shop/mail/mail_popup.h"
#include "modes/story/sponsor/sponsor_gun_select_info.h"
#include "net/web/local_user_data.h"
#include "net/web/records/gun_records.h"
#include "social/family/family_shop_wild_card_data.h"
#include "ui/buy_button.h"

#include <algorithm>

using enum GUN_SELECT_POPUP_TYPE;
using Currency = DefsShop::CURRENCY_TYPE;
using MasterData::WAS_GunInfo;

ENGINE_REGISTER(GunSelectPopup, OnReset, OnConfirm, OnSortTypeRarity, OnSortTypeLevel)
ENGINE_REGISTER(GunSelectPopupTitle)

namespace {

const MasterData::MasterShopProduct_Base& ProductOf(const GunSelectPopupData& data)
{
    // The context must hold shop product cell data, so call this just for WILDCARD_GEM.
    return *data.Context().Get<CashShopProductGridCellData>().masterShopProduct;
}

GunGrade WildCardGrade(const MasterData::MasterShopProduct_Base& product)
{
    const auto* wildCard = dynamic_cast<const MasterData::MasterShop_GunWildCard*>(&product);
    const auto rarity =
        wildCard ? MasterTable::Instance()->GetMasterGunRarity(wildCard->GunRarity_TGunRarity_ID) : nullptr;
    // Count stands for "no grade" when the product is not a gun wild card or its rarity row is
    // missing.
    return rarity ? rarity->Grade() : GunGrade::Count;
}

int32_t TotalCount(const GunSelectList& list)
{
    // Adds up copies, not entries: two guns with counts 2 and 3 give 5.
    int32_t total = 0;
    for (const GunSelectInfo& entry : list)
        total += entry.count;
    return total;
}

} // namespace

const Any& GunSelectPopupData::Context() const
{
    // Static, so the reference returned for an empty list stays valid after the call.
    static const Any none;
    return popupObject.empty() ? none : popupObject.front();
}

void GunSelectPopup::OnOpenEnter(const Any& data, const Callback<>& open)
{
    const auto* request = data.TryGet<GunSelectPopupData>();
    _popupData = request ? std::optional{*request} : std::nullopt;
    buttonBuy->callBack = {this, &GunSelectPopup::OnConfirm};
    buttonBuy->callBackEnd = {this, [this] { Close(); }};
    // Removing first keeps a single subscription when the popup is opened again. It has to be in
    // place before UpdateList fills the grid.
    gunListGrid->cellFilled.Remove(this, &GunSelectPopup::_OnCellFilled);
    gunListGrid->cellFilled.Add(this, &GunSelectPopup::_OnCellFilled);
    UpdateList();
    PopupBase::OnOpenEnter(data, open);
}

// Needs _popupData, and relies on UpdateList having hidden the widgets and reset the select type
// and limit, because the cases set only what differs.
GunSelectPopup::GunOffer GunSelectPopup::_ShowMode()
{
    const auto user = LocalUserData::Instance();
    const auto ofGrade = [](GunGrade grade) {
        // The grade is captured by value, since the filter is still used after this method has
        // returned.
        return [grade](const WAS_GunInfo& gun) { return gun.GunGrade() == grade; };
    };
    GunOffer offered = [](const WAS_GunInfo&) { return true; };

    switch (_popupData->popupType) {
    case WILDCARD_GEM: {
        const auto& product = ProductOf(*_popupData);
        _selectType = GUN_SELECT_TYPE::MULTI;
        titleWildCard->SetActive(true);
        buttonBuy->GetObject().SetActive(true);
        buttonBuy->SetPrice(static_cast<Currency>(product.PriceType), 0);
        offered = ofGrade(WildCardGrade(product));
        if (const auto limit = user->GetShopLimit(static_cast<uint32_t>(product.ProductType()), product.ID)) {
            // What is left of the allowance: 5 allowed and 2 bought leaves 3. Without a limit
            // record the value stays -1, which means no cap.
            _wildCardLimit = static_cast<int32_t>(limit->max_count) - static_cast<int32_t>(limit->purchase_count);
            labelWildCardCount->GetObject().SetActive(true);
            labelWildCardCount->SetText(FormatValue(_wildCardLimit, "N0"));
            if (labelWildCardLimitName)
                labelWildCardLimitName->SetKey("Label_PurchaseWildCard");
        }
        break;
    }
    case WILDCARD_FP: {
        const auto& shop = _popupData->Context().Get<FamilyShopWildCardData>();
        _selectType = GUN_SELECT_TYPE::MULTI;
        titleWildCard->SetActive(true);
        labelWildCardCount->GetObject().SetActive(true);
        labelWildCardCount->SetText(FormatValue(shop.wildCardCount, "N0"));
        buttonBuy->GetObject().SetActive(true);
        buttonBuy->SetFamilyPoint(0);
        offered = ofGrade(shop.rarity);
        _wildCardLimit = shop.wildCardCount;
        break;
    }
    case DONATE:
        titleDonation->SetActive(true);
        buttonConfirm->GetObject().SetActive(true);
        _ShowDonationLabels();
        // Depends on the order of GunGrade, where the grades below Epic are the ones that can be
        // given.
        offered = [](const WAS_GunInfo& gun) { return gun.GunGrade() < GunGrade::Epic; };
        break;
    case CHANGE_GUN:
        titleSelectGun->SetActive(true);
        buttonConfirm->GetObject().SetActive(true);
        slotIcon->UpdateSlot(_popupData->Context().Get<GunSlot>());
        break;
    case CHANGE_GUN_SPONSOR:
        titleSelectGun->SetActive(true);
        buttonConfirm->GetObject().SetActive(true);
        slotIcon->UpdateSlot(static_cast<GunSlot>(_popupData->Context().Get<SponsorGunSelectInfo>().gun_slot_number));
        break;
    case SELECT_GUN_ADD_ON:
        buttonConfirm->GetObject().SetActive(true);
        offered = [](const WAS_GunInfo& gun) { return gun.IsUnLockedSlot(GunAddOnSlotNumber::Slot1); };
        break;
    case WILDCARD_MAIL: {
        const auto& mail = _popupData->Context().Get<MailWildCardData>();
        _selectType = GUN_SELECT_TYPE::MULTI;
        titleWildCard->SetActive(true);
        labelWildCardCount->GetObject().SetActive(true);
        labelWildCardCount->SetText(FormatValue(mail.limitCount, "N0"));
        buttonConfirm->GetObject().SetActive(true);
        // A mail's wild cards must all be used, so confirming waits until the full number is
        // chosen.
        buttonConfirm->SetIsEnabled(false);
        offered = ofGrade(static_cast<GunGrade>(mail.rarity));
        _wildCardLimit = static_cast<int32_t>(mail.limitCount);
        break;
    }
    }
    return offered;
}

void GunSelectPopup::_ShowDonationLabels()
{
    const auto user = LocalUserData::Instance();
    // A player without a league is looked up as 0. Each label stays hidden if its row is not
    // found.
    const uint32_t leagueID = user->league ? user->league->league_master_id : 0;
    if (const auto league = MasterTable::Instance()->GetMasterLeagueInfo(leagueID)) {
        labelDonationDesc->GetObject().SetActive(true);
        labelDonationDesc->SetText(Localize("Label_Family_Request_Gun_Name", league->LocalLeagueName()));
    }
    if (const auto capacity = MasterTable::Instance()->GetMasterDonationCapacity(leagueID)) {
        labelDonationCapacity->GetObject().SetActive(true);
        labelDonationCapacity->SetText(Localize("Label_Family_Request_Gun_Desc", capacity->Common, capacity->Rare));
    }
}

void GunSelectPopup::UpdateList()
{
    for (const Ref<SceneObject>& hidden : {titleSelectGun, titleWildCard, titleDonation})
        hidden->SetActive(false);
    for (const Ref<Widget>& hidden : std::initializer_list<Ref<Widget>>{labelWildCardCount, labelDonationDesc,
                                                                        labelDonationCapacity, buttonConfirm})
        hidden->GetObject().SetActive(false);
    buttonBuy->GetObject().SetActive(false);
    // Defaults for the cases that don't set them: one gun at a time, no cap. They must be set
    // before _ShowMode runs.
    _selectType = GUN_SELECT_TYPE::ONLY_ONE;
    _wildCardLimit = -1;
    if (!_popupData)
        return;

    const GunOffer offered = _ShowMode();
    std::vector<Shared<WAS_GunInfo>> guns;
    for (const Shared<WAS_GunInfo>& gun : LocalUserData::Instance()->gun) {
        if (offered(*gun))
            guns.push_back(gun);
    }
    // Only the sponsor mode has a sponsor context to read; in the others 0 makes the badges show
    // the player's own slots.
    const uint32_t sponsorIdx =
        _popupData->popupType == CHANGE_GUN_SPONSOR ? _popupData->Context().Get<SponsorGunSelectInfo>().sponsor_idx : 0;
    _cellDataList.clear();
    GunCellRecords records;
    for (const Shared<WAS_GunInfo>& gun : guns) {
        const auto record = Make<GunListGridSelectCellData>(gun, GunCellSelect{this, &GunSelectPopup::OnObjectSelected},
                                                            _selectType == GUN_SELECT_TYPE::MULTI, sponsorIdx);
        _cellDataList.push_back(record);
        records.push_back(record);
    }

    objectEmptyList->SetActive(records.empty());
    objectList->SetActive(!records.empty());
    // Emptied before the grid is filled, because _OnCellFilled adds cells to it during the fill.
    _cellList.clear();
    if (!records.empty()) {
        gunListGrid->UpdateList(records);
        _RefreshCells();
    }
    // Drops a choice left from an earlier opening and redraws counts, buttons and price, also when
    // the list is empty.
    OnReset();
}

void GunSelectPopup::_RefreshCells()
{
    // A new order refills the cells, so the counts are drawn again.
    _cellList.clear();
    for (const Ref<GunListGridSelectCell>& cell : gunListGrid->Cells<GunListGridSelectCell>()) {
        // Inactive cells are left out, since they show no gun of the current list.
        if (cell->GetObject().IsActiveSelf())
            _cellList.push_back(cell);
    }
    UpdateCellSelectCount();
}

// In multiple choice each tap adds one copy; in single choice a tap replaces the former gun.
void GunSelectPopup::OnObjectSelected(Ref<GunListGridCell> cell)
{
    const auto gun = cell ? cell->GetGunInfo() : nullptr;
    if (!gun)
        return;
    const uint32_t gunID = gun->gun_master_id;
    const auto chosen = std::ranges::find(_selectList, gunID, &GunSelectInfo::gun_master_id);
    if (_selectType == GUN_SELECT_TYPE::MULTI) {
        // With a limit of 3 and 3 copies chosen, further taps do nothing. A limit of -1 skips the
        // check.
        if (_wildCardLimit >= 0 && _currentSelectCount >= _wildCardLimit)
            return;
        if (chosen != _selectList.end())
            ++chosen->count;
        else
            _selectList.push_back({.gun_master_id = gunID, .count = 1});
    } else if (chosen == _selectList.end()) {
        // Replaces the whole list, so it never holds more than one gun in this mode. Tapping the
        // chosen gun again keeps it.
        _selectList = {{.gun_master_id = gunID, .count = 1}};
        _currentSelectCount = 1;
    }
    UpdateCellSelectCount();
}

void GunSelectPopup::ResetSelectList()
{
    _selectList.clear();
    _currentSelectCount = 0;
}

void GunSelectPopup::OnReset()
{
    ResetSelectList();
    UpdateCellSelectCount();
    buttonReset->SetIsEnabled(false);
}

int GunSelectPopup::_ChosenCount(uint32_t gunID) const
{
    const auto chosen = std::ranges::find(_selectList, gunID, &GunSelectInfo::gun_master_id);
    // 0 for a gun that isn't chosen, which clears the mark or label on a reused cell.
    return chosen != _selectList.end() ? chosen->count : 0;
}

void GunSelectPopup::_OnCellFilled(Ref<GridCellBase> cell)
{
    // The grid fills its few cells again with the guns that scroll into view, which show their own counts.
    const Ref<GunListGridSelectCell> gunCell = cell.As<GunListGridSelectCell>();
    if (!gunCell)
        return;
    gunCell->SetSelectCount(_ChosenCount(gunCell->GunID()));
    // Guards against duplicates, since the same cell is filled many times while scrolling.
    if (std::ranges::find(_cellList, gunCell) == _cellList.end())
        _cellList.push_back(gunCell);
}

// Run after each change of _selectList. It recomputes the total from the list, so the stored count
// can't drift from the entries.
void GunSelectPopup::UpdateCellSelectCount()
{
    // Every chosen gun is listed, though only the cells of those in view exist.
    _currentSelectCount = TotalCount(_selectList);
    for (const Ref<GunListGridSelectCell>& cell : _cellList)
        cell->SetSelectCount(_ChosenCount(cell->GunID()));
    const bool any = _currentSelectCount > 0;
    buttonReset->SetIsEnabled(any);
    buttonConfirm->SetIsEnabled(any);
    buttonBuy->SetIsEnabled(any);
    if (!_popupData)
        return;

    switch (_popupData->popupType) {
    case WILDCARD_GEM: {
        const auto& product = ProductOf(*_popupData);
        // The price follows the number of copies: 3 copies at 100 each show 300, and an empty
        // choice shows 0.
        buttonBuy->SetPrice(static_cast<Currency>(product.PriceType), TotalCount(_selectList) * product.Price);
        // Shows what may still be chosen: a limit of 5 with 2 chosen gives 3.
        labelWildCardCount->SetText(FormatValue(_wildCardLimit - _currentSelectCount, "N0"));
        break;
    }
    case WILDCARD_FP:
        buttonBuy->SetFamilyPoint(TotalCount(_selectList) * _popupData->Context().Get<FamilyShopWildCardData>().price);
        break;
    case WILDCARD_MAIL:
        labelWildCardCount->SetText(FormatValue(_wildCardLimit - _currentSelectCount, "N0"));
        // Overrides the general rule above, where one chosen gun is enough: with a limit of 3, two
        // copies leave the button disabled.
        buttonConfirm->SetIsEnabled(_currentSelectCount == _wildCardLimit);
        break;
    default: break;
    }
}

void GunSelectPopup::OnConfirm()
{
    if (!_popupData)
        return;
    // The callback gets the choice before the popup closes. Without autoClose the popup stays open
    // and closing is left to others, such as the buy button's end callback.
    _popupData->callBackConfirm(_selectList);
    if (_popupData->autoClose)
        Close();
}

void GunSelectPopup::OnSortTypeRarity()
{
    gunListGrid->OnSortTypeRarity();
    // Sorting refills the cells, which resets their counts to 0, while the choice itself is kept.
    // This draws the counts again from _selectList.
    _RefreshCells();
}

void GunSelectPopup::OnSortTypeLevel()
{
    gunListGrid->OnSortTypeLevel();
    _RefreshCells();
}
