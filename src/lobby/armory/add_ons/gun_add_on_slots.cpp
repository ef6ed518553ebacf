/*
 * Fills the slot widgets of a gun from the local user data and runs the choice of an add-on for
 * one slot. SetEquippedAddOn reads the gun record and turns each slot widget to a lock, a card or
 * an empty place. A click on a slot then moves the marker, in slot-choice mode, or opens a popup.
 * The choice popup lists the owned add-ons, gets the clicked one back through OnSelectAddOnCell
 * and sends the equip request, whose success handler announces the change before it closes the
 * popup.
 */
#include "lobby/armory/add_ons/gun_add_on_slots.h"

#include "core/plugin_util.h"
#include "core/radio_station.h"
#include "data/master/master_table.h"
#include "data/master/rows/add_ons.h"
#include "lobby/armory/add_ons/gun_add_on_card.h"
#include "lobby/armory/add_ons/gun_add_on_stats.h"
#include "net/web/local_user_data.h"
#include "net/web/records/gun_records.h"
#include "net/web/requests/growth_requests.h"
#include "ui/popup_manager.h"
#include "ui/simple_info_popup.h"

using MasterData::WAS_GunAddOn;
using MasterData::WAS_GunInfo;
using enum GunAddOnSlotNumber;

ENGINE_REGISTER(GunAddOnSlot)
ENGINE_REGISTER(GunEquippedAddOnInfo, OnClickSlot1, OnClickSlot2, OnClickSlot3)
ENGINE_REGISTER(GunAddOnSelectCell, OnClickCell)
ENGINE_REGISTER(GunAddOnSelectPopup, OnClickEquip)

// One slot.

void GunAddOnSlot::_CreateCard()
{
    // Built once and then reused. Both SetGunAddOn and SetLock come through here, so either may be
    // the first call on a slot.
    if (!loadedAddOnCard)
        loadedAddOnCard = PluginUtil::Instantiate(addOnCardTemplate, Ref<SceneObject>{GetObject()});
}

void GunAddOnSlot::SetGunAddOn(uint32_t addOnID)
{
    // The lock has to go first: IsLock reads this object's active flag, and _UpdateUnlock at the
    // end depends on the answer.
    objectLock->SetActive(false);
    _CreateCard();
    loadedAddOnCard->GetObject().SetActive(addOnID != 0);
    // An ID of 0 stands for an empty slot, so the card is only hidden and no add-on is looked up.
    if (addOnID != 0)
        loadedAddOnCard->UpdateMyGunAddOnCard(addOnID, true);
    _UpdateUnlock();
}

void GunAddOnSlot::SetLock(uint32_t lockLevel)
{
    _CreateCard();
    loadedAddOnCard->GetObject().SetActive(false);
    objectLock->SetActive(true);
    objectSelect->SetActive(false);
    labelLockLevel->SetText(Localize("Code_Level", lockLevel));
}

void GunAddOnSlot::_UpdateUnlock()
{
    // Marks an open slot as a possible choice. A locked slot gets no mark, even in slot-choice
    // mode.
    objectSelect->SetActive(_slotSelectMode && !IsLock());
}

void GunAddOnSlot::SetSelectMode(bool slotSelectMode)
{
    // Kept so that a later SetGunAddOn, for instance after a gun update, can work out the mark
    // again.
    _slotSelectMode = slotSelectMode;
    if (slotSelectMode)
        _UpdateUnlock();
}

// The three slots of a gun.

void GunEquippedAddOnInfo::OnActivate()
{
    RadioStation::OnSpecifiedGunUpdate.Add(this, &GunEquippedAddOnInfo::SpecifiedGunUpdate);
}

void GunEquippedAddOnInfo::OnDeactivate()
{
    RadioStation::OnSpecifiedGunUpdate.Remove(this, &GunEquippedAddOnInfo::SpecifiedGunUpdate);
}

Ref<GunAddOnSlot> GunEquippedAddOnInfo::_GetAddOnSlot(GunAddOnSlotNumber slotNum) const
{
    switch (slotNum) {
    case Slot1: return slot1;
    case Slot2: return slot2;
    case Slot3: return slot3;
    default: return nullptr;
    }
}

void GunEquippedAddOnInfo::SetEquippedAddOn(uint32_t gunID)
{
    // Stored before the lookup, so that a later update signal for this gun still fills the slots
    // if its record is not there yet.
    currentGunID = gunID;
    const auto gun = LocalUserData::Instance()->GetGunInfo(gunID);
    if (!gun)
        return Debug::LogErrorFormat("GunEquippedAddOnInfo - Invalid gun : {0}", gunID);
    for (const GunAddOnSlotNumber slot : {Slot1, Slot2, Slot3})
        _UpdateSlot(slot, *gun);
}

void GunEquippedAddOnInfo::_UpdateSlot(GunAddOnSlotNumber slotNumber, const WAS_GunInfo& gun)
{
    const Ref<GunAddOnSlot> widget = _GetAddOnSlot(slotNumber);
    if (!widget)
        return Debug::LogErrorFormat("Invalid Add On Slot {0}", EnumName(slotNumber));
    const uint32_t unlockLevel = gun.GetAddOnSlotUnLockLevel(slotNumber);
    // Reaching the unlock level is enough: with an unlock level of 10, a gun at level 9 shows the
    // lock and a gun at level 10 shows what is in the slot.
    if (gun.gun_level < unlockLevel)
        widget->SetLock(unlockLevel);
    else
        widget->SetGunAddOn(gun.GetEquippedAddOnID(slotNumber));
}

void GunEquippedAddOnInfo::SpecifiedGunUpdate(uint32_t gunID)
{
    // The signal can be about another gun than the one shown here, and such a signal is ignored.
    if (gunID == currentGunID)
        SetEquippedAddOn(gunID);
}

// Call SetEquippedAddOn for the gun first: the lock state that is checked here and in the slot
// widgets is set there.
void GunEquippedAddOnInfo::SetSelectSlotMode(bool select)
{
    slotSelectMode = select;
    // The choice starts on the first slot. If that one is locked, no marker shows and selectedSlot
    // keeps its former value until an open slot is clicked.
    if (select)
        _SelectSlot(Slot1);
    else
        objectSelect->SetActive(false);
    for (const GunAddOnSlotNumber slot : {Slot1, Slot2, Slot3}) {
        if (const Ref<GunAddOnSlot> widget = _GetAddOnSlot(slot))
            widget->SetSelectMode(select);
    }
}

void GunEquippedAddOnInfo::_SelectSlot(GunAddOnSlotNumber slotNumber)
{
    const Ref<GunAddOnSlot> widget = _GetAddOnSlot(slotNumber);
    if (!widget) {
        objectSelect->SetActive(false);
        return Debug::LogErrorFormat("Invalid Add On Slot {0}", EnumName(slotNumber));
    }
    if (widget->IsLock()) {
        objectSelect->SetActive(false);
        return;
    }
    objectSelect->SetActive(true);
    // One marker serves all three slots and is moved onto the picked one.
    objectSelect->SetPosition(widget->GetObject().Position());
    selectedSlot = slotNumber;
}

// In slot-choice mode a click only moves the pick. Otherwise a mounted add-on leads to its
// information popup, an empty slot to the choice popup, and a locked slot to a warning with the
// gun level it needs.
void GunEquippedAddOnInfo::_OnSelectSlot(GunAddOnSlotNumber slotNumber)
{
    if (slotSelectMode)
        return _SelectSlot(slotNumber);
    const Ref<GunAddOnSlot> widget = _GetAddOnSlot(slotNumber);
    if (!widget)
        return Debug::LogErrorFormat("Invalid Add On Slot {0}", EnumName(slotNumber));
    const auto gun = LocalUserData::Instance()->GetGunInfo(currentGunID);
    if (!gun)
        return;
    if (!widget->IsLock()) {
        const GunAddOnEquipInfo slot{.gunInfo = gun, .slotNumber = slotNumber};
        if (gun->GetEquippedAddOnID(slotNumber) != 0)
            PopupManager::Open<GunAddOnInfoPopup>(slot);
        else
            PopupManager::Open<GunAddOnSelectPopup>(slot);
        return;
    }
    const auto slotRow = MasterTable::Instance()->GetMasterGunAddOnSlot(currentGunID);
    if (!slotRow)
        return Debug::LogErrorFormat("Invalid AddOn Slot Info {0}:gun", currentGunID);
    SimpleInfoPopup::ShowSimpleInfo(
        Localize("Label_AddOn_Slot_Unlock", gun->GetGunName(), slotRow->GetUnlockLevel(slotNumber)),
        SimpleInfoType::Warning);
}

// The choice of an add-on for a slot.

Shared<WAS_GunAddOn> GunAddOnSelectCellData::AddOn() const
{
    // Looked up by ID at each call, so the result can be null, which the users of this method have
    // to handle.
    return LocalUserData::Instance()->GetGunAddOn(AddOnID);
}

void GunAddOnSelectCell::_InitTemplates()
{
    // A cell can be given new data many times, but its card and stat block are made on the first
    // fill only.
    if (!loadedAddOnCard)
        loadedAddOnCard = PluginUtil::Instantiate(addOnCardTemplate, pivotAddOnCard);
    if (!loadedAddOnStat)
        loadedAddOnStat = PluginUtil::Instantiate(addOnStatTemplate, pivotAddOnStat);
}

void GunAddOnSelectCell::UpdateCellData(const Any& data)
{
    _InitTemplates();
    _cellData = data.Get<GunAddOnSelectCellData>();
    const auto record = _cellData.AddOn();
    if (!record)
        return;
    labelAddonName->SetText(record->GetAddOnName());
    loadedAddOnCard->UpdateMyGunAddOnCard(record, true);
    loadedAddOnStat->UpdateGunAddOnStat(_cellData.AddOnID, true);
}

void GunAddOnSelectCell::OnClickCell()
{
    if (_cellData.AddOnSelectPopup)
        _cellData.AddOnSelectPopup->OnSelectAddOnCell(Ref<GunAddOnSelectCell>{this}, _cellData.AddOn());
}

void GunAddOnSelectPopup::OnOpenEnter(const Any& data, const Callback<>& open)
{
    PopupBase::OnOpenEnter(data, open);
    const auto* slot = data.TryGet<GunAddOnEquipInfo>();
    // Data of another type leaves this empty, and OnClickEquip then sends nothing.
    _popupData = slot ? std::optional{*slot} : std::nullopt;
    _sending = false;
    objectSelect->SetActive(false);
    addOnGrid->ClearChilds();
    std::vector<GunAddOnSelectCellData> cells;
    // Mounted add-ons are listed too. They are sorted out when a cell is clicked, by leaving the
    // equip button off.
    for (const auto& addOn : LocalUserData::Instance()->gun_addon)
        cells.push_back({.AddOnID = addOn->gun_addon_master_id, .AddOnSelectPopup = Ref<GunAddOnSelectPopup>{this}});
    addOnGrid->AddCells(cells);
    buttonEquip->SetIsEnabled(false);
}

void GunAddOnSelectPopup::OnSelectAddOnCell(const Ref<GunAddOnSelectCell>& cell, const Shared<WAS_GunAddOn>& selected)
{
    _selectedAddOn = selected;
    // Stays off for a missing record and for an add-on that is already mounted, though the marker
    // still moves to the cell.
    buttonEquip->SetIsEnabled(selected && !selected->IsEquipped());
    PluginUtil::AttachObject(objectSelect, Ref<SceneObject>{cell->GetObject()});
    objectSelect->SetActive(true);
}

void GunAddOnSelectPopup::OnClickEquip()
{
    // _sending keeps a second click from sending the request again while the first is under way. A
    // failure clears it so that the player can try again, and so does the next opening.
    if (_sending || !_popupData || !_selectedAddOn)
        return;
    const auto gun = LocalUserData::Instance()->GetGunInfo(_popupData->gunInfo->gun_master_id);
    if (!gun)
        return;
    _sending = true;
    // Read before the request goes out, because afterwards the slot may already hold the new
    // add-on. The value is an add-on ID, or 0 if the slot was empty.
    _unEquipGunID = gun->GetEquippedAddOnID(_popupData->slotNumber);
    WAS_EQUIP_GUN_ADDON::Create({.gun_master_id = gun->gun_master_id,
                                 .gun_addon_slot_number = static_cast<uint32_t>(_popupData->slotNumber),
                                 .gun_addon_master_id = _selectedAddOn->gun_addon_master_id})
        .OnSuccess({this, &GunAddOnSelectPopup::_OnEquipped})
        .OnFailure({this, [this] { _sending = false; }})
        .Send();
}

void GunAddOnSelectPopup::_OnEquipped()
{
    // If the slot held add-on 301 and now gets 415, this passes 301, 415 and the gun's ID. It must
    // come before Close, as OnCloseEnd clears both the popup data and the selected add-on.
    AnnounceAddOnChange(_unEquipGunID, _selectedAddOn->gun_addon_master_id, _popupData->gunInfo->gun_master_id);
    ShowAddOnTabOfGunInfo();
    Close();
    SimpleInfoPopup::ShowInfo("Label_Add_On_Equipped");
}

void GunAddOnSelectPopup::OnCloseEnd()
{
    _popupData.reset();
    _selectedAddOn = nullptr;
    // The marker may hang under a clicked cell, so it goes back under the grid's panel before
    // ClearChilds. Otherwise it would be cleared away with that cell.
    if (const auto panel = addOnGrid->Panel())
        PluginUtil::AttachObject(objectSelect, Ref<SceneObject>{panel->GetObject()});
    objectSelect->SetActive(false);
    addOnGrid->ClearChilds();
}
