/*
 * Draws a character's three accessory places and equips accessories from two directions: a tapped
 * empty place offers unworn accessories, or a chosen accessory is given a place in select mode.
 * Both ways note what the place held, send the same request, and on success close their popup and
 * announce the change. The announcement leads back to the slot list, which redraws from the local
 * user data when its own character is named. The list needs its character set first, then
 * UpdateAccessory to settle which places are locked, and only then select mode, which picks among
 * the open ones.
 */
#include "lobby/crew/accessories/character_accessory_slots.h"

#include "core/debug.h"
#include "core/plugin_util.h"
#include "core/radio_station.h"
#include "data/master/master_table.h"
#include "data/master/rows/accessories.h"
#include "data/master/rows/characters.h"
#include "data/master/rows/shop.h"
#include "lobby/crew/accessories/character_accessory_info.h"
#include "net/web/local_user_data.h"
#include "net/web/records/character_records.h"
#include "net/web/requests/growth_requests.h"
#include "ui/popup_manager.h"
#include "ui/simple_info_popup.h"

ENGINE_REGISTER(CharacterAccessorySlot)
ENGINE_REGISTER(CharacterAccessorySlotList, OnClickSlot1, OnClickSlot2, OnClickSlot3)
ENGINE_REGISTER(CharacterAccessoryEquippedInfo, OnShowEquippedSlot, OnHideEquippedSlot)
ENGINE_REGISTER(CharacterAccessorySelectCell, OnCellClick)
ENGINE_REGISTER(CharacterAccessorySelectGrid, OnAccessoryEquip)
ENGINE_REGISTER(CharacterAccessorySelectPopup, OnClickEquip)
ENGINE_REGISTER(CharacterAccessoryEquipPopup, OnClickEquip)

using Slot = CharacterAccessorySlotNumber;

namespace {

// Lowest place first: SetSelectSlotMode takes the first open one in this order. Slot::None is left
// out, so loops over this array never hand it to _Slot.
constexpr std::array kSlots{Slot::Slot1, Slot::Slot2, Slot::Slot3};

/// The portrait of a character in the shop, which is what the screens show of a wearer.
std::string PortraitOf(uint32_t characterID)
{
    // The first shop row of the character wins; one without a shop row gets an empty image name.
    for (const auto& row : MasterTable::Instance()->master_shop_character) {
        if (row->CharacterID_TCharacter_CharacterID == characterID)
            return row->Icon;
    }
    return {};
}

// The callback is attached to success alone, so after a failed request neither caller closes its
// popup or announces anything.
void SendEquip(const CharacterAccessoryEquipData& equip, const Callback<WASPacketBase&>& done)
{
    WAS_EQUIP_ACC::Create({.character_master_id = equip.characterID,
                           .acc_slot_number = static_cast<uint32_t>(equip.slotNumber),
                           .acc_master_id = equip.accessoryID})
        .OnSuccess(done)
        .Send();
}

} // namespace

void AnnounceAccessoryEquipped(uint32_t characterID, uint32_t previous, uint32_t equipped)
{
    RadioStation::UserDataUpdated();
    // Zero means the place was empty, so there is no old accessory to redraw. Replacing 12 with 30
    // announces 12 and then 30; filling an empty place with 30 announces only 30.
    if (previous != 0)
        RadioStation::AccessoryUpdate(previous);
    RadioStation::AccessoryUpdate(equipped);
    RadioStation::SpecifiedCharacterUpdate(characterID);
    RadioStation::MyATKChanged();
    SimpleInfoPopup::ShowInfo("Label_Accessory_Equipped");
}

// Opens the place and shows what it holds; an ID of 0 leaves it open and empty, with the card
// hidden but kept for reuse.
void CharacterAccessorySlot::SetAccessoryID(uint32_t accID)
{
    lockMark->SetActive(false);
    if (!_card)
        _card = PluginUtil::Instantiate(cardTemplate, cardPivot);
    _card->GetObject().SetActive(accID != 0);
    if (accID != 0)
        _card->UpdateMyAccessoryCard(accID, true);
    // SetLock puts the highlight out without clearing _selectMode, so a place that opens during
    // select mode lights up again here.
    highlight->SetActive(_selectMode);
}

void CharacterAccessorySlot::SetLock()
{
    // The mark is itself the lock state: IsLock reads whether it is active, and no separate flag
    // exists.
    lockMark->SetActive(true);
    // A place that has been locked from the start has no card yet.
    if (_card)
        _card->GetObject().SetActive(false);
    highlight->SetActive(false);
}

void CharacterAccessorySlot::SetSelectMode(bool selectMode)
{
    // Remembered for a locked place too, although its highlight stays off.
    _selectMode = selectMode;
    highlight->SetActive(selectMode && !IsLock());
}

void CharacterAccessorySlotList::OnCreate()
{
    selectionFrame->GetObject().SetActive(false);
    RadioStation::OnSpecifiedCharacterUpdate.Add(this, &CharacterAccessorySlotList::_OnCharacterUpdate);
}

void CharacterAccessorySlotList::OnDestroy()
{
    // Must name the same object and method as the Add in OnCreate, so that no update reaches a
    // list that is gone.
    RadioStation::OnSpecifiedCharacterUpdate.Remove(this, &CharacterAccessorySlotList::_OnCharacterUpdate);
}

void CharacterAccessorySlotList::_OnCharacterUpdate(uint32_t characterID)
{
    if (characterID == currentCharacterID)
        UpdateAccessory();
}

const Ref<CharacterAccessorySlot>& CharacterAccessorySlotList::_Slot(Slot slot) const
{
    // Places count from one and the vector from zero, so Slot1 is element 0. at() throws if the
    // scene lists fewer places than are asked for.
    return slots.at(static_cast<size_t>(slot) - 1);
}

void CharacterAccessorySlotList::UpdateAccessory()
{
    const auto character = LocalUserData::Instance()->GetCharacterInfo(currentCharacterID);
    for (const Slot slot : kSlots) {
        // With no record of the character in the user data, all three places show as locked.
        if (!character || character->IsLockedSlot(slot))
            _Slot(slot)->SetLock();
        else
            _Slot(slot)->SetAccessoryID(character->GetEquippedAccessory(slot));
        // Comes after the lock is settled, because SetSelectMode lights only a place that is not
        // locked.
        _Slot(slot)->SetSelectMode(slotSelectMode);
    }
}

void CharacterAccessorySlotList::SetSelectSlotMode(bool on)
{
    slotSelectMode = on;
    selectionFrame->GetObject().SetActive(on);
    for (const auto& slot : slots)
        slot->SetSelectMode(on);
    // Leaving select mode hides the frame but keeps SelectedSlot as it was.
    if (!on)
        return;
    // The first open place is chosen; with every place locked nothing is, and nothing can be sent.
    SelectedSlot = Slot::None;
    // With Slot1 locked and Slot2 open, _Select fails once, then takes Slot2, and Slot3 is not
    // tried.
    for (const Slot slot : kSlots) {
        if (_Select(slot))
            break;
    }
    selectionFrame->GetObject().SetActive(SelectedSlot != Slot::None);
}

bool CharacterAccessorySlotList::_Select(Slot slot)
{
    const Ref<CharacterAccessorySlot>& chosen = _Slot(slot);
    if (chosen->IsLock())
        return false;
    // The frame is one shared object that moves under the chosen place. A locked place returns
    // before this, so the earlier choice and its frame stay.
    PluginUtil::AttachObject(Ref{&selectionFrame->GetObject()}, Ref{&chosen->GetObject()});
    SelectedSlot = slot;
    return true;
}

void CharacterAccessorySlotList::_OnClickSlot(Slot slot)
{
    // In select mode a tap never opens a popup, and a tap on a locked place changes nothing.
    if (slotSelectMode) {
        _Select(slot);
        return;
    }
    if (_Slot(slot)->IsLock()) {
        // The unlock levels of all the places sit in one row per character; GetUnlockLevel picks
        // the one for the tapped place.
        const auto unlock = MasterTable::Instance()->GetMasterAccessorySlot(currentCharacterID);
        if (!unlock)
            return Debug::LogErrorFormat("Invalid Accessory Slot Info {0}:character", currentCharacterID);
        const auto character = MasterTable::Instance()->GetMasterCharacterInfo(currentCharacterID, 1);
        SimpleInfoPopup::ShowSimpleInfo(
            Localize("Label_Acc_Slot_Unlock", character ? character->Local_Name() : "", unlock->GetUnlockLevel(slot)),
            SimpleInfoType::Warning);
        return;
    }
    const auto character = LocalUserData::Instance()->GetCharacterInfo(currentCharacterID);
    const uint32_t worn = character ? character->GetEquippedAccessory(slot) : 0;
    // Both popups get the same data. An accessory ID other than 0 leads to the information popup;
    // with 0 the character and place tell the selection popup what to fill.
    const CharacterAccessoryEquipData equip{currentCharacterID, slot, worn};
    if (worn != 0)
        PopupManager::Open<CharacterAccessoryInfoPopup>(equip);
    else
        PopupManager::Open<CharacterAccessorySelectPopup>(equip);
}

void CharacterAccessoryEquippedInfo::UpdateEquippedCharacter(uint32_t characterID)
{
    // Kept for OnShowEquippedSlot, which fills the slot list only when it is popped out.
    _characterID = characterID;
    wearer->SetActive(true);
    wearerIcon->SetImage(PortraitOf(characterID));
    if (const auto row = MasterTable::Instance()->GetMasterCharacterInfo(characterID, 1))
        wearerName->SetText(row->Local_Name());
}

void CharacterAccessoryEquippedInfo::HideEquippedCharacter()
{
    wearer->SetActive(false);
    wearerName->SetText("");
}

void CharacterAccessoryEquippedInfo::OnShowEquippedSlot()
{
    // UpdateAccessory reads the character from the list, so it has to be set first.
    slotList->SetCharacter(_characterID);
    slotList->UpdateAccessory();
    slotHolder->SetActive(true);
}

void CharacterAccessoryEquippedInfo::OnHideEquippedSlot()
{
    slotHolder->SetActive(false);
}

void CharacterAccessorySelectCell::UpdateCellData(const Any& item)
{
    _data = item.Get<CharacterAccessorySelectCellData>();
    // The card is made once and refilled whenever the cell is given other data.
    if (!_card)
        _card = PluginUtil::Instantiate(cardTemplate, cardPivot);
    _card->UpdateMyAccessoryCard(_data.accessoryID, true);
    statInfo->UpdateCharacterAccessoryStat(_data.accessoryID, true);
    if (_card->MasterAccessory)
        nameLabel->SetText(_card->MasterAccessory->GetAccessoryName());
}

void CharacterAccessorySelectCell::ProcessGridCellEvent(GridCellEvent event)
{
    if (event != GridCellEvent::Equip)
        return;
    const auto character = LocalUserData::Instance()->GetCharacterInfo(_data.selectData.characterID);
    // Read before the request goes out, while the user data still holds the old accessory;
    // _OnEquipped needs it for the announcement.
    _previous = character ? character->GetEquippedAccessory(_data.selectData.slotNumber) : 0;
    CharacterAccessoryEquipData equip = _data.selectData;
    // The selection data names the character and the place; the accessory comes from this cell.
    equip.accessoryID = _data.accessoryID;
    SendEquip(equip, {this, &CharacterAccessorySelectCell::_OnEquipped});
}

void CharacterAccessorySelectCell::_OnEquipped()
{
    PopupManager::Close<CharacterAccessorySelectPopup>();
    AnnounceAccessoryEquipped(_data.selectData.characterID, _previous, _data.accessoryID);
}

void CharacterAccessorySelectGrid::UpdateAccessoryList(const CharacterAccessoryEquipData& selectData)
{
    _selected = nullptr;
    equipButton->SetIsEnabled(false);
    // SelectCell hangs the frame under a cell, so it is moved out to the grid's parent before
    // ClearChilds, which would otherwise take it away with that cell.
    PluginUtil::AttachObject(Ref{&selectionFrame->GetObject()}, GetObject().Parent());
    selectionFrame->GetObject().SetActive(false);
    ClearChilds();

    std::vector<CharacterAccessorySelectCellData> candidates;
    for (const auto& owned : LocalUserData::Instance()->acc) {
        // Candidates belong to this character and are worn by nobody. If there are none, the grid
        // stays empty and the equip button disabled.
        if (owned->acc_character_master_id == selectData.characterID && !owned->IsEquipped())
            candidates.push_back({selectData, owned->acc_master_id});
    }
    AddCells(candidates);
}

void CharacterAccessorySelectGrid::SelectCell(const Ref<GridCellBase>& cell)
{
    _selected = cell;
    equipButton->SetIsEnabled(true);
    PluginUtil::AttachObject(Ref{&selectionFrame->GetObject()}, Ref{&cell->GetObject()});
    selectionFrame->GetObject().SetActive(true);
}

void CharacterAccessorySelectGrid::ProcessGridBaseEvent(Ref<GridCellBase> cell, GridBaseEvent event)
{
    // A tap on a cell calls ReportSelect and comes back here as a Select event.
    if (event == GridBaseEvent::Select)
        SelectCell(cell);
}

void CharacterAccessorySelectGrid::OnAccessoryEquip()
{
    // The grid sends nothing itself: the chosen cell holds the data and makes the request.
    if (_selected)
        _selected->ProcessGridCellEvent(GridCellEvent::Equip);
}

void CharacterAccessorySelectPopup::OnOpenEnter(const Any& data, const Callback<>& open)
{
    grid->UpdateAccessoryList(data.Get<CharacterAccessoryEquipData>());
    PopupBase::OnOpenEnter(data, open);
}

void CharacterAccessorySelectPopup::OnClickEquip()
{
    grid->OnAccessoryEquip();
}

void CharacterAccessoryEquipPopup::OnOpenEnter(const Any& data, const Callback<>& open)
{
    _data = data.Get<CharacterAccessoryEquipData>();
    if (!_card)
        _card = PluginUtil::Instantiate(cardTemplate, cardPivot);
    _card->UpdateMyAccessoryCard(_data.accessoryID, true);
    statInfo->UpdateCharacterAccessoryStat(_data.accessoryID, true);
    // The accessory's own row decides whose places are shown; the character passed in is used only
    // when that row is missing.
    const uint32_t character =
        _card->MasterAccessory ? _card->MasterAccessory->CharacterID_TCharacter_CharacterID : _data.characterID;
    slotList->SetCharacter(character);
    slotList->UpdateAccessory();
    slotList->SetSelectSlotMode(true);
    characterIcon->SetImage(PortraitOf(character));
    PopupBase::OnOpenEnter(data, open);
}

void CharacterAccessoryEquipPopup::OnClickEquip()
{
    // Every place of the character may be locked: then there is nowhere to put it.
    if (slotList->SelectedSlot == Slot::None)
        return SimpleInfoPopup::ShowWarning("Label_Acc_No_Open_Slot");
    // Uses the character of the slot list, which OnOpenEnter may have taken from the accessory
    // rather than from _data.
    const auto character = LocalUserData::Instance()->GetCharacterInfo(slotList->currentCharacterID);
    _previous = character ? character->GetEquippedAccessory(slotList->SelectedSlot) : 0;
    SendEquip({slotList->currentCharacterID, slotList->SelectedSlot, _data.accessoryID},
              {this, &CharacterAccessoryEquipPopup::_OnEquipped});
}

void CharacterAccessoryEquipPopup::_OnEquipped()
{
    Close();
    AnnounceAccessoryEquipped(slotList->currentCharacterID, _previous, _data.accessoryID);
}
