/*
 * Shows gun add-ons as cards, wraps the cards in selectable cells and fills a sorted list with
 * them. The list hands bare ids to the grid; a cell makes its card for the first id it gets, and
 * the card looks the id up among the player's records, falling back to the level 1 master row.
 * Selecting a cell passes the id on to the information panel. Cards and cells both listen for
 * add-on updates and redraw only for their own id, so a change does not rebuild or re-sort the
 * list.
 */
#include "lobby/armory/add_ons/gun_add_on_card.h"

#include "core/plugin_util.h"
#include "core/radio_station.h"
#include "data/master/defs/defs_enum.h"
#include "data/master/master_table.h"
#include "data/master/master_table_classified.h"
#include "data/master/rows/add_ons.h"
#include "data/master/rows/rewards.h"
#include "lobby/armory/add_ons/gun_add_on_info.h"
#include "lobby/armory/armory_art.h"
#include "lobby/armory/indicators.h"
#include "net/web/local_user_data.h"
#include "net/web/records/gun_records.h"
#include "ui/controls/grades.h"
#include "ui/object_selector.h"
#include "ui/rewards/new_item_marks.h"

#include <algorithm>

using MasterData::WAS_GunAddOn;

// The cell's two handlers are called below through their names as strings, so renaming one means
// changing the Send calls too.
ENGINE_REGISTER(GunAddOnCard)
ENGINE_REGISTER(GunAddonCardTemplate)
ENGINE_REGISTER(GunAddOnCell, OnSelectCell, OnUnSelectCell)
ENGINE_REGISTER(GunAddOnList, OnToggleMyAddOn)

// The card.

void GunAddOnCard::OnCreate()
{
    // Bound from creation to destruction, so a card on a hidden screen still follows changes; a
    // cell listens only while it is active.
    RadioStation::OnGunAddOnUpdate.Add(this, &GunAddOnCard::GunAddOnUpdate);
}

void GunAddOnCard::OnDestroy()
{
    RadioStation::OnGunAddOnUpdate.Remove(this, &GunAddOnCard::GunAddOnUpdate);
}

Shared<WAS_GunAddOn> GunAddOnCard::GetCurrentAddOn() const
{
    return LocalUserData::Instance()->GetGunAddOn(currentGunAddOnID);
}

bool GunAddOnCard::IsUpgradeable() const
{
    // A card not marked as owned answers false without a lookup, and a record that is no longer
    // found gives false as well.
    const auto owned = IsMyCard ? GetCurrentAddOn() : nullptr;
    return owned && owned->IsUpgradeable();
}

bool GunAddOnCard::IsMaxLevel() const
{
    const auto owned = IsMyCard ? GetCurrentAddOn() : nullptr;
    return owned && owned->IsMaxLevel();
}

void GunAddOnCard::UpdateMyGunAddOnCard(uint32_t gunAddOnID, bool useGayScale)
{
    currentGunAddOnID = gunAddOnID;
    if (const auto owned = GetCurrentAddOn()) {
        IsMyCard = true;
        masterAddOn = owned->MasterData();
    } else {
        IsMyCard = false;
        masterAddOn = MasterTable::Instance()->GetMasterGunAddOn(gunAddOnID, 1);
    }
    UpdateCardUI(useGayScale);
}

void GunAddOnCard::UpdateMyGunAddOnCard(const Shared<WAS_GunAddOn>& addOnInfo, bool useGayScale)
{
    // Only the id is taken from the record passed in. Level and count are read from the player's
    // own record, so an older copy still draws current values.
    currentGunAddOnID = addOnInfo->gun_addon_master_id;
    const auto owned = GetCurrentAddOn();
    IsMyCard = static_cast<bool>(owned);
    if (!owned)
        return;
    masterAddOn = owned->MasterData();
    UpdateCardUI(useGayScale);
}

void GunAddOnCard::UpdateCardUI(bool useGayScale)
{
    // Cleared up front because the unowned branch does not touch it, and a reused card could keep
    // the mark of its former add-on.
    objectEquip->SetActive(false);
    if (IsMyCard) {
        const auto owned = GetCurrentAddOn();
        labelLevel->GetObject().SetActive(true);
        labelLevel->SetText(std::to_string(owned->gun_addon_level));
        EnableGauge(true);
        if (owned->IsMaxLevel()) {
            maxLevelSelector->Select(1);
            labelProgress->SetText(FormatValue(owned->gun_addon_count, "N0"));
        } else {
            maxLevelSelector->Select(0);
            // Dividing as floats keeps the fraction: 3 cards of 12 set the gauge to 0.25.
            if (progressCount)
                progressCount->SetValue(static_cast<float>(owned->gun_addon_count) /
                                        static_cast<float>(owned->gun_addon_max_count));
            labelProgress->SetText(ArmoryArt::PerMax(owned->gun_addon_count, owned->gun_addon_max_count));
        }
        objectEquip->SetActive(owned->IsEquipped());
    } else {
        labelLevel->GetObject().SetActive(false);
        EnableGauge(false);
    }

    // When no master row was found, the id asked for still serves for the reward lookup and the
    // error message.
    const uint32_t id = masterAddOn ? masterAddOn->ID : currentGunAddOnID;
    const auto reward =
        MasterTable::Instance()->GetMasterRewardInfo(static_cast<uint32_t>(DefsReward::RewardType::GUN_ADDON), id);
    if (!reward)
        return Debug::LogErrorFormat("Gun AddOn Card - Invalid reward Info : {0}", id);
    textureIcon->SetTexture(reward->GetRewardIcon());
    grade->SetGrade(reward->RewardGrade);
    // False leaves the grey state as it is rather than clearing it. True sets it either way, so a
    // card that becomes owned gets its colour back.
    if (useGayScale) {
        textureIcon->GrayScale(!IsMyCard);
        if (const auto frame = grade->GetComponent<Sprite>())
            frame->GrayScale(!IsMyCard);
    }
}

void GunAddOnCard::ShowUnavailable(bool gray)
{
    // An unowned card stays grey even when `gray` is false, so calling this after an update does
    // not undo the greying.
    const bool grey = gray || !IsMyCard;
    textureIcon->GrayScale(grey);
    if (const auto frame = grade->GetComponent<Sprite>())
        frame->GrayScale(grey);
}

void GunAddOnCard::EnableGauge(bool enable)
{
    if (progressCount)
        progressCount->GetObject().SetActive(enable);
    // The count belongs to the gauge: without it a card the player does not own would keep another card's count.
    labelProgress->GetObject().SetActive(enable);
}

void GunAddOnCard::GunAddOnUpdate(uint32_t addOnID)
{
    // Ownership is looked up again here, so a card drawn as unowned turns into an owned one once
    // its add-on is announced.
    if (masterAddOn && masterAddOn->ID == addOnID)
        UpdateMyGunAddOnCard(addOnID, true);
}

// A cell of the list.

void GunAddOnCell::OnActivate()
{
    RadioStation::OnGunAddOnUpdate.Add(this, &GunAddOnCell::GunAddOnUpdate);
}

void GunAddOnCell::OnDeactivate()
{
    RadioStation::OnGunAddOnUpdate.Remove(this, &GunAddOnCell::GunAddOnUpdate);
}

void GunAddOnCell::UpdateCellData(const Any& data)
{
    // The data must hold a uint32_t id. The card is made for the first id and reused for later
    // ones.
    const uint32_t id = data.Get<uint32_t>();
    if (!loadedCard)
        loadedCard = PluginUtil::Instantiate(addOnCardTemplate, Ref<SceneObject>{GetObject()});
    UpdateCell(id);
    // New data starts unselected, so a reused cell does not carry over the highlight of its former
    // add-on.
    OnUnSelectCell();
}

void GunAddOnCell::UpdateCell(uint32_t addOnID)
{
    loadedCard->UpdateMyGunAddOnCard(addOnID, true);
    if (addOnIndicator)
        addOnIndicator->UpdateIndicator(addOnID, false);
}

void GunAddOnCell::OnSelectCell()
{
    const uint32_t id = loadedCard->masterAddOn ? loadedCard->masterAddOn->ID : loadedCard->currentGunAddOnID;
    gunAddOnInfo->SetGunAddInfo(id, loadedCard->IsMyCard);
    // Every child of the parent is told to drop its highlight, this cell included, so its own is
    // switched on only afterwards. In the other order no cell would stay marked.
    for (const Ref<SceneObject>& sibling : GetObject().Parent()->Children())
        sibling->Send("OnUnSelectCell");
    objectSelect->SetActive(true);
    // Selecting an add-on counts as having seen it. This includes the first cell, which the list
    // selects by itself.
    SLUD::CheckSavedNewDataAndRemove(DefsReward::RewardType::GUN_ADDON, id);
}

void GunAddOnCell::OnUnSelectCell()
{
    objectSelect->SetActive(false);
}

void GunAddOnCell::GunAddOnUpdate(uint32_t id)
{
    if (loadedCard && loadedCard->masterAddOn && loadedCard->masterAddOn->ID == id)
        UpdateCell(id);
}

// The list.

int GunAddOnList::_CompareGunAddOn(uint32_t first, uint32_t second)
{
    const auto user = LocalUserData::Instance();
    const auto a = user->GetGunAddOn(first);
    const auto b = user->GetGunAddOn(second);
    // Ownership decides first. Past this point both are owned or neither is: two owned ones
    // compare by their records, two unowned ones by their level 1 rows.
    if (const int owned = DefsCompare::CompareBool(static_cast<bool>(a), static_cast<bool>(b)); owned != 0)
        return owned;
    if (a && b)
        return a->CompareAddOn(*b);
    const auto table = MasterTable::Instance();
    const auto rowA = table->GetMasterGunAddOn(first, 1);
    const auto rowB = table->GetMasterGunAddOn(second, 1);
    if (!rowA || !rowB)
        return DefsCompare::CompareBool(static_cast<bool>(rowA), static_cast<bool>(rowB));
    return rowA->CompareAddOn(*rowB);
}

void GunAddOnList::UpdateMyAddOnList()
{
    std::vector<uint32_t> ids;
    if (_onlyMyAddOns) {
        for (const auto& addOn : LocalUserData::Instance()->gun_addon)
            ids.push_back(addOn->gun_addon_master_id);
    } else {
        for (const auto& [id, levels] : MasterTableClassified::Instance()->master_gunaddon_classified)
            ids.push_back(id);
    }
    objectCheckMyAddon->SetActive(_onlyMyAddOns);
    // The sort needs a strict order: equal add-ons compare as 0, which `< 0` turns into false both
    // ways round.
    std::ranges::sort(ids, [](uint32_t a, uint32_t b) { return _CompareGunAddOn(a, b) < 0; });
    gridAddOn->ClearChilds();
    gridAddOn->AddCells(ids);
    // With nothing listed, nothing is selected: the panel would go on showing the add-on selected before.
    if (objectInfo)
        objectInfo->SetActive(!ids.empty());
    if (objectEmpty)
        objectEmpty->SetActive(ids.empty());
    // Has to follow AddCells, since it picks from the grid's cells; with none it does nothing.
    SelectFirstCell();
}

void GunAddOnList::SelectFirstCell()
{
    if (!gridAddOn->cellList.empty())
        gridAddOn->cellList.front()->GetObject().Send("OnSelectCell");
}

void GunAddOnList::OnToggleMyAddOn()
{
    _onlyMyAddOns = !_onlyMyAddOns;
    UpdateMyAddOnList();
}
