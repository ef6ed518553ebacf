/*
 * Lays out a gun's add-on slots as nested widgets, together with the popup that fills a slot.
 * GunEquippedAddOnInfo holds the gun, the mode and the pick, and drives its GunAddOnSlot widgets,
 * which know nothing of the gun. GunAddOnSelectPopup hands itself to its cells inside
 * GunAddOnSelectCellData, so that a clicked cell can report back to it.
 */
#pragma once

#include "data/master/defs/defs_gun.h"
#include "ui/grid_base.h"
#include "ui/popup_base.h"
#include "ui/widgets.h"

#include "lobby/armory/add_ons/gun_add_on_info.h"

class GunAddOnCard;
class GunAddOnSelectPopup;
class GunAddOnStatInfo;
namespace MasterData {
struct WAS_GunAddOn;
}

/// One add-on slot of a gun: the add-on in it, or the lock with the gun level that opens it.
class GunAddOnSlot : public Component {
public:
    void SetGunAddOn(uint32_t addOnID);
    void SetLock(uint32_t lockLevel);
    void SetSelectMode(bool slotSelectMode);
    // The lock object's active flag is the only record of this state, so the answer means
    // something only after SetGunAddOn or SetLock has run.
    bool IsLock() const { return objectLock->IsActiveSelf(); }

private:
    void _CreateCard();
    void _UpdateUnlock();

    Ref<GunAddOnCard> addOnCardTemplate;
    Ref<SceneObject> objectLock;
    Ref<SceneObject> objectSelect;
    Ref<Label> labelLockLevel;
    // Empty until the first SetGunAddOn or SetLock builds it from the template.
    OptionalRef<GunAddOnCard> loadedAddOnCard;
    bool _slotSelectMode = false;

    ENGINE_COMPONENT(GunAddOnSlot, Component, addOnCardTemplate, objectLock, objectSelect, labelLockLevel,
                     loadedAddOnCard)
};

/// A gun's three add-on slots, to look into or, in slot-choice mode, to pick one from.
class GunEquippedAddOnInfo : public Component {
public:
    void SetEquippedAddOn(uint32_t gunID);
    void SpecifiedGunUpdate(uint32_t gunID);
    void SetSelectSlotMode(bool select);
    // Use it only after an open slot has been picked in slot-choice mode. It starts at 0, and an
    // attempt to pick a locked slot leaves it unchanged.
    GunAddOnSlotNumber GetSelectedSlot() const { return selectedSlot; }
    void OnClickSlot1() { _OnSelectSlot(GunAddOnSlotNumber::Slot1); }
    void OnClickSlot2() { _OnSelectSlot(GunAddOnSlotNumber::Slot2); }
    void OnClickSlot3() { _OnSelectSlot(GunAddOnSlotNumber::Slot3); }

private:
    // Gives null for a number outside the three slots, so callers check the result before using
    // it.
    Ref<GunAddOnSlot> _GetAddOnSlot(GunAddOnSlotNumber slotNum) const;
    void OnCreate() override { objectSelect->SetActive(false); }
    void OnActivate() override;
    void OnDeactivate() override;
    void _UpdateSlot(GunAddOnSlotNumber slotNumber, const MasterData::WAS_GunInfo& gun);
    void _SelectSlot(GunAddOnSlotNumber slotNumber);
    void _OnSelectSlot(GunAddOnSlotNumber slotNumber);

    OptionalRef<GunAddOnSlot> slot1;
    OptionalRef<GunAddOnSlot> slot2;
    OptionalRef<GunAddOnSlot> slot3;
    Ref<SceneObject> objectSelect;
    // Stays 0 until SetEquippedAddOn. Update signals are compared with it, and slot clicks look up
    // the gun by it.
    uint32_t currentGunID = 0;
    GunAddOnSlotNumber selectedSlot = static_cast<GunAddOnSlotNumber>(0);
    // Decides whether a slot click moves the pick or opens a popup.
    bool slotSelectMode = false;

    ENGINE_COMPONENT(GunEquippedAddOnInfo, Component, slot1, slot2, slot3, objectSelect)
};

/// An owned add-on offered for a slot.
struct GunAddOnSelectCellData {
    Shared<MasterData::WAS_GunAddOn> AddOn() const;

    // Only the ID is kept, so AddOn() gives the record as it stands when asked.
    uint32_t AddOnID = 0;
    Ref<GunAddOnSelectPopup> AddOnSelectPopup;
};

class GunAddOnSelectCell : public GridCellBase {
public:
    void UpdateCellData(const Any& data) override;
    void OnClickCell();

private:
    void _InitTemplates();

    Ref<Label> labelAddonName;
    Ref<GunAddOnCard> addOnCardTemplate;
    Ref<GunAddOnStatInfo> addOnStatTemplate;
    Ref<SceneObject> pivotAddOnCard;
    Ref<SceneObject> pivotAddOnStat;
    OptionalRef<GunAddOnCard> loadedAddOnCard;
    OptionalRef<GunAddOnStatInfo> loadedAddOnStat;
    // Kept from the last UpdateCellData, since OnClickCell gets no arguments to tell which add-on
    // it is for.
    GunAddOnSelectCellData _cellData;

    ENGINE_COMPONENT(GunAddOnSelectCell, GridCellBase, labelAddonName, addOnCardTemplate, addOnStatTemplate,
                     pivotAddOnCard, pivotAddOnStat, loadedAddOnCard, loadedAddOnStat)
};

/// The player's add-ons, from which one is mounted into a slot of a gun.
class GunAddOnSelectPopup : public PopupBase {
public:
    void OnOpenEnter(const Any& data, const Callback<>& open) override;
    void OnCloseEnd() override;
    void OnSelectAddOnCell(const Ref<GunAddOnSelectCell>& cell, const Shared<MasterData::WAS_GunAddOn>& selectedAddOn);
    void OnClickEquip();

private:
    void _OnEquipped();

    Ref<GridBase> addOnGrid;
    Ref<Button> buttonEquip;
    Ref<SceneObject> objectSelect;
    // The gun and slot to mount into, held from opening until OnCloseEnd.
    std::optional<GunAddOnEquipInfo> _popupData;
    Shared<MasterData::WAS_GunAddOn> _selectedAddOn;
    // The ID of the add-on that was in the slot before the request, 0 for none.
    uint32_t _unEquipGunID = 0;
    // True from sending until a failure or the next opening. Success leaves it set, as the popup
    // then closes.
    bool _sending = false;

    ENGINE_COMPONENT(GunAddOnSelectPopup, PopupBase, addOnGrid, buttonEquip, objectSelect)
};
