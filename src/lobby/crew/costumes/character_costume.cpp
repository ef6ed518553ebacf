/*
 * Lists a character's head or body costumes as cells, and lets the player try them on a stand, buy
 * them or wear them. The panel hands a character to the costume tab, the tab passes its ID to the
 * grid, and the grid builds a cell for each matching shop row. A selected cell reports back
 * through the grid to the tab, which holds the previewed head and body and dresses the stand.
 * Purchases and costume changes go out as web requests, and their success handlers announce new
 * user data before the costume update. The character must be set on the tab before its list is
 * filled.
 */
#include "lobby/crew/costumes/character_costume.h"

#include "core/ceo.h"
#include "core/game_data_manager.h"
#include "core/radio_station.h"
#include "core/tutorial_link.h"
#include "data/assets/resource_manager.h"
#include "data/master/defs/defs_string.h"
#include "data/master/master_table.h"
#include "data/master/master_table_classified.h"
#include "data/master/rows/characters.h"
#include "data/master/rows/league.h"
#include "data/master/rows/shop.h"
#include "engine/render/texture.h"
#include "lobby/crew/accessories/character_accessory_slots.h"
#include "lobby/crew/stands/character_stand.h"
#include "net/web/local_user_data.h"
#include "net/web/records/character_records.h"
#include "net/web/requests/loadout_requests.h"
#include "net/web/requests/shop_requests.h"
#include "ui/buy_button.h"
#include "ui/controls/tabs.h"
#include "ui/info_popup.h"
#include "ui/popup_manager.h"
#include "ui/rewards/new_item_marks.h"
#include "ui/simple_info_popup.h"

ENGINE_REGISTER(CharacterCostumeState, ShowStateSimpleInfo)
ENGINE_REGISTER(CharacterCostumeCell, OnSelectCell, SendBuyCostume, SendEquipCostume, OnClickState)
ENGINE_REGISTER(CharacterCostumeGrid, SelectCostumeHead, SelectCostumeBody)
ENGINE_REGISTER(CharacterCostume, OnClickHead, OnClickBody)
ENGINE_REGISTER(CharacterCostumeAndAccessoryUI, OnClickCostume, OnClickAccessory)

using DefsCostume::COSTUME_AVATA_TYPE;
using DefsCostume::COSTUME_STATE;
using MasterData::MasterShop_Costume;
using MasterData::WASObject_CharacterInfo;

namespace {

std::vector<uint32_t> StoredNewCostumes()
{
    // With nothing stored the result is an empty list, so callers can loop over it or search it
    // without a check of their own.
    return SLUD::LoadSavedNewRewardData(DefsReward::RewardType::COSTUME).value_or(std::vector<uint32_t>{});
}

} // namespace

// Talent points are shown as a gain still to be had: a costume not yet owned that grants 5 shows
// "+5", while an owned one, or one that grants 0, shows nothing.
void CharacterCostumeState::UpdateCostumeState(COSTUME_STATE state, const MasterShop_Costume& costumeInfo)
{
    _state = state;
    const bool forSale = state == COSTUME_STATE::LockedByLeague || state == COSTUME_STATE::UnLocked;
    talentPoint->SetActive(forSale && costumeInfo.TalentPoint != 0);
    talentPointLabel->SetText(engine::Format("+{0}", costumeInfo.TalentPoint));
    // The league lock is the only state that shows this label. A costume for sale has its price on
    // the cell's buy button instead.
    stateLabel->GetObject().SetActive(state == COSTUME_STATE::LockedByLeague);
    switch (state) {
    case COSTUME_STATE::LockedByLeague:
        // ShowStateSimpleInfo reads the league name back from this label, so the text has to stay
        // the bare name.
        if (const auto league = MasterTable::Instance()->GetMasterLeagueInfo(costumeInfo.UnlockLeague))
            stateLabel->SetText(league->LocalLeagueName());
        break;
    case COSTUME_STATE::UnLocked:
        stateLabel->SetText(
            DefsString::ToCurrencyString(DefsShop::CURRENCY_TYPE(costumeInfo.PriceType), float(costumeInfo.Price)));
        break;
    case COSTUME_STATE::Equipped: stateLabel->SetText(Localize("Label_Equip")); break;
    default: break;
    }
}

void CharacterCostumeState::ShowStateSimpleInfo()
{
    if (_state == COSTUME_STATE::LockedByLeague)
        SimpleInfoPopup::ShowSimpleInfo(Localize("Label_Simple_Info_Msg_Lock_By_Something", stateLabel->Text()),
                                        SimpleInfoType::Warning);
}

void CharacterCostumeCell::OnClickState()
{
    // The state sits in the middle of the card. Only a lock has something to tell; on any other state the touch is the
    // card's, as it is everywhere else on it.
    if (currentCostumeState == COSTUME_STATE::LockedByLeague)
        return costumeState->ShowStateSimpleInfo();
    // The tap is passed on to the Button on the cell's own object, if it has one, so that it acts
    // like a tap beside the state.
    if (const Ref<Button> card = GetComponent<Button>())
        card->OnClick();
}

void CharacterCostumeCell::OnCreated()
{
    GridCellBase::OnCreated();
    buyButton->callBack = {this, &CharacterCostumeCell::SendBuyCostume};
}

void CharacterCostumeCell::OnActivate()
{
    // State is registered ahead of cell here, matching UpdateCellData: UpdateCostumeCell draws
    // from the _hidden and currentCostumeState that UpdateCostumeState works out.
    RadioStation::OnCostumeUpdate.Add(this, &CharacterCostumeCell::UpdateCostumeState);
    RadioStation::OnCostumeUpdate.Add(this, &CharacterCostumeCell::UpdateCostumeCell);
}

void CharacterCostumeCell::OnDeactivate()
{
    RadioStation::OnCostumeUpdate.Remove(this, &CharacterCostumeCell::UpdateCostumeState);
    RadioStation::OnCostumeUpdate.Remove(this, &CharacterCostumeCell::UpdateCostumeCell);
}

void CharacterCostumeCell::UpdateCellData(const Any& item)
{
    _data = item.Get<CharacterCostumeCellData>();
    // A refilled cell starts with the purchase guard open, since a tap made for its earlier row
    // must not block the new one.
    _buyClicked = false;
    // The state must be worked out first, because UpdateCostumeCell picks the buttons from it.
    UpdateCostumeState();
    UpdateCostumeCell();
}

void CharacterCostumeCell::ProcessGridCellEvent(GridCellEvent event)
{
    if (event == GridCellEvent::Select)
        OnSelectCell();
}

// Ownership is tested first, then hiding, then the league. An owned costume therefore stays listed
// even when its row is marked hidden, and it is never shown as locked, whatever its UnlockLeague.
void CharacterCostumeCell::UpdateCostumeState()
{
    _hidden = false;
    const auto& row = *_data.costumeInfo;
    const auto& userData = *LocalUserData::Instance();
    // The inventory's look-up that never fails gives an empty record for a costume not owned, so the owned list is
    // asked here: otherwise every costume would offer itself to be worn.
    if (const auto owned = userData.GetCostumeInfoByCostumeID(row.ID_TCostume_ID)) {
        currentCostumeState = owned->IsEquipedGun() ? COSTUME_STATE::Equipped : COSTUME_STATE::Purchased;
    } else if (row.IsHide()) {
        // currentCostumeState is not set on this path, so _hidden has to stop UpdateCostumeCell
        // from drawing with the value of an earlier row.
        GetObject().SetActive(false);
        _hidden = true;
        return;
    } else {
        currentCostumeState =
            userData.CheckLeagueUnlock(row.UnlockLeague) ? COSTUME_STATE::UnLocked : COSTUME_STATE::LockedByLeague;
    }
    // Needed when a cell that was hidden for one row is filled again with a row that can be shown.
    GetObject().SetActive(true);
    const bool locked = currentCostumeState == COSTUME_STATE::LockedByLeague;
    icon->GrayScale(locked);
    lockMark->SetActive(locked);
    costumeState->UpdateCostumeState(currentCostumeState, row);
}

void CharacterCostumeCell::UpdateCostumeCell()
{
    if (_hidden)
        return;
    const auto& row = *_data.costumeInfo;
    if (const auto costume = row.MasterData()) {
        icon->SetTexture(ResourceManager::Instance()->LoadAssetFromAssetBundle<engine::Texture>(
            costume->Icon_AssetBundleName, costume->Icon, LoadedAssetType::OutGameAsset));
        nameLabel->SetText(Localize(costume->Name));
    }
    // Each redraw drops the selection frame. OnSelectCell relies on this to clear the frame of the
    // cell chosen before.
    selectionFrame->SetActive(false);
    // At most one of the two buttons shows: equip for a costume owned but not worn, buy for one
    // whose league is reached. Worn and locked costumes have neither.
    equipButton->GetObject().SetActive(currentCostumeState == COSTUME_STATE::Purchased);
    equipButton->SetIsEnabled(true);
    buyButton->GetObject().SetActive(currentCostumeState == COSTUME_STATE::UnLocked);
    if (currentCostumeState == COSTUME_STATE::UnLocked)
        buyButton->SetPrice(DefsShop::CURRENCY_TYPE(row.PriceType), row.Price);
    equippedMark->SetActive(IsEquippedCostume());
    const auto owner = grid.As<CharacterCostumeGrid>();
    // The mark follows the tab's list in memory, so a costume already looked at stays unmarked
    // when the cells are redrawn.
    newMark->SetActive(owner && owner->costume->IsNewCustume(row.ID_TCostume_ID));
}

// Compares the shop row's ID, the same one SendEquipCostume sends, with what the character's
// record says is worn on that part. A costume without master data, or for a character the player
// lacks, counts as not worn.
bool CharacterCostumeCell::IsEquippedCostume() const
{
    const auto costume = _data.costumeInfo->MasterData();
    if (!costume)
        return false;
    const auto wearer = LocalUserData::Instance()->GetCharacterInfo(costume->CharacterID_TCharacter_CharacterID);
    if (!wearer)
        return false;
    const uint32_t worn = costume->CostumeType() == COSTUME_AVATA_TYPE::Head ? wearer->head_costume_master_id
                                                                             : wearer->body_costume_master_id;
    return worn == _data.costumeInfo->ID;
}

uint32_t CharacterCostumeCell::CostumeID() const
{
    // Gives 0 for a cell that has not been filled yet.
    return _data.costumeInfo ? _data.costumeInfo->ID_TCostume_ID : 0;
}

// Runs for a tap, and also from the grid when it opens a page on the worn costume or puts a look
// back.
void CharacterCostumeCell::OnSelectCell()
{
    const auto owner = grid.As<CharacterCostumeGrid>();
    // Redraws all cells, this one included, which takes every selection frame away. The frame
    // below must therefore be switched on after this call, or it would vanish at once.
    if (owner)
        owner->UpdateInfo();
    _Preview();
    selectionFrame->SetActive(true);
    // Selecting a costume counts as having seen it: it leaves the tab's list, and the mark goes
    // now rather than at the next redraw.
    if (newMark->IsActiveSelf() && owner) {
        owner->costume->RemoveNewCostume(_data.costumeInfo->ID_TCostume_ID);
        newMark->SetActive(false);
    }
}

void CharacterCostumeCell::_Preview()
{
    const auto owner = grid.As<CharacterCostumeGrid>();
    const auto costume = _data.costumeInfo->MasterData();
    if (owner && costume)
        owner->costume->SelectCostume(_data.costumeInfo->ID_TCostume_ID, costume->CostumeType());
}

void CharacterCostumeCell::SendBuyCostume()
{
    // A tutorial reads every price free, which a purchase is not: its tap on a price tries the costume on, as a tap on
    // the costume does, and the price is asked for once the tutorial is over.
    if (TutorialLink::Get().isPlaying())
        return ReportSelect();
    // The first tap finds false, leaves true and goes on; a second tap finds true and stops here,
    // so a quick double tap cannot ask or buy twice.
    if (std::exchange(_buyClicked, true))
        return;
    const Shared<MasterShop_Costume> row = _data.costumeInfo;
    // A free costume is bought at once, with no question.
    if (row->Price == 0)
        return BuyCostume();
    // The list may be rebuilt while the question is up, as when a tutorial starts or ends, and this cell with it. The
    // answer belongs to the costume tab, which outlives the list, and buys the costume that the question named.
    const Ref<CharacterCostume> tab = grid.As<CharacterCostumeGrid>()->costume;
    // The popup also gets _ReleaseGuard, which opens the guard again so that the player can ask
    // for this costume a second time.
    PopupManager::Open<InfoPopup>(InfoPopupData::MakePurchaseInfo(DefsShop::CURRENCY_TYPE(row->PriceType), row->Price,
                                                                  nameLabel->Text(),
                                                                  {tab, [tab, row] { tab->BuyCostume(row); }}),
                                  [](Ref<PopupBase>) { CEO::Instance()->ShowLoadingIndicator(false); },
                                  {this, &CharacterCostumeCell::_ReleaseGuard});
}

void CharacterCostumeCell::BuyCostume()
{
    grid.As<CharacterCostumeGrid>()->costume->BuyCostume(_data.costumeInfo);
}

void CharacterCostumeCell::SendEquipCostume()
{
    const auto costume = _data.costumeInfo->MasterData();
    if (!costume)
        return;
    // The character comes from the costume's master data, not from the grid, while the costume is
    // named by its shop row ID.
    WAS_CHANGE_COSTUME::Create({.character_master_id = costume->CharacterID_TCharacter_CharacterID,
                                .costume_master_id = _data.costumeInfo->ID})
        .OnSuccess({this, &CharacterCostumeCell::_OnChanged})
        .Send();
}

void CharacterCostumeCell::_OnChanged()
{
    // Puts the costume just equipped on the stand, which may be showing another one that was tried
    // on.
    _Preview();
    // User data goes first, because the cells work out their state and their worn mark from it
    // when they answer the costume update.
    RadioStation::UserDataUpdated();
    RadioStation::CostumeUpdate();
    SimpleInfoPopup::ShowInfo("Label_Notification_Costume_Change");
}

void CharacterCostumeGrid::OnActivated()
{
    // Set before the base class runs, so that a grid switched on again starts from the head page.
    currentCostumeType = COSTUME_AVATA_TYPE::Head;
    GridBase::OnActivated();
}

void CharacterCostumeGrid::SelectCostumeHead()
{
    currentCostumeType = COSTUME_AVATA_TYPE::Head;
    UpdateCells();
}

void CharacterCostumeGrid::SelectCostumeBody()
{
    currentCostumeType = COSTUME_AVATA_TYPE::Body;
    UpdateCells();
}

// Rebuilds the page from nothing for currentCharacterID and currentCostumeType; both must be set
// before the call.
void CharacterCostumeGrid::UpdateCells()
{
    // Cleared before the look-up, so a character with no costumes on sale gets an empty page and
    // not the cells of the one before.
    ClearChilds();
    const auto& index = MasterTableClassified::Instance()->shop_costume_classified;
    const auto* ofCharacter = index.Find(currentCharacterID);
    if (!ofCharacter)
        return;

    std::vector<Shared<MasterShop_Costume>> rows;
    for (const auto& row : *ofCharacter) {
        const auto costume = row->MasterData();
        if (costume && costume->CostumeType() == currentCostumeType)
            rows.push_back(row);
    }
    // Rows with the same Order keep their order in the index: Orders 2, 1, 2 become 1, 2, 2, with
    // the two 2s still in their first sequence.
    std::ranges::stable_sort(rows, {}, &MasterShop_Costume::Order);
    std::vector<CharacterCostumeCellData> cells;
    for (const auto& row : rows)
        cells.push_back({row});
    AddCells(cells);
    ResetPosition();
    for (const auto& cell : Cells<CharacterCostumeCell>()) {
        // Opening a page selects the worn costume, which also puts it on the stand in place of one
        // tried on for that part. If none is worn, no cell is selected and the preview stays as it
        // was.
        if (cell->IsEquippedCostume()) {
            cell->OnSelectCell();
            break;
        }
    }
}

// Lights the marks on the head and body tabs from the stored list. Both start off, and one new
// costume of this character is enough to light the mark for its kind.
void CharacterCostumeGrid::UpdateNewCostume()
{
    headNewMark->SetActive(false);
    bodyNewMark->SetActive(false);
    for (const uint32_t id : StoredNewCostumes()) {
        const auto costume = MasterTable::Instance()->GetMasterCostumeInfo(id);
        if (!costume || costume->CharacterID_TCharacter_CharacterID != currentCharacterID)
            continue;
        if (costume->CostumeType() == COSTUME_AVATA_TYPE::Head)
            headNewMark->SetActive(true);
        else if (costume->CostumeType() == COSTUME_AVATA_TYPE::Body)
            bodyNewMark->SetActive(true);
    }
}

void CharacterCostumeGrid::UpdateInfo()
{
    for (const auto& cell : Cells<CharacterCostumeCell>())
        cell->UpdateCostumeCell();
}

void CharacterCostumeGrid::SelectCostumeCell(uint32_t costumeID)
{
    for (const auto& cell : Cells<CharacterCostumeCell>()) {
        if (cell->CostumeID() == costumeID)
            return cell->OnSelectCell();
    }
}

// Passes the grid's selection on to the cell, which answers it in OnSelectCell.
void CharacterCostumeGrid::ProcessGridBaseEvent(Ref<GridCellBase> cell, GridBaseEvent event)
{
    if (event == GridBaseEvent::Select)
        cell->ProcessGridCellEvent(GridCellEvent::Select);
}

void CharacterCostume::OnActivate()
{
    // The list is worked on in memory while the tab is active, and written back when the
    // application changes between background and foreground and when the tab is switched off.
    _newCostumes = StoredNewCostumes();
    RadioStation::OnBackgroundApplication.Add(this, &CharacterCostume::_SaveNewCostumes);
    RadioStation::OnForgroundApplication.Add(this, &CharacterCostume::_SaveNewCostumes);
}

void CharacterCostume::OnDeactivate()
{
    RadioStation::OnBackgroundApplication.Remove(this, &CharacterCostume::_SaveNewCostumes);
    RadioStation::OnForgroundApplication.Remove(this, &CharacterCostume::_SaveNewCostumes);
    _SaveNewCostumes();
}

void CharacterCostume::_SaveNewCostumes()
{
    GameDataManager::SaveGameData(kNewCostumeFile, _newCostumes);
}

// Starts the preview from what the character wears, dropping anything tried on before.
void CharacterCostume::SetCharacter(const Shared<WASObject_CharacterInfo>& characterInfo)
{
    characterID = characterInfo->character_master_id;
    _previewHead = characterInfo->head_costume_master_id;
    _previewBody = characterInfo->body_costume_master_id;
    _Dress();
}

void CharacterCostume::SetCharacter(uint32_t id)
{
    characterID = id;
    // Zero for both parts means no costume was chosen, and the stand is given the character alone.
    // Shown() then reports 0 for head and body.
    _previewHead = _previewBody = 0;
    if (stand)
        stand->SetCostumeCharacter(id);
}

void CharacterCostume::UpdateCostumeList()
{
    // Only stores the character; UpdateCells after it does the building and would otherwise list
    // the previous one.
    grid->UpdateCostumeList(characterID);
    grid->UpdateCells();
    grid->UpdateNewCostume();
}

void CharacterCostume::UpdateCharacter(const Shared<WASObject_CharacterInfo>& characterInfo)
{
    // Filling the list selects the worn costume of the open page only. SetCharacter comes after it
    // and resets both parts, so nothing tried on is left on the stand.
    UpdateCostumeList();
    if (characterInfo)
        SetCharacter(characterInfo);
}

void CharacterCostume::BuyCostume(const Shared<MasterShop_Costume>& row)
{
    // Holds currency updates back while the purchase is under way. A failure lets them go again,
    // and a success ends in the currency animation.
    RadioStation::SetStopCurrencyUpdate(true);
    // The handler keeps its own share of the row, so the name for the notice is still there if the
    // list has been rebuilt by the time the answer comes.
    WAS_BUY_COSTUME::Create({.shop_costume_master_id = row->ID})
        .OnSuccess({this, [row] { _OnBought(*row); }})
        .OnFailure([] { RadioStation::SetStopCurrencyUpdate(false); })
        .Send();
}

void CharacterCostume::_OnBought(const MasterShop_Costume& row)
{
    RadioStation::UserDataUpdated();
    RadioStation::CostumeUpdate();
    SimpleInfoPopup::ShowSimpleInfo(Localize("Code_Purchase_Notification", Localize(row.Name)));
    RadioStation::DoCurrencyAnimation();
}

// Changes one part and keeps the other: with head 11 and body 21 shown, trying on body 25 dresses
// the stand in 11 and 25. Any type other than Head is taken as body.
void CharacterCostume::SelectCostume(uint32_t costumeID, COSTUME_AVATA_TYPE costumeType)
{
    (costumeType == COSTUME_AVATA_TYPE::Head ? _previewHead : _previewBody) = costumeID;
    _Dress();
}

void CharacterCostume::TryOnAgain(const Look& look)
{
    // A look belongs to one character. If the tab has moved on to another, or is closed, the look
    // is dropped.
    if (look.characterID != characterID || !GetObject().IsActive())
        return;
    _previewHead = look.head;
    _previewBody = look.body;
    // Both parts are put on here because the open page has a card for only one of them. For head 3
    // and body 9 on the body page, this shows both, and the next line then selects card 9.
    _Dress();
    grid->SelectCostumeCell(grid->currentCostumeType == COSTUME_AVATA_TYPE::Head ? look.head : look.body);
}

void CharacterCostume::_Dress()
{
    // The stand is optional. Without one the preview is still remembered, so Shown() keeps
    // working.
    if (stand)
        stand->SetCostumeCharacter(characterID, _previewHead, _previewBody);
}

bool CharacterCostume::IsNewCustume(uint32_t costumeID) const
{
    return std::ranges::find(_newCostumes, costumeID) != _newCostumes.end();
}

void CharacterCostume::RemoveNewCostume(uint32_t costumeID)
{
    std::erase(_newCostumes, costumeID);
}

void CharacterCostumeAndAccessoryUI::SetStand(const OptionalRef<CharacterStand>& stand)
{
    // Only stores the stand and does not dress it, so it has to be set before SetCharacterID for
    // the character to appear.
    costume->stand = stand;
}

void CharacterCostumeAndAccessoryUI::SetCharacterID(uint32_t characterID, bool /*isMine*/)
{
    currentCharacterID = characterID;
    const auto owned = LocalUserData::Instance()->GetCharacterInfo(characterID);
    // The tabs and the hint that the character is not owned are opposites: exactly one of them
    // shows, if the panel has a hint.
    tabs->SetActive(static_cast<bool>(owned));
    if (notOwnedHint)
        notOwnedHint->SetActive(!owned);
    if (owned) {
        // Must come before OnClickCostume, which fills the list for the character the tab holds at
        // that moment.
        costume->SetCharacter(owned);
        OnClickCostume();
    } else {
        // Closes both lists, which may still be open from an owned character, and then shows this
        // one on the stand in its default look.
        HideCostumeOrAccessory();
        costume->SetCharacter(characterID);
    }
}

CharacterCostume::Look CharacterCostumeAndAccessoryUI::ShownLook() const
{
    return costume->Shown();
}

void CharacterCostumeAndAccessoryUI::TryOnAgain(const CharacterCostume::Look& look)
{
    costume->TryOnAgain(look);
}

void CharacterCostumeAndAccessoryUI::OnClickCostume()
{
    // Both tabs ignore a character that is not owned: its lists would be empty.
    if (!LocalUserData::Instance()->IsPurchasedCharacter(currentCharacterID))
        return;
    _MarkTab(kCostumeTab);
    // The tab is switched on before its list is filled, because its activation loads the new
    // costumes that the cells ask about when they draw.
    costume->GetObject().SetActive(true);
    costume->UpdateCostumeList();
    slotList->GetObject().SetActive(false);
}

void CharacterCostumeAndAccessoryUI::OnClickAccessory()
{
    const auto owned = LocalUserData::Instance()->GetCharacterInfo(currentCharacterID);
    if (!owned)
        return;
    _MarkTab(kAccessoryTab);
    // Leaving for the accessories ends any trying on: the stand goes back to the costumes worn
    // before the costume tab is hidden.
    costume->UpdateCharacter(owned);
    costume->GetObject().SetActive(false);
    slotList->GetObject().SetActive(true);
    // The slots are told their character before they are refreshed, and after their list is
    // switched on.
    slotList->SetCharacter(currentCharacterID);
    slotList->UpdateAccessory();
}

void CharacterCostumeAndAccessoryUI::_MarkTab(int index) const
{
    // Without a ZantoTabUI on the tabs object nothing is marked, and the lists still switch.
    if (const Ref<ZantoTabUI> bar = tabs->GetComponent<ZantoTabUI>())
        bar->SelectTab(index);
}

void CharacterCostumeAndAccessoryUI::HideCostumeOrAccessory()
{
    costume->GetObject().SetActive(false);
    slotList->GetObject().SetActive(false);
}
