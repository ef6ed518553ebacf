/*
 * Runs the accessory screen: character buttons, the sorted list, the detail panel, and the popups
 * for information and level-up. Choosing a character rebuilds the list, which clicks its first
 * cell, and the selected cell then fills the detail panel. Unequipping and levelling up send a
 * request under the loading indicator, and their callbacks broadcast the accessory update that
 * makes cards and panels read the record again. The panel takes its data from its card, so the
 * card has to be updated before anything else is drawn.
 */
#include "lobby/crew/accessories/character_accessory_info.h"

#include "core/ceo.h"
#include "core/debug.h"
#include "core/money_bar_popup_data.h"
#include "core/plugin_util.h"
#include "core/radio_station.h"
#include "core/zq_scene_manager.h"
#include "data/master/master_table.h"
#include "data/master/master_table_classified.h"
#include "data/master/rows/accessories.h"
#include "data/master/rows/characters.h"
#include "data/master/rows/shop.h"
#include "lobby/crew/accessories/character_accessory_slots.h"
#include "net/web/local_user_data.h"
#include "net/web/records/character_records.h"
#include "ui/buy_button.h"
#include "ui/info_popup.h"
#include "ui/popup_manager.h"
#include "ui/simple_info_popup.h"
#include "ui/tooltip.h"

ENGINE_REGISTER(CharacterAccessoryStatInfoCell, OnShowToolTip, OnHideToolTip)
ENGINE_REGISTER(CharacterAccessoryStatInfo)
ENGINE_REGISTER(CharacterAccessoryStatDiffInfo)
ENGINE_REGISTER(CharacterAccessoryStatDiff)
ENGINE_REGISTER(CharacterAccessoryInfo, OnAccessoryEquip)
ENGINE_REGISTER(CharacterAccessoryCategoryButtonCell, OnClickCellButton)
ENGINE_REGISTER(CharacterAccessoryCategoryButtonGrid)
ENGINE_REGISTER(CharacterAccessoryListCell, OnClickCell)
ENGINE_REGISTER(CharacterAccessoryList, OnClickMyAcc)
ENGINE_REGISTER(AccessoryOnlyMine, OnClickOnlyMine)
ENGINE_REGISTER(CharacterAccessoryInfoPopup)
ENGINE_REGISTER(CharacterAccessoryLevelUpPopup)
ENGINE_REGISTER(CharacterAccessoryPopup)

using MasterData::MasterAcc;
using Skill = CharacterAccessorySkillNumber;

namespace {

// The position in this array is also the line index in CharacterAccessoryStatDiffInfo, so
// reordering it moves the effect texts.
constexpr std::array kSkills{Skill::Skill1, Skill::Skill2, Skill::Skill3};

Color RarityColor(uint32_t rarity)
{
    switch (rarity) {
    case 2: return Color::FromBytes(0x4c, 0x9c, 0xf0);
    case 3: return Color::FromBytes(0xb0, 0x6c, 0xf0);
    default: return Color::FromBytes(0xc8, 0xcc, 0xd8);
    }
}

// Follows the same choice of row as the card, so the skill lines and the card describe the same
// level.
Shared<MasterAcc> ShownRow(uint32_t accID)
{
    const auto owned = LocalUserData::Instance()->GetCharacterAccessory(accID);
    return owned ? owned->MasterData() : MasterTable::Instance()->GetMasterAccessory(accID, 1);
}

} // namespace

void CharacterAccessoryStatInfoCell::UpdateCellData(const Any& item)
{
    _data = item.Get<CharacterAccessoryStatInfoCellData>();
    _row = ShownRow(_data.accessoryID);
    const auto skill = _row ? _row->GetSkillIndex(_data.skillNumber) : std::nullopt;
    // An accessory may have fewer skills than there are lines; the cell of a missing skill hides
    // itself, and a cell that is filled again becomes visible again.
    GetObject().SetActive(skill.has_value());
    if (!skill)
        return;
    nameLabel->SetText(_row->GetEffectName(_data.skillNumber));
    // Ownership is tested as well as the level. An accessory not owned is shown with its level 1
    // row, so a skill with unlock level 1 would otherwise look unlocked. For an owned one at level
    // 4, a skill with unlock level 5 stays locked.
    const bool unlocked = _data.IsMyCard && _row->Level >= skill->unlockLevel;
    nameLabel->SetColor(unlocked ? unlockColor : lockColor);
    lockMark->SetActive(!unlocked);
    unlockLevelLabel->GetObject().SetActive(!unlocked);
    unlockLevelLabel->SetText(Localize("Code_Level", skill->unlockLevel));
}

void CharacterAccessoryStatInfoCell::OnShowToolTip()
{
    // Without a master row there is no description to show, so the press does nothing.
    if (_row)
        TooltipPopup::Show(_row->GetEffectDesc(_data.skillNumber), GetObject());
}

void CharacterAccessoryStatInfoCell::OnHideToolTip()
{
    TooltipPopup::Hide();
}

void CharacterAccessoryStatInfo::UpdateCharacterAccessoryStat(uint32_t accID, bool isMyCard)
{
    std::vector<CharacterAccessoryStatInfoCellData> lines;
    // One line goes in for each skill, whether the accessory has it or not, as the cell itself
    // finds that out.
    for (const Skill skill : kSkills)
        lines.push_back({accID, skill, isMyCard});
    ClearChilds();
    AddCells(lines);
}

void CharacterAccessoryStatDiffInfo::UpdateCharacterAccessory(uint32_t accID, uint32_t accLevel)
{
    levelLabel->SetText(Localize("Code_Level_No_Dot", accLevel));
    const auto row = MasterTable::Instance()->GetMasterAccessory(accID, accLevel);
    // A missing row is logged but does not end the method: the loop still runs and hides the
    // effect lines, so no effects of an earlier accessory remain.
    if (!row)
        Debug::LogErrorFormat("CharacterAccessoryStatDiffInfo - Invalid Acc {0}:ID, {1}:Level", accID, accLevel);
    for (size_t i = 0; i < effectLines.size() && i < kSkills.size(); ++i) {
        const bool shown = row && !row->IsEmptyStat(kSkills[i]);
        effectLines[i]->GetObject().SetActive(shown);
        if (shown)
            effectLines[i]->SetText(row->GetEffectDesc(kSkills[i]));
    }
}

// Compares the level before with the present one, so the record must already have been raised.
// With acc_level 5, the left side shows level 4 and the right side level 5.
void CharacterAccessoryStatDiff::UpdateCharacterAccessory(uint32_t accID)
{
    const auto owned = LocalUserData::Instance()->GetCharacterAccessory(accID);
    if (!owned)
        return Debug::LogErrorFormat("Invalid Accessory ID - {0}", accID);
    before->UpdateCharacterAccessory(accID, owned->acc_level - 1);
    after->UpdateCharacterAccessory(accID, owned->acc_level);
}

void CharacterAccessoryInfo::OnCreate()
{
    RadioStation::OnAccessoryUpdate.Add(this, &CharacterAccessoryInfo::_OnAccessoryUpdate);
}

void CharacterAccessoryInfo::OnDestroy()
{
    RadioStation::OnAccessoryUpdate.Remove(this, &CharacterAccessoryInfo::_OnAccessoryUpdate);
}

void CharacterAccessoryInfo::_OnAccessoryUpdate(uint32_t accID)
{
    // Until UpdateAccessory has run once there is no card, and updates are ignored.
    if (_card && accID == _accID)
        UpdateAccessory(accID);
}

void CharacterAccessoryInfo::UpdateAccessory(uint32_t accID)
{
    _accID = accID;
    // The card is created on first use and kept; later calls only refill it.
    if (!_card)
        _card = PluginUtil::Instantiate(cardTemplate, cardPivot);
    // Hidden up front because _Draw returns early for a missing row or an accessory that is not
    // owned, and shows it again only after those checks.
    equippedInfo->GetObject().SetActive(false);
    levelUpButton->callBack = {this, &CharacterAccessoryInfo::OnAccessoryLevelUp};
    // Must come before the next two calls: it sets IsMyCard for the skill lines and
    // MasterAccessory for _Draw.
    _card->UpdateMyAccessoryCard(accID, false);
    statInfo->UpdateCharacterAccessoryStat(accID, _card->IsMyCard);
    _Draw();
}

// Texts come from the master row and are drawn for any accessory with one. The buttons and the
// wearer depend on the user's record and are drawn only for an owned accessory.
void CharacterAccessoryInfo::_Draw()
{
    const auto& row = _card->MasterAccessory;
    if (!row)
        return;
    nameLabel->SetText(row->GetAccessoryName());
    privateLabel->SetText(row->GetPrivateCharacterName());
    if (const auto rarity = row->MasterRarity())
        rarityLabel->SetText(rarity->GetRarityName());
    rarityLabel->SetColor(RarityColor(row->Rarity_TAccRarity_ID));

    const auto owned = _card->GetCurrentAccessory();
    buttons->SetActive(static_cast<bool>(owned));
    if (!owned)
        return;
    equippedInfo->GetObject().SetActive(true);
    if (owned->IsEquipped()) {
        equipLabel->SetText(Localize("Label_UnEquip"));
        equippedInfo->UpdateEquippedCharacter(owned->acc_character_master_id);
    } else {
        equipLabel->SetText(Localize("Label_Equip"));
        equippedInfo->HideEquippedCharacter();
    }
    levelUpButton->GetObject().SetActive(!owned->IsMaxLevel());
    // This row is the one for the level now held, so the price changes as the accessory goes up.
    // At the top level the button is hidden, and it is disabled while the record says that no
    // upgrade is possible.
    levelUpButton->SetGold(row->LevelUpGold());
    levelUpButton->SetIsEnabled(owned->IsUpgradeable());
    // The equip button shows only if the user has bought the character to whom this accessory
    // belongs.
    equipButton->GetObject().SetActive(
        LocalUserData::Instance()->IsPurchasedCharacter(row->CharacterID_TCharacter_CharacterID));
}

// The one button does both jobs. An accessory not worn opens the equip popup with slot None,
// leaving the slot open; a worn one is taken off directly.
void CharacterAccessoryInfo::OnAccessoryEquip()
{
    const auto owned = _card ? _card->GetCurrentAccessory() : nullptr;
    if (!owned)
        return;
    if (!owned->IsEquipped()) {
        PopupManager::Open<CharacterAccessoryEquipPopup>(CharacterAccessoryEquipData{
            owned->acc_character_master_id, CharacterAccessorySlotNumber::None, owned->acc_master_id});
        return;
    }
    // The profile should name a wearer for every accessory that is worn; without one there is nothing to send,
    // and the busy indicator must not be left up.
    if (!LocalUserData::Instance()->GetAccessoryEquippedCharacter(owned->acc_master_id))
        return Debug::LogErrorFormat("Accessory {0} is worn by nobody", owned->acc_master_id);
    // Raised before the request and lowered in _OnUnequipped, so a return added between the two
    // would leave the indicator on the screen.
    CEO::Instance()->ShowLoadingIndicator(true);
    owned->UnEquipAccessory({this, &CharacterAccessoryInfo::_OnUnequipped});
}

// The broadcast comes first, so this panel and the cards read the changed record before the popup
// closes. The character's own update follows, for whoever shows that character.
void CharacterAccessoryInfo::_OnUnequipped()
{
    RadioStation::AccessoryUpdate(_accID);
    if (_card && _card->MasterAccessory)
        RadioStation::SpecifiedCharacterUpdate(_card->MasterAccessory->CharacterID_TCharacter_CharacterID);
    CEO::Instance()->ShowLoadingIndicator(false);
    PopupManager::Close<CharacterAccessoryInfoPopup>();
    SimpleInfoPopup::ShowInfo("Label_Accessory_UnEquip");
}

void CharacterAccessoryInfo::OnAccessoryLevelUp()
{
    if (!_card || !_card->MasterAccessory)
        return;
    // Nothing is sent yet. The popup shows the price and currency that the button holds, and
    // SendLevelUp is its callback.
    InfoPopup::ShowLevelUp(_card->MasterAccessory->GetAccessoryName(), levelUpButton->CurrencyType(),
                           levelUpButton->Price(), {this, &CharacterAccessoryInfo::SendLevelUp});
}

void CharacterAccessoryInfo::SendLevelUp()
{
    // Checked again because the record may have changed while the confirmation was open; an
    // accessory already at its top level sends nothing.
    const auto owned = _card ? _card->GetCurrentAccessory() : nullptr;
    if (!owned || owned->IsMaxLevel())
        return;
    CEO::Instance()->ShowLoadingIndicator(true);
    owned->LevelUpAccessory({this, &CharacterAccessoryInfo::_OnLevelledUp});
}

void CharacterAccessoryInfo::_OnLevelledUp()
{
    RadioStation::AccessoryUpdate(_accID);
    CEO::Instance()->ShowLoadingIndicator(false);
    // Opened after the reply, since the popup works out the old level by taking one from the level
    // now in the record.
    PopupManager::Open<CharacterAccessoryLevelUpPopup>(_accID);
}

void CharacterAccessoryCategoryButtonCell::UpdateCellData(const Any& item)
{
    _characterID = item.Get<CharacterAccessoryCategoryButtonCellData>().CharacterID;
    if (const auto row = MasterTable::Instance()->GetMasterCharacterInfo(_characterID, 1))
        nameLabel->SetText(row->Local_Name());
    // A freshly filled button starts as not chosen; the grid disables the one that is picked.
    ButtonEnable(true);
}

void CharacterAccessoryCategoryButtonCell::OnClickCellButton()
{
    if (const auto owner = grid.As<CharacterAccessoryCategoryButtonGrid>())
        owner->OnClickAccessoryCategoryButton(Ref{this});
}

void CharacterAccessoryCategoryButtonGrid::OnCreated()
{
    GridBase::OnCreated();
    std::vector<CharacterAccessoryCategoryButtonCellData> characters;
    for (const auto& row : MasterTable::Instance()->master_shop_character)
        characters.push_back({row->CharacterID_TCharacter_CharacterID});
    AddCells(characters);
    // The cells are collected only after they have been added, as the later selection works on
    // this stored list.
    _cells = Cells<CharacterAccessoryCategoryButtonCell>();
}

// Each activation goes back to the first character, whichever was chosen before.
void CharacterAccessoryCategoryButtonGrid::OnActivated()
{
    GridBase::OnActivated();
    OnSelectDefaultAccessoryButton();
}

void CharacterAccessoryCategoryButtonGrid::OnSelectDefaultAccessoryButton()
{
    if (!_cells.empty())
        OnClickAccessoryCategoryButton(_cells.front());
}

void CharacterAccessoryCategoryButtonGrid::OnClickAccessoryCategoryButton(
    const Ref<CharacterAccessoryCategoryButtonCell>& cell)
{
    // The buttons work as a radio group: the chosen one is disabled, so it cannot be pressed
    // again, and the others are enabled.
    for (const auto& each : _cells)
        each->ButtonEnable(each != cell);
    accessoryList->UpdateList(cell->CharacterCategory());
}

// Owned accessories come before the others: owned 7 sorts ahead of 3 that is not owned. Two of the
// same kind are compared by their records or by their level 1 rows, with the plain id as a
// fallback. Equal entries have to give false, as std::ranges::sort requires, and the test for less
// than 0 does that.
bool AccessoryListOrder(uint32_t first, uint32_t second)
{
    const auto& userData = *LocalUserData::Instance();
    const auto a = userData.GetCharacterAccessory(first);
    const auto b = userData.GetCharacterAccessory(second);
    if (bool(a) != bool(b))
        return bool(a);
    if (a)
        return a->CompareAccessory(*b) < 0;
    const auto rowA = MasterTable::Instance()->GetMasterAccessory(first, 1);
    const auto rowB = MasterTable::Instance()->GetMasterAccessory(second, 1);
    return rowA && rowB ? rowA->CompareAccessory(*rowB) < 0 : first < second;
}

void CharacterAccessoryList::UpdateList(uint32_t characterCategory)
{
    // Kept so that the owned-only switch can rebuild the list for the same character.
    _characterID = characterCategory;
    std::vector<uint32_t> ids;
    if (onlyMyAcc) {
        for (const auto& owned : LocalUserData::Instance()->acc) {
            const auto row = owned->MasterData();
            if (row && row->CharacterID_TCharacter_CharacterID == characterCategory)
                ids.push_back(owned->acc_master_id);
        }
    } else {
        // Takes the id from each key and ignores the rows behind it, so the levels of an accessory
        // do not add entries of their own.
        for (const auto& [key, rows] : MasterTableClassified::Instance()->master_acc_classified) {
            if (key.CharacterCategory == characterCategory)
                ids.push_back(key.ID);
        }
    }
    std::ranges::sort(ids, AccessoryListOrder);
    onlyMineMark->SetActive(onlyMyAcc);
    ClearCells();
    AddCells(ids);
    // With nothing listed, nothing is chosen: the panel would go on showing the accessory chosen before.
    if (objectInfo)
        objectInfo->SetActive(!ids.empty());
    if (objectEmpty)
        objectEmpty->SetActive(ids.empty());
    // Comes last, because it needs the new cells and fills the panel that was just shown.
    SelectFirstCell();
}

void CharacterAccessoryList::OnClickMyAcc()
{
    onlyMyAcc = !onlyMyAcc;
    UpdateList(_characterID);
}

void AccessoryOnlyMine::OnClickOnlyMine()
{
    list->OnClickMyAcc();
}

void CharacterAccessoryList::ClearCells()
{
    // The frame may sit in a cell that is about to go.
    PluginUtil::AttachObject(selectionFrame, GetObject().Parent());
    // Stays hidden if the new list is empty; otherwise selecting the first cell shows it again.
    selectionFrame->SetActive(false);
    ClearChilds();
}

void CharacterAccessoryList::SelectFirstCell()
{
    // Goes through the cell's click handler, so the automatic choice takes the same path as a tap:
    // the frame moves and the panel is filled. An empty list selects nothing.
    if (const auto cells = Cells<CharacterAccessoryListCell>(); !cells.empty())
        cells.front()->OnClickCell();
}

void CharacterAccessoryList::ProcessGridBaseEvent(Ref<GridCellBase> cell, GridBaseEvent event)
{
    if (event != GridBaseEvent::Select)
        return;
    // The frame follows the chosen cell: it is the cell's own highlight, drawn on top of it.
    selectionFrame->SetActive(true);
    PluginUtil::AttachObject(selectionFrame, Ref{&cell->GetObject()});
    // The cell is told last, and its handler then passes its accessory to the detail panel.
    cell->ProcessGridCellEvent(GridCellEvent::Select);
}

void CharacterAccessoryListCell::UpdateCellData(const Any& item)
{
    accessoryID = item.Get<uint32_t>();
    UpdateCellUI();
}

void CharacterAccessoryListCell::UpdateCellUI()
{
    if (!_card)
        _card = PluginUtil::Instantiate(cardTemplate, Ref{&GetObject()});
    // Unlike the detail panel, the list asks for grey, so accessories not owned stand out among
    // the owned ones.
    _card->UpdateMyAccessoryCard(accessoryID, true);
}

void CharacterAccessoryListCell::OnClickCell()
{
    ReportSelect();
}

void CharacterAccessoryListCell::ProcessGridCellEvent(GridCellEvent event)
{
    if (event == GridCellEvent::Select)
        infoPanel->UpdateAccessory(accessoryID);
}

void CharacterAccessoryInfoPopup::OnOpenEnter(const Any& data, const Callback<>& open)
{
    // The panel is filled before the base class handles the opening.
    info->UpdateAccessory(data.Get<CharacterAccessoryEquipData>());
    PopupBase::OnOpenEnter(data, open);
}

void CharacterAccessoryLevelUpPopup::OnOpenEnter(const Any& data, const Callback<>& open)
{
    // The data is the bare accessory id passed by _OnLevelledUp, not the equip data that the
    // information popup takes.
    const uint32_t id = data.Get<uint32_t>();
    if (!_card)
        _card = PluginUtil::Instantiate(cardTemplate, cardPivot);
    _card->UpdateMyAccessoryCard(id, false);
    if (const auto& row = _card->MasterAccessory) {
        nameLabel->SetText(row->GetAccessoryName());
        nameLabel->SetColor(RarityColor(row->Rarity_TAccRarity_ID));
    }
    statDiff->UpdateCharacterAccessory(id);
    PopupBase::OnOpenEnter(data, open);
}

void CharacterAccessoryPopup::OnOpenEnter(const Any& data, const Callback<>& open)
{
    PopupManager::UpdateData("MoneyBarPopup", MoneyBarPopupData(MoneyBarType::BackCurrency));
    // Back is redirected to _OnBack, which changes the game zone to the lobby.
    PushBackAction({this, &CharacterAccessoryPopup::_OnBack});
    PopupBase::OnOpenEnter(data, open);
}

void CharacterAccessoryPopup::_OnBack()
{
    zqSceneManager::Instance()->ChangeGameZone(GAME_ZONE_TYPE::Lobby);
}
