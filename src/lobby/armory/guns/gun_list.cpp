/*
 * Builds gun records for the chosen armory page, sorts them in a grid and draws each one in a
 * reusable cell. GunList makes the records and hands them to GunListGrid, which sorts a copy and
 * refills its cells. A cell keeps its record and, when an owned gun is tapped, calls the callback
 * stored in it. The grid remembers the tapped record, so a cell that is filled again can tell
 * whether to show the mark. A level-up rebuilds the records from the page stored by Init.
 */
#include "lobby/armory/guns/gun_list.h"

#include "core/plugin_util.h"
#include "core/radio_station.h"
#include "data/master/master_table.h"
#include "data/master/master_table_classified.h"
#include "data/master/rows/guns.h"
#include "data/master/rows/league.h"
#include "engine/graph/state_graph.h"
#include "lobby/armory/armory_art.h"
#include "lobby/armory/companies/gun_company.h"
#include "lobby/armory/companies/gun_company_buttons.h"
#include "lobby/armory/guns/equipped_guns.h"
#include "lobby/armory/guns/gun_icon.h"
#include "lobby/armory/guns/gun_info_popup.h"
#include "lobby/armory/indicators.h"
#include "net/web/local_user_data.h"
#include "net/web/records/gun_records.h"
#include "ui/buy_button.h"
#include "ui/popup_manager.h"
#include "ui/rewards/new_item_marks.h"

#include <algorithm>

using ArmoryArt::Show;
using MasterData::MasterGunInfo;
using MasterData::WAS_GunInfo;

ENGINE_REGISTER(GunListGrid, OnSortTypeRarity, OnSortTypeLevel)
ENGINE_REGISTER(GunListGridCell, OnClickCell, ClearSelect)
ENGINE_REGISTER(GunListGridSelectCell, OnClickCell, ClearSelect, ShowCount)
ENGINE_REGISTER(GunListGridSelectedCell, ShowGunEquipPopup, ShowGunInfoPopup)
ENGINE_REGISTER(GunList, OnSortTypeRarity, OnSortTypeLevel)

namespace {

// Reducing the 64-bit difference to -1, 0 or 1 keeps a large value from being cut when it is
// returned as an int. Levels 3 and 5 give 0 - 1 = -1.
int Sign(int64_t difference)
{
    return (difference > 0) - (difference < 0);
}

int CompRarity(const GunListGridCellData& a, const GunListGridCellData& b)
{
    // The left id is widened before the subtraction, so ids 1 and 2 give a signed -1 instead of
    // wrapping as an unsigned 32-bit difference would.
    return Sign(int64_t{a.masterGunInfo->Rarity_TGunRarity_ID} - b.masterGunInfo->Rarity_TGunRarity_ID);
}

/// Owned guns are greater than unowned ones, and among owned guns the higher level is.
int CompLevel(const GunListGridCellData& a, const GunListGridCellData& b)
{
    if (a.gunInfo && b.gunInfo)
        return Sign(int64_t{a.gunInfo->gun_level} - b.gunInfo->gun_level);
    // With at most one gun owned, the levels can't be compared, so ownership decides: owned
    // against unowned is 1 - 0 = 1, and two unowned guns tie at 0.
    return Sign(int{static_cast<bool>(a.gunInfo)} - int{static_cast<bool>(b.gunInfo)});
}

// Makes the second comparison a tie-break. Both arguments are already computed by the time it is
// called, so neither comparison may depend on the other.
int FirstDifference(int first, int second)
{
    return first != 0 ? first : second;
}

uint32_t GunIdOf(const GunIcon& card)
{
    // The player's record goes first; a card without one falls back to its master row, and a card
    // with neither gives 0.
    if (card.CurrentWASGunInfo())
        return card.CurrentWASGunInfo()->gun_master_id;
    return card.CurrentMasterGunInfo() ? card.CurrentMasterGunInfo()->GunID : 0;
}

int ComparitonRarity(const GunListGridCellData& a, const GunListGridCellData& b)
{
    // The rarity id ascends, but the swapped arguments make the level descend: at equal rarity,
    // level 7 goes before level 4, and unowned guns come last.
    return FirstDifference(CompRarity(a, b), CompLevel(b, a));
}

int ComparitonRarityInverse(const GunListGridCellData& a, const GunListGridCellData& b)
{
    // Only the rarity is turned round. Within a rarity the higher level still goes first, so this
    // is not the plain reverse of ComparitonRarity.
    return FirstDifference(CompRarity(b, a), CompLevel(b, a));
}

int ComparitonLevel(const GunListGridCellData& a, const GunListGridCellData& b)
{
    // Since unowned guns compare as lower than owned ones, this order puts them at the front.
    return FirstDifference(CompLevel(a, b), CompRarity(a, b));
}

int ComparitonLevelInverse(const GunListGridCellData& a, const GunListGridCellData& b)
{
    // Both keys are swapped here, which makes it the exact mirror of ComparitonLevel: highest
    // level first, unowned guns at the end.
    return FirstDifference(CompLevel(b, a), CompRarity(b, a));
}

} // namespace

// Records.

GunListGridCellData::GunListGridCellData(Shared<WAS_GunInfo> info, GunCellSelect select, uint32_t sponsorIdx)
    : masterGunInfo{info->MasterGun()}, gunInfo{std::move(info)}, gunSelect{std::move(select)}, sponsor_idx{sponsorIdx}
{
}

// Members are initialised in the order the struct declares them, so masterGunInfo is set before
// gunInfo reads its id. The lookup must use the member, because the parameter has been moved from
// by then. A gun the player doesn't own leaves gunInfo empty, which the cells take as locked.
GunListGridCellData::GunListGridCellData(Shared<MasterGunInfo> masterInfo, GunCellSelect select)
    : masterGunInfo{std::move(masterInfo)},
      gunInfo{LocalUserData::Instance()->GetGunInfo(masterGunInfo->GunID)},
      gunSelect{std::move(select)}
{
}

// The grid.

int GunListGrid::Compare(GunListSort order, const GunListGridCellData& a, const GunListGridCellData& b)
{
    switch (order) {
    case GunListSort::Rarity: return ComparitonRarity(a, b);
    case GunListSort::RarityInverse: return ComparitonRarityInverse(a, b);
    case GunListSort::Level: return ComparitonLevel(a, b);
    default: return ComparitonLevelInverse(a, b);
    }
}

void GunListGrid::UpdateList(const GunCellRecords& gunList)
{
    // Copies the list of pointers, so sorting here leaves the caller's order alone while both
    // sides share the same records.
    listGun = gunList;
    UpdateCell();
}

void GunListGrid::UpdateCell()
{
    // A sort button may be tapped before a list has arrived. The new sortType is kept and applied
    // by the next UpdateList.
    if (!listGun)
        return;
    // The sort is not stable, so guns that tie on both rarity and level may come out in either
    // order.
    std::ranges::sort(*listGun,
                      [order = sortType](const auto& a, const auto& b) { return Compare(order, *a, *b) < 0; });
    // The event is named after the enumerator, so the graph's events have to match the names in
    // GunListSort.
    if (sortGraph)
        sortGraph->SendEvent(std::string{EnumName(sortType)});
    // Has to come before the refill, because cells ask IsSelected while they take their data.
    _selected = nullptr;
    UpdateCells(*listGun);
    ResetPosition();
}

void GunListGrid::OnSortTypeRarity()
{
    // Coming from a level order, the first tap gives Rarity; further taps alternate between
    // RarityInverse and Rarity.
    sortType = sortType == GunListSort::Rarity ? GunListSort::RarityInverse : GunListSort::Rarity;
    UpdateCell();
}

void GunListGrid::OnSortTypeLevel()
{
    sortType = sortType == GunListSort::Level ? GunListSort::LevelInverse : GunListSort::Level;
    UpdateCell();
}

// A cell.

void GunListGridCell::UpdateCellData(const Any& data)
{
    // The cell may still carry the mark of the gun it showed before. It is put back at the end if
    // the new record is the selected one.
    ClearSelect();
    // The card is created on the first fill and reused afterwards.
    if (!_gunIcon)
        _gunIcon = PluginUtil::Instantiate(gunIconTemplate, Ref<SceneObject>{GetObject()});
    _cellData = data.Get<Shared<GunListGridCellData>>();
    const GunListGridCellData& cell = *_cellData;
    GetObject().name = cell.gunInfo ? cell.gunInfo->gun_name : "GunObject";

    // Both branches set the lock and the card, since a reused cell may have shown the other kind
    // last.
    if (cell.gunInfo) {
        Show(objectLock, false);
        _gunIcon->GetObject().SetActive(true);
        _gunIcon->SetSlotCheck(cell.sponsor_idx == 0 ? GunIcon::GunSlotCheckType::MyEquip
                                                     : GunIcon::GunSlotCheckType::SponsorEquip,
                               cell.sponsor_idx);
        _gunIcon->_UpdateGunIcon(cell.gunInfo);
    } else {
        _gunIcon->GetObject().SetActive(false);
        Show(objectLock, true);
        _ShowLocked(*cell.masterGunInfo);
    }
    _RefreshIndicator(cell.masterGunInfo->GunID);
    // Compares record pointers, not gun ids, so the mark belongs to a record of the current list
    // and a rebuilt list starts without one.
    if (const Ref<GunListGrid> list = grid.As<GunListGrid>(); list && list->IsSelected(_cellData))
        SelectMark(true);
}

void GunListGridCell::_ShowLocked(const MasterGunInfo& row)
{
    const auto table = MasterTable::Instance();
    // A missing rarity row or another grade leaves the background as it was.
    if (const auto rarity = table->GetMasterGunRarity(row.Rarity_TGunRarity_ID); rarity && spriteBackground) {
        switch (rarity->Grade()) {
        case GunGrade::Epic: spriteBackground->SetImage(spriteNameEpic.name); break;
        case GunGrade::Rare: spriteBackground->SetImage(spriteNameRare.name); break;
        case GunGrade::Common: spriteBackground->SetImage(spriteNameNormal.name); break;
        default: break;
        }
    }

    const bool reached = LocalUserData::Instance()->CheckLeagueUnlock(row.UnlockLeague);
    Show(objectLeagueLock, !reached);
    Show(objectLeagueUnlock, reached);
    // The league's name and icon are filled in only while the league is still to be reached;
    // otherwise the object holding the unlocked state is shown instead.
    if (!reached) {
        if (const auto league = table->GetMasterLeagueInfo(row.UnlockLeague)) {
            if (labelLock)
                labelLock->SetText(league->LocalLeagueName());
            if (spriteLeagueIcon)
                spriteLeagueIcon->SetImage(league->Icon);
        }
    }
    ArmoryArt::ShowTexture(textureGrayIcon, row.Icon_AssetBundleName, Localize("CODE_VALUE_VALUE", row.Icon, "_Gray"));
}

void GunListGridCell::_RefreshIndicator(uint32_t gunID)
{
    if (indicator)
        indicator->UpdateIndicator(gunID);
}

void GunListGridCell::OnClickCell()
{
    const GunListGridCellData& cell = *_cellData;
    // An unowned gun skips the record's callback and opens its information directly, so callbacks
    // from this method deal with owned guns.
    if (cell.gunInfo)
        cell.gunSelect(Ref<GunListGridCell>{this});
    else if (cell.masterGunInfo)
        GunList::OpenGunInfo(cell.masterGunInfo->GunID);

    // The message goes to this cell as well, so its own mark must be switched on after the loop.
    // It is sent by name, which is why ClearSelect is registered with the engine.
    for (const Ref<SceneObject>& sibling : GetObject().Parent()->Children())
        sibling->Send("ClearSelect");
    Show(objectSelect, true);
    // Storing the record in the grid lets the mark survive when scrolling gives this cell to
    // another gun.
    if (const Ref<GunListGrid> list = grid.As<GunListGrid>())
        list->SetSelected(_cellData);
    UpdateSaveGunData(cell.masterGunInfo->GunID);
}

void GunListGridCell::ClearSelect()
{
    Show(objectSelect, false);
}

Shared<WAS_GunInfo> GunListGridCell::GetGunInfo() const
{
    // Null before the first fill, and also for a gun the player doesn't own.
    return _cellData ? _cellData->gunInfo : nullptr;
}

void GunListGridCell::UpdateSaveGunData(uint32_t gunID)
{
    // The badge is redrawn from the callback, once the saved mark has been dealt with, rather than
    // right after the call.
    SLUD::RemoveSavedNewGunData(gunID, {this, [this, gunID] { _RefreshIndicator(gunID); }});
}

// A cell of the gun selection.

void GunListGridSelectCell::UpdateCellData(const Any& data)
{
    // The base fills the card first, and _selectCellData must be set before SetSelectCount, which
    // reads it to choose between mark and label.
    GunListGridCell::UpdateCellData(data);
    _selectCellData = data.Get<Shared<GunListGridCellData>>().As<GunListGridSelectCellData>();
    SetSelectCount(0);
}

void GunListGridSelectCell::OnClickCell()
{
    // Unlike the base, this neither clears the siblings nor marks itself. The receiver of the
    // callback sets marks and counts through SetSelectCount.
    _selectCellData->gunSelect(Ref<GunListGridCell>{this});
}

uint32_t GunListGridSelectCell::GunID() const
{
    const auto gun = GetGunInfo();
    return gun ? gun->gun_master_id : 0;
}

void GunListGridSelectCell::SetSelectCount(int count)
{
    const bool multiple = _selectCellData && _selectCellData->IsMultipleSelect;
    // In single choice the count works as a flag: the label stays hidden and a count other than 0
    // turns the mark on.
    if (!multiple) {
        Show(labelCount, false);
        GunListGridCell::ClearSelect();
        if (count != 0)
            GunListGridCell::SelectMark(true);
        return;
    }
    GunListGridCell::ClearSelect();
    // A new count blinks the label off and on again.
    Show(labelCount, count != 0 && count == selectCount);
    // Stored after the comparison above, which needs the previous count. Going from 1 to 2 hides
    // the label before it returns as "+2"; a repeated 2 leaves it on.
    selectCount = count;
    // Passed on for 0 too, so a reused card drops the count of its former gun. The card exists by
    // now because UpdateCellData creates it.
    GetGunIcon()->SetAddCount(count);
    if (count != 0 && labelCount) {
        labelCount->SetText(Format("+{0:N0}", count));
        Show(labelCount, true);
    }
}

Routine GunListGridSelectCell::ShowCount()
{
    Show(labelCount, true);
    co_await engine::Seconds(timeCountDuaration);
    Show(labelCount, false);
}

// The buttons for a chosen card.

void GunListGridSelectedCell::SetGunIcon(Ref<GunIcon> gunIcon)
{
    currentGunIcon = gunIcon;
    const auto gun = gunIcon->CurrentWASGunInfo();
    const auto user = LocalUserData::Instance();
    // A card without a player's record has equipping disabled, as does a gun that is already
    // equipped.
    buttonEquip->SetIsEnabled(gun && !gun->IsEquipedGun(*user));
    // Upgrade and information exclude each other: enough cards show the upgrade button, anything
    // else the information button.
    const bool upgradeable = gun && gun->EnoughCards();
    buttonUpgrade->GetObject().SetActive(upgradeable);
    if (upgradeable) {
        // The cost row is looked up by the gun's present level, and the gold then depends on its
        // grade. Without a row the button keeps its earlier price.
        if (const auto costs = MasterTable::Instance()->GetMasterGunLevelInfo(gun->gun_level))
            buttonUpgrade->SetGold(costs->GetUpgradeGold(gun->GunGrade()));
    }
    buttonInfo->GetObject().SetActive(!upgradeable);
}

void GunListGridSelectedCell::ShowGunEquipPopup()
{
    PopupManager::Open<GunEquipPopup>(Ref<GunIcon>{currentGunIcon});
}

void GunListGridSelectedCell::ShowGunInfoPopup()
{
    GunList::OpenGunInfo(GunIdOf(*currentGunIcon));
}

// The list.

void GunList::OpenGunInfo(uint32_t gunID)
{
    PopupManager::Open<GunInfoPopup>(GunInfoPopupData(gunID, std::nullopt));
}

void GunList::OnActivate()
{
    // Paired with the removal in OnDeactivate, so an inactive list does not rebuild itself on
    // level-ups.
    RadioStation::OnGunLevelUp.Add(this, &GunList::UpdateGunLevelUp);
}

void GunList::OnDeactivate()
{
    RadioStation::OnGunLevelUp.Remove(this, &GunList::UpdateGunLevelUp);
}

void GunList::Init(CompanyButtonType type, Shared<MasterData::MasterGunCompany> company)
{
    _currentCompany = std::move(company);
    _currentPage = 0;
    _currentCompanyButtonType = type;
    // Runs last because it reads the page and company stored above.
    UpdateGunList();
}

// Works purely from the stored page and company, so it can run again whenever the player's guns
// change.
void GunList::UpdateGunList()
{
    const bool firstPage = _currentCompanyButtonType == CompanyButtonType::MyEquippedGunsAndCompany;
    objectEquippedAndCompanies->SetActive(firstPage);
    objectGunGrid->SetActive(!firstPage);
    // This page doesn't use the grid, so it refreshes its own two parts and returns before
    // building records.
    if (firstPage) {
        gunCompany->GetObject().SetActive(false);
        equippedGun->UpdateMyGuns();
        gunCompanyGrid->UpdateCompanyList();
        return;
    }

    const GunCellSelect select{this, &GunList::OnObjectSelected};
    GunCellRecords records;
    if (_currentCompanyButtonType == CompanyButtonType::MyAllGuns) {
        gunCompany->GetObject().SetActive(false);
        // The 0 selects the player's own slots for the equipped badge.
        for (const auto& gun : LocalUserData::Instance()->gun)
            records.push_back(Make<GunListGridCellData>(gun, select, 0u));
    } else {
        gunCompany->GetObject().SetActive(true);
        gunCompany->UpdateGunCompany(_currentCompany);
        const auto& byCompany = MasterTableClassified::Instance()->player_gun_classified;
        // A company without guns shows an empty grid.
        if (const auto guns = _currentCompany ? byCompany.Find(_currentCompany->ID) : nullptr) {
            // Goes through the company's master rows rather than the player's guns, so unowned
            // ones get records too and appear locked.
            for (const Shared<MasterGunInfo>& row : *guns)
                records.push_back(Make<GunListGridCellData>(row, select));
        }
    }
    // Also called with no records, which clears out the guns of the page shown before.
    companyGunList->UpdateList(records);
}

void GunList::OnObjectSelected(Ref<GunListGridCell> selectedCell)
{
    if (!selectedCell)
        return;
    OpenGunInfo(GunIdOf(*selectedCell->GetGunIcon()));
}

void GunList::OnSortTypeRarity()
{
    companyGunList->OnSortTypeRarity();
}

void GunList::OnSortTypeLevel()
{
    companyGunList->OnSortTypeLevel();
}
