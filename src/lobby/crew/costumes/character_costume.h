#pragma once

#include "data/master/defs/defs_character.h"
#include "ui/grid_base.h"
#include "ui/widgets.h"

namespace MasterData {
struct MasterShop_Costume;
struct WASObject_CharacterInfo;
} // namespace MasterData
class CharacterCostume;
class CharacterAccessorySlotList;
class CharacterStand;
class ZantoNewBuyButton;

/// The state label and talent points of one costume cell.
class CharacterCostumeState : public Component {
public:
    void UpdateCostumeState(DefsCostume::COSTUME_STATE state, const MasterData::MasterShop_Costume& costumeInfo);
    /// For a costume locked by league: says which league it waits for.
    void ShowStateSimpleInfo();

private:
    Ref<Label> stateLabel;
    Ref<SceneObject> talentPoint;
    Ref<Label> talentPointLabel;

    DefsCostume::COSTUME_STATE _state = DefsCostume::COSTUME_STATE::LockedByLeague;

    ENGINE_COMPONENT(CharacterCostumeState, Component, stateLabel, talentPoint, talentPointLabel)
};

struct CharacterCostumeCellData {
    Shared<MasterData::MasterShop_Costume> costumeInfo;
};

/// One costume on sale or owned: buy it, put it on, or try it on the stand by selecting it.
class CharacterCostumeCell : public GridCellBase {
public:
    void UpdateCellData(const Any& item) override;
    void ProcessGridCellEvent(GridCellEvent event) override;

    void UpdateCostumeState();
    void UpdateCostumeCell();
    bool IsEquippedCostume() const;
    uint32_t CostumeID() const;
    void OnSelectCell();
    void SendBuyCostume();
    void BuyCostume();
    void SendEquipCostume();
    void OnClickState();

private:
    void OnCreated() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void _Preview();
    void _OnChanged();
    void _ReleaseGuard() { _buyClicked = false; }

    Ref<Picture> icon;
    Ref<Label> nameLabel;
    Ref<ZantoNewBuyButton> buyButton;
    Ref<Button> equipButton;
    Ref<SceneObject> equippedMark;
    Ref<SceneObject> selectionFrame;
    Ref<SceneObject> lockMark;
    Ref<SceneObject> newMark;
    Ref<CharacterCostumeState> costumeState;

    CharacterCostumeCellData _data;
    bool _hidden = false;
    bool _buyClicked = false;
    DefsCostume::COSTUME_STATE currentCostumeState = DefsCostume::COSTUME_STATE::LockedByLeague;

    ENGINE_COMPONENT(CharacterCostumeCell, GridCellBase, icon, nameLabel, buyButton, equipButton, equippedMark,
                     selectionFrame, lockMark, newMark, costumeState)
};

/// The costumes of one character and one kind, head or body.
class CharacterCostumeGrid : public GridBase {
public:
    void UpdateCostumeList(uint32_t characterID) { currentCharacterID = characterID; }
    void UpdateCells();
    void UpdateNewCostume();
    void SelectCostumeHead();
    void SelectCostumeBody();
    /// Redraws every cell.
    void UpdateInfo();
    /// Selects the cell of that costume, when the page has one.
    void SelectCostumeCell(uint32_t costumeID);
    void ProcessGridBaseEvent(Ref<GridCellBase> cell, GridBaseEvent event) override;

    Ref<CharacterCostume> costume;
    uint32_t currentCharacterID = 0;
    DefsCostume::COSTUME_AVATA_TYPE currentCostumeType = DefsCostume::COSTUME_AVATA_TYPE::Head;

private:
    void OnActivated() override;

    Ref<SceneObject> headNewMark;
    Ref<SceneObject> bodyNewMark;

    ENGINE_COMPONENT(CharacterCostumeGrid, GridBase, costume, headNewMark, bodyNewMark)
};

/// The costume tab: the list of a character's costumes, and their preview on the character stand.
class CharacterCostume : public Component {
public:
    static constexpr char kNewCostumeFile[] = "NewCostume";

    /// What the stand shows of a character: the costumes worn, or those tried on.
    struct Look {
        uint32_t characterID = 0;
        uint32_t head = 0;
        uint32_t body = 0;
    };

    void SetCharacter(const Shared<MasterData::WASObject_CharacterInfo>& characterInfo);
    /// A character not owned, in its default look.
    void SetCharacter(uint32_t characterID);
    void UpdateCharacter(const Shared<MasterData::WASObject_CharacterInfo>& characterInfo);
    void UpdateCostumeList();
    /// Sends the purchase of the costume on sale in `row`, whatever has become of its cell since it was asked for.
    void BuyCostume(const Shared<MasterData::MasterShop_Costume>& row);
    /// Tries a costume on the stand; nothing is sent.
    void SelectCostume(uint32_t costumeID, DefsCostume::COSTUME_AVATA_TYPE costumeType);
    bool IsNewCustume(uint32_t costumeID) const;
    /// The page tabs, which sit above the grid.
    void OnClickHead() { grid->SelectCostumeHead(); }
    void OnClickBody() { grid->SelectCostumeBody(); }
    void RemoveNewCostume(uint32_t costumeID);
    /// What the stand has on its head: the costume worn, or the one tried on.
    uint32_t ShownHead() const { return _previewHead; }
    Look Shown() const { return {characterID, _previewHead, _previewBody}; }
    /// Puts a look tried on back on the stand, with its card chosen, while the tab still shows that character.
    void TryOnAgain(const Look& look);

    OptionalRef<CharacterStand> stand;
    uint32_t characterID = 0;

private:
    void OnActivate() override;
    void OnDeactivate() override;
    void _SaveNewCostumes();
    void _Dress();
    static void _OnBought(const MasterData::MasterShop_Costume& row);

    Ref<CharacterCostumeGrid> grid;

    uint32_t _previewHead = 0;
    uint32_t _previewBody = 0;
    std::vector<uint32_t> _newCostumes;

    ENGINE_COMPONENT(CharacterCostume, Component, grid)
};

/// The panel of the character screen with two tabs: the costumes, and the accessory slots.
class CharacterCostumeAndAccessoryUI : public Component {
public:
    void SetCharacterID(uint32_t characterID, bool isMine);
    void SetStand(const OptionalRef<CharacterStand>& stand);
    void OnClickCostume();
    void OnClickAccessory();
    CharacterCostume::Look ShownLook() const;
    void TryOnAgain(const CharacterCostume::Look& look);

    uint32_t currentCharacterID = 0;

private:
    void HideCostumeOrAccessory();
    static constexpr int kCostumeTab = 0;
    static constexpr int kAccessoryTab = 1;

    /// Shows which of the two lists is open, when the tabs are a tab bar.
    void _MarkTab(int index) const;

    Ref<CharacterCostume> costume;
    Ref<SceneObject> tabs;
    /// Says that a character must be bought before it can be dressed.
    OptionalRef<SceneObject> notOwnedHint;
    Ref<CharacterAccessorySlotList> slotList;

    ENGINE_COMPONENT(CharacterCostumeAndAccessoryUI, Component, costume, tabs, notOwnedHint, slotList)
};
