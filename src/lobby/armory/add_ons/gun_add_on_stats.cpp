/*
 * Shows an add-on's stats, either as a main stat with a grid of two sub stats or as two levels
 * side by side. For the first, GunAddOnStatInfo passes on an add-on ID and a stat number, and each
 * cell finds its row through ShownRow and chooses between hidden, locked and open. For the second,
 * GunAddOnStatDiff takes the owned level and has one column show it and the other the level below.
 * The widgets read the data only when updated, so a new level shows after the next update call.
 */
#include "lobby/armory/add_ons/gun_add_on_stats.h"

#include "data/master/master_table.h"
#include "data/master/rows/add_ons.h"
#include "net/web/local_user_data.h"
#include "net/web/records/gun_records.h"
#include "ui/controls/grades.h"
#include "ui/tooltip.h"

using MasterData::MasterGunAddOn;
using enum GunAddOnStatNumber;

ENGINE_REGISTER(GunAddOnStatInfoCell, ShowToolTip, HideToolTip)
ENGINE_REGISTER(GunAddOnSubStatInfoCell)
ENGINE_REGISTER(GunAddOnSubStatInfo)
ENGINE_REGISTER(GunAddOnStatInfo)
ENGINE_REGISTER(GunAddOnStatDiffInfo)
ENGINE_REGISTER(GunAddOnStatDiff)

namespace {

/// The row of the owned level, or of the first level for an add-on the player does not own.
Shared<MasterGunAddOn> ShownRow(uint32_t addOnID)
{
    // An owned add-on at level 7 gives its level 7 row. One that is not owned gives its level 1
    // row, so its stats that open at a higher level appear as locked.
    if (const auto owned = LocalUserData::Instance()->GetGunAddOn(addOnID))
        return owned->MasterData();
    return MasterTable::Instance()->GetMasterGunAddOn(addOnID, 1);
}

} // namespace

std::string GunAddOnStatInfoData::GetToolTipMsg() const
{
    return Localize(statNumber == Stat1 ? "Label_AddOn_Main_Skil_ToolTip" : "Label_AddOn_Sub_Skil_ToolTip");
}

void GunAddOnStatInfoCell::UpdateStat(const GunAddOnStatInfoData& data)
{
    // Kept for ShowToolTip, which later picks its text by the stat number.
    _statData = data;
    _UpdateCell();
}

void GunAddOnStatInfoCell::_UpdateCell()
{
    const auto row = ShownRow(_statData.gunAddOnID);
    // The null check has to come first, as it guards the call on the row. A missing row counts as
    // an empty stat.
    const bool empty = !row || row->IsEmptyStat(_statData.statNumber);
    // Set in both directions, because a cell hidden for one add-on may be updated for another.
    GetObject().SetActive(!empty);
    if (empty)
        return;
    labelStatName->SetText(row->GetStatName(_statData.statNumber));
    labelStatValue->SetText(row->GetStatValueString(_statData.statNumber));
    const uint32_t lockLevel = row->GetStatUnLockLevel(_statData.statNumber);
    // A stat opens on its unlock level itself: with an unlock level of 5, a level 4 row is locked
    // and a level 5 row shows its value.
    const bool locked = row->Level < lockLevel;
    labelStatName->SetColor(locked ? colorLock : colorUnLock);
    objectLock->SetActive(locked);
    labelStatValue->GetObject().SetActive(!locked);
    if (locked)
        labelLockLevel->SetText(Localize("Code_Level", lockLevel));
    // Writes one stroke fewer than the stat's enum value, so 2 gives "I" and 3 gives "II". Cells
    // laid out without this label skip the step.
    if (labelSubStatNumber)
        labelSubStatNumber->SetText(std::string(static_cast<size_t>(_statData.statNumber) - 1, 'I'));
}

void GunAddOnStatInfoCell::ShowToolTip()
{
    TooltipPopup::Show(_statData.GetToolTipMsg(), GetObject());
}

void GunAddOnStatInfoCell::HideToolTip()
{
    TooltipPopup::Hide();
}

void GunAddOnSubStatInfoCell::UpdateCellData(const Any& data)
{
    const auto* stat = data.TryGet<GunAddOnStatInfoData>();
    statInfoCell->UpdateStat(stat ? *stat : GunAddOnStatInfoData{});
}

void GunAddOnSubStatInfo::UpdateGunAddOnSubStat(const std::vector<GunAddOnStatInfoData>& subStats)
{
    // The old cells go first, since otherwise a second update would add two more to the two
    // already there.
    ClearChilds();
    AddCells(subStats);
}

void GunAddOnStatInfo::UpdateGunAddOnStat(uint32_t gunAddOnID, bool isMyCard)
{
    mainStat->UpdateStat({.gunAddOnID = gunAddOnID, .statNumber = Stat1, .IsMyCard = isMyCard});
    // Both sub stats go in whether or not the add-on has them, and the cell of an empty one hides
    // itself.
    subStatGrid->UpdateGunAddOnSubStat({{.gunAddOnID = gunAddOnID, .statNumber = Stat2, .IsMyCard = isMyCard},
                                        {.gunAddOnID = gunAddOnID, .statNumber = Stat3, .IsMyCard = isMyCard}});
}

void GunAddOnStatDiffInfo::UpdateGunAddOn(uint32_t addOnID, uint32_t addOnLevel)
{
    labelLevel->SetText(Localize("Code_Level_No_Dot", addOnLevel));
    const auto row = MasterTable::Instance()->GetMasterGunAddOn(addOnID, addOnLevel);
    if (!row)
        return Debug::LogErrorFormat("GunAddOnStatDiffInfo - Invalid AddOn {0}:ID, {1}:Level", addOnID, addOnLevel);
    _UpdateStat(*row, Stat1, labelStatInfo1);
    _UpdateStat(*row, Stat2, labelStatInfo2);
    _UpdateStat(*row, Stat3, labelStatInfo3);
}

void GunAddOnStatDiffInfo::_UpdateStat(const MasterGunAddOn& masterAddOn, GunAddOnStatNumber statNumber,
                                       const Ref<Label>& statLabel) const
{
    const bool empty = masterAddOn.IsEmptyStat(statNumber);
    statLabel->GetObject().SetActive(!empty);
    if (!empty)
        statLabel->SetText(
            Format("{0} {1}", masterAddOn.GetStatName(statNumber), masterAddOn.GetStatValueString(statNumber)));
}

void GunAddOnStatDiff::UpdateGunAddOn(uint32_t addOnID)
{
    const auto owned = LocalUserData::Instance()->GetGunAddOn(addOnID);
    if (!owned)
        return Debug::LogErrorFormat("Invalid Gun AddOn ID - {0}", addOnID);
    // The owned record must already hold the new level: at level 5 the old column shows level 4
    // and the new one level 5.
    const uint32_t level = owned->gun_addon_level;
    oldStat->UpdateGunAddOn(addOnID, level - 1);
    newStat->UpdateGunAddOn(addOnID, level);
    if (const auto row = owned->MasterData())
        labelAddOnName->SetLabel(row->GetAddOnName(), row->Rarity_TGunAddonRarity_ID);
}
