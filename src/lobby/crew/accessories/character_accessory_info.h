#pragma once

#include "lobby/crew/accessories/character_accessory_card.h"
#include "ui/grid_base.h"
#include "ui/popup_base.h"

class CharacterAccessoryEquippedInfo;
class CharacterAccessoryList;
class ZantoNewBuyButton;

struct CharacterAccessoryStatInfoCellData {
    uint32_t accessoryID = 0;
    CharacterAccessorySkillNumber skillNumber = CharacterAccessorySkillNumber::Skill1;
    bool IsMyCard = false;
};

/// One effect line of an accessory, locked until the accessory is owned and has reached its level.
class CharacterAccessoryStatInfoCell : public GridCellBase {
public:
    void UpdateCellData(const Any& item) override;
    void OnShowToolTip();
    void OnHideToolTip();

private:
    Ref<Label> nameLabel;
    Ref<SceneObject> lockMark;
    Ref<Label> unlockLevelLabel;
    Color lockColor{0.55f, 0.57f, 0.65f, 1};
    Color unlockColor{1, 1, 1, 1};

    CharacterAccessoryStatInfoCellData _data;
    Shared<MasterData::MasterAcc> _row;

    ENGINE_COMPONENT(CharacterAccessoryStatInfoCell, GridCellBase, nameLabel, lockMark, unlockLevelLabel, lockColor,
                     unlockColor)
};

/// The three effect lines of one accessory.
class CharacterAccessoryStatInfo : public GridBase {
public:
    void UpdateCharacterAccessoryStat(uint32_t accID, bool isMyCard);

    ENGINE_COMPONENT(CharacterAccessoryStatInfo, GridBase)
};

/// One side of a level-up: the effect lines at one level.
class CharacterAccessoryStatDiffInfo : public Component {
public:
    void UpdateCharacterAccessory(uint32_t accID, uint32_t accLevel);

private:
    Ref<Label> levelLabel;
    std::vector<Ref<Label>> effectLines;

    ENGINE_COMPONENT(CharacterAccessoryStatDiffInfo, Component, levelLabel, effectLines)
};

/// What a level-up changed: the effect lines before and after.
class CharacterAccessoryStatDiff : public Component {
public:
    void UpdateCharacterAccessory(uint32_t accID);

private:
    Ref<CharacterAccessoryStatDiffInfo> before;
    Ref<CharacterAccessoryStatDiffInfo> after;

    ENGINE_COMPONENT(CharacterAccessoryStatDiff, Component, before, after)
};

/// The panel of one accessory: its card and effects, whose it is, who wears it, and its equip and level-up.
class CharacterAccessoryInfo : public Component {
public:
    void UpdateAccessory(uint32_t accID);
    void UpdateAccessory(const CharacterAccessoryEquipData& equipData) { UpdateAccessory(equipData.accessoryID); }
    void OnAccessoryEquip();
    void OnAccessoryLevelUp();

private:
    void SendLevelUp();
    void OnCreate() override;
    void OnDestroy() override;
    void _OnAccessoryUpdate(uint32_t accID);
    void _Draw();
    void _OnUnequipped();
    void _OnLevelledUp();

    Ref<CharacterAccessoryCard> cardTemplate;
    Ref<SceneObject> cardPivot;
    Ref<CharacterAccessoryStatInfo> statInfo;
    Ref<Label> nameLabel;
    Ref<Label> privateLabel;
    Ref<Label> rarityLabel;
    Ref<CharacterAccessoryEquippedInfo> equippedInfo;
    Ref<SceneObject> buttons;
    Ref<Button> equipButton;
    Ref<Label> equipLabel;
    Ref<ZantoNewBuyButton> levelUpButton;

    Ref<CharacterAccessoryCard> _card;
    uint32_t _accID = 0;

    ENGINE_COMPONENT(CharacterAccessoryInfo, Component, cardTemplate, cardPivot, statInfo, nameLabel, privateLabel,
                     rarityLabel, equippedInfo, buttons, equipButton, equipLabel, levelUpButton)
};

struct CharacterAccessoryCategoryButtonCellData {
    uint32_t CharacterID = 0;
};

/// A character's button above the accessory list.
class CharacterAccessoryCategoryButtonCell : public GridCellBase {
public:
    void UpdateCellData(const Any& item) override;
    uint32_t CharacterCategory() const { return _characterID; }
    void ButtonEnable(bool enable) { button->SetIsEnabled(enable); }
    void OnClickCellButton();

private:
    Ref<Button> button;
    Ref<Label> nameLabel;
    uint32_t _characterID = 0;

    ENGINE_COMPONENT(CharacterAccessoryCategoryButtonCell, GridCellBase, button, nameLabel)
};

/// One button per character on sale; the chosen one fills the accessory list.
class CharacterAccessoryCategoryButtonGrid : public GridBase {
public:
    void OnClickAccessoryCategoryButton(const Ref<CharacterAccessoryCategoryButtonCell>& cell);
    void OnSelectDefaultAccessoryButton();

private:
    void OnCreated() override;
    void OnActivated() override;

    Ref<CharacterAccessoryList> accessoryList;
    std::vector<Ref<CharacterAccessoryCategoryButtonCell>> _cells;

    ENGINE_COMPONENT(CharacterAccessoryCategoryButtonGrid, GridBase, accessoryList)
};

/// One accessory of the list; choosing it fills the information panel.
class CharacterAccessoryListCell : public GridCellBase {
public:
    void UpdateCellData(const Any& item) override;
    void ProcessGridCellEvent(GridCellEvent event) override;
    void OnClickCell();
    void UpdateCellUI();

    uint32_t accessoryID = 0;

private:
    Ref<CharacterAccessoryCard> cardTemplate;
    Ref<CharacterAccessoryInfo> infoPanel;
    Ref<CharacterAccessoryCard> _card;

    ENGINE_COMPONENT(CharacterAccessoryListCell, GridCellBase, cardTemplate, infoPanel)
};

/// The accessories of one character, owned first; optionally only those owned.
class CharacterAccessoryList : public GridBase {
public:
    void UpdateList(uint32_t characterCategory);
    void OnClickMyAcc();
    void SelectFirstCell();
    void ProcessGridBaseEvent(Ref<GridCellBase> cell, GridBaseEvent event) override;

    bool onlyMyAcc = false;

private:
    void ClearCells();
    Ref<SceneObject> selectionFrame;
    Ref<SceneObject> onlyMineMark;
    /// The panel of the chosen accessory, and what stands in the list's place when it is empty.
    OptionalRef<SceneObject> objectInfo;
    OptionalRef<SceneObject> objectEmpty;
    uint32_t _characterID = 0;

    ENGINE_COMPONENT(CharacterAccessoryList, GridBase, selectionFrame, onlyMineMark, onlyMyAcc, objectInfo, objectEmpty)
};

/// The only-mine switch above an accessory list, which lives outside its grid.
class AccessoryOnlyMine : public Component {
public:
    void OnClickOnlyMine();

private:
    Ref<CharacterAccessoryList> list;

    ENGINE_COMPONENT(AccessoryOnlyMine, Component, list)
};

/// Whether the first accessory goes before the second in the list.
bool AccessoryListOrder(uint32_t first, uint32_t second);

class CharacterAccessoryInfoPopup : public PopupBase {
private:
    void OnOpenEnter(const Any& data, const Callback<>& open) override;

    Ref<CharacterAccessoryInfo> info;

    ENGINE_COMPONENT(CharacterAccessoryInfoPopup, PopupBase, info)
};

class CharacterAccessoryLevelUpPopup : public PopupBase {
private:
    void OnOpenEnter(const Any& data, const Callback<>& open) override;

    Ref<CharacterAccessoryCard> cardTemplate;
    Ref<SceneObject> cardPivot;
    Ref<Label> nameLabel;
    Ref<CharacterAccessoryStatDiff> statDiff;
    Ref<CharacterAccessoryCard> _card;

    ENGINE_COMPONENT(CharacterAccessoryLevelUpPopup, PopupBase, cardTemplate, cardPivot, nameLabel, statDiff)
};

/// The accessories on a screen of their own: the character buttons, the list and the panel.
class CharacterAccessoryPopup : public PopupBase {
private:
    void OnOpenEnter(const Any& data, const Callback<>& open) override;
    void _OnBack();

    ENGINE_COMPONENT(CharacterAccessoryPopup, PopupBase)
};
