#pragma once

#include "lobby/crew/accessories/character_accessory_card.h"
#include "ui/grid_base.h"
#include "ui/popup_base.h"

class CharacterAccessoryStatInfo;

/// One of a character's three accessory places: locked, empty, or holding a card.
class CharacterAccessorySlot : public Component {
public:
    bool IsLock() const { return lockMark->IsActiveSelf(); }
    void SetAccessoryID(uint32_t accID);
    void SetLock();
    void SetSelectMode(bool selectMode);

private:
    Ref<CharacterAccessoryCard> cardTemplate;
    Ref<SceneObject> cardPivot;
    Ref<SceneObject> lockMark;
    Ref<SceneObject> highlight;
    Ref<CharacterAccessoryCard> _card;
    bool _selectMode = false;

    ENGINE_COMPONENT(CharacterAccessorySlot, Component, cardTemplate, cardPivot, lockMark, highlight)
};

/// A character's three accessory places. Outside select mode a tap opens what the place holds, or the choice of
/// what to put there; in select mode a tap picks the place.
class CharacterAccessorySlotList : public Component {
public:
    void SetCharacter(uint32_t characterID) { currentCharacterID = characterID; }
    void UpdateAccessory();
    void SetSelectSlotMode(bool on);
    void OnClickSlot1() { _OnClickSlot(CharacterAccessorySlotNumber::Slot1); }
    void OnClickSlot2() { _OnClickSlot(CharacterAccessorySlotNumber::Slot2); }
    void OnClickSlot3() { _OnClickSlot(CharacterAccessorySlotNumber::Slot3); }

    uint32_t currentCharacterID = 0;
    bool slotSelectMode = false;
    CharacterAccessorySlotNumber SelectedSlot = CharacterAccessorySlotNumber::None;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void _OnCharacterUpdate(uint32_t characterID);
    void _OnClickSlot(CharacterAccessorySlotNumber slot);
    /// Picks a place that is open; false for a locked one.
    bool _Select(CharacterAccessorySlotNumber slot);
    const Ref<CharacterAccessorySlot>& _Slot(CharacterAccessorySlotNumber slot) const;

    std::vector<Ref<CharacterAccessorySlot>> slots;
    Ref<Widget> selectionFrame;

    ENGINE_COMPONENT(CharacterAccessorySlotList, Component, slots, selectionFrame)
};

/// Who wears the accessory on show, with that character's places to pop out.
class CharacterAccessoryEquippedInfo : public Component {
public:
    void UpdateEquippedCharacter(uint32_t characterID);
    void HideEquippedCharacter();
    void OnShowEquippedSlot();
    void OnHideEquippedSlot();

private:
    void OnCreate() override { slotHolder->SetActive(false); }

    Ref<Sprite> wearerIcon;
    Ref<Label> wearerName;
    Ref<SceneObject> wearer;
    Ref<SceneObject> slotHolder;
    Ref<CharacterAccessorySlotList> slotList;
    uint32_t _characterID = 0;

    ENGINE_COMPONENT(CharacterAccessoryEquippedInfo, Component, wearerIcon, wearerName, wearer, slotHolder, slotList)
};

struct CharacterAccessorySelectCellData {
    CharacterAccessoryEquipData selectData;
    uint32_t accessoryID = 0;
};

/// A candidate for an empty place.
class CharacterAccessorySelectCell : public GridCellBase {
public:
    void UpdateCellData(const Any& item) override;
    void ProcessGridCellEvent(GridCellEvent event) override;
    void OnCellClick() { ReportSelect(); }

private:
    void _OnEquipped();

    Ref<CharacterAccessoryCard> cardTemplate;
    Ref<SceneObject> cardPivot;
    Ref<CharacterAccessoryStatInfo> statInfo;
    Ref<Label> nameLabel;

    Ref<CharacterAccessoryCard> _card;
    CharacterAccessorySelectCellData _data;
    uint32_t _previous = 0;

    ENGINE_COMPONENT(CharacterAccessorySelectCell, GridCellBase, cardTemplate, cardPivot, statInfo, nameLabel)
};

/// The accessories of a character that nobody wears, to fill one empty place.
class CharacterAccessorySelectGrid : public GridBase {
public:
    void UpdateAccessoryList(const CharacterAccessoryEquipData& selectData);
    void SelectCell(const Ref<GridCellBase>& cell);
    void OnAccessoryEquip();
    void ProcessGridBaseEvent(Ref<GridCellBase> cell, GridBaseEvent event) override;

private:
    Ref<Button> equipButton;
    Ref<Widget> selectionFrame;
    Ref<GridCellBase> _selected;

    ENGINE_COMPONENT(CharacterAccessorySelectGrid, GridBase, equipButton, selectionFrame)
};

class CharacterAccessorySelectPopup : public PopupBase {
public:
    void OnClickEquip();

private:
    void OnOpenEnter(const Any& data, const Callback<>& open) override;

    Ref<CharacterAccessorySelectGrid> grid;

    ENGINE_COMPONENT(CharacterAccessorySelectPopup, PopupBase, grid)
};

/// Puts a chosen accessory into one of its character's places.
class CharacterAccessoryEquipPopup : public PopupBase {
public:
    void OnClickEquip();

private:
    void OnOpenEnter(const Any& data, const Callback<>& open) override;
    void _OnEquipped();

    Ref<CharacterAccessoryCard> cardTemplate;
    Ref<SceneObject> cardPivot;
    Ref<CharacterAccessoryStatInfo> statInfo;
    Ref<CharacterAccessorySlotList> slotList;
    Ref<Sprite> characterIcon;

    Ref<CharacterAccessoryCard> _card;
    CharacterAccessoryEquipData _data;
    uint32_t _previous = 0;

    ENGINE_COMPONENT(CharacterAccessoryEquipPopup, PopupBase, cardTemplate, cardPivot, statInfo, slotList,
                     characterIcon)
};

/// After an equip: everyone who shows either accessory or the character redraws.
void AnnounceAccessoryEquipped(uint32_t characterID, uint32_t previous, uint32_t equipped);
