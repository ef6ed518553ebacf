/*
 * Runs the row of buttons that picks the gun list's page, and fills the company list with its
 * count of owned guns. GunCompanyButtonGrid builds one cell per listed company; a clicked cell
 * passes itself through its companySelector callback to OnObjectSelected, which sets the page on
 * the shared gunList. The button of the current page is disabled and the others are enabled, so
 * each selection has to update the whole row. While the grid is active, gun level-up and equip
 * signals refresh the company cells.
 */
#include "lobby/armory/companies/gun_company_buttons.h"

#include "core/plugin_util.h"
#include "core/radio_station.h"
#include "data/master/master_table.h"
#include "data/master/master_table_classified.h"
#include "data/master/rows/guns.h"
#include "engine/ui/widget.h"
#include "lobby/armory/armory_art.h"
#include "lobby/armory/companies/gun_company.h"
#include "lobby/armory/guns/gun_icon.h"
#include "lobby/armory/indicators.h"
#include "net/web/local_user_data.h"
#include "net/web/records/gun_records.h"

using MasterData::MasterGunCompany;

ENGINE_REGISTER(GunCompanyGunSlotInfo)
ENGINE_REGISTER(GunCompanyButtonGridCell, OnClickCell)
ENGINE_REGISTER(GunCompanyButtonGrid, OnSelectMyEquippedGuns, OnSelectAllGuns)
ENGINE_REGISTER(GunCompanyGridCell)
ENGINE_REGISTER(GunCompanyGrid)

namespace {

/// The companies that lists show: all but the one that stands for every gun.
std::vector<Shared<MasterGunCompany>> ListedCompanies()
{
    std::vector<Shared<MasterGunCompany>> companies;
    for (const Shared<MasterGunCompany>& company : MasterTable::Instance()->master_gun_company) {
        if (company->ID != DefsGun::TempCompanyAllGun)
            companies.push_back(company);
    }
    return companies;
}

} // namespace

// The slot badges of a button.

void GunCompanyGunSlotInfo::ClearSlot()
{
    for (const Ref<GunSlotIcon>& icon : slotIconList) {
        if (icon)
            icon->GetObject().Destroy();
    }
    // Emptied along with the objects, so that the next badge starts again at position 0 and
    // UpdateGunSlotPosition meets no destroyed icon.
    slotIconList.clear();
}

void GunCompanyGunSlotInfo::AddGunSlot(GunSlot slot)
{
    const Ref<GunSlotIcon> icon = PluginUtil::Instantiate(gunSlotTemplate, Ref<SceneObject>{GetObject()});
    icon->UpdateSlot(slot);
    // Added to the list before the layout call, which places only the icons in the list.
    slotIconList.push_back(icon);
    UpdateGunSlotPosition();
}

void GunCompanyGunSlotInfo::UpdateGunSlotPosition()
{
    for (size_t index = 0; index < slotIconList.size(); ++index) {
        SceneObject& object = slotIconList[index]->GetObject();
        // With a margin of 30 the third badge sits at x = 60 and gets depth 2.
        object.SetLocalPosition({static_cast<float>(index) * spaceMargin, 0, 0});
        if (const auto widget = engine::Widget::Of(object))
            widget->SetDepth(static_cast<int>(index));
    }
}

// A company's button.

void GunCompanyButtonGridCell::UpdateCellData(const Any& data)
{
    // Data of another type clears cellData, and UpdateCompanyCell then leaves the button looking
    // as it did.
    const auto* record = data.TryGet<Shared<GunCompanyButtonGridCellData>>();
    cellData = record ? *record : nullptr;
    UpdateCompanyCell();
}

void GunCompanyButtonGridCell::UpdateCompanyCell()
{
    if (!cellData || !cellData->masterCompany)
        return;
    const MasterGunCompany& company = *cellData->masterCompany;
    GetObject().name = company.Name;
    spriteCompany->SetImage(company.IconName_RSprite);
    companyAlram->UpdateIndicatorGunCompany(company.ID);
}

void GunCompanyButtonGridCell::ButtonEnable(bool value)
{
    buttonCompany->SetIsEnabled(value);
}

void GunCompanyButtonGridCell::OnClickCell()
{
    // Passes the cell itself, which the grid compares with its own list. cellData must have been
    // set by UpdateCellData, as it is not checked here.
    cellData->companySelector(Ref<GridCellBase>{this});
}

void GunCompanyButtonGridCell::UpdateEquippedSlot()
{
    if (!companyGunSlot || !cellData)
        return;
    // Cleared first, so that repeated calls do not pile up badges.
    companyGunSlot->ClearSlot();
    const auto user = LocalUserData::Instance();
    const uint32_t company = cellData->masterCompany->ID;
    // An empty slot holds a null gun and gives no badge. Badges close up: guns in Slot2 and
    // SlotDriver alone take the first two positions.
    const auto ofCompany = [company](const auto& gun) { return gun && gun->gun_company_master_id == company; };
    if (ofCompany(user->selectedShooterGun1))
        companyGunSlot->AddGunSlot(GunSlot::Slot1);
    if (ofCompany(user->selectedShooterGun2))
        companyGunSlot->AddGunSlot(GunSlot::Slot2);
    if (ofCompany(user->selectedDriverGun))
        companyGunSlot->AddGunSlot(GunSlot::SlotDriver);
}

// The row of buttons.

void GunCompanyButtonGrid::OnCreated()
{
    GridBase::OnCreated();
    companyCellList.clear();
    listTempCompany.clear();
    for (const Shared<MasterGunCompany>& company : ListedCompanies())
        listTempCompany.push_back(
            Make<GunCompanyButtonGridCellData>({.companySelector = {this, &GunCompanyButtonGrid::OnObjectSelected},
                                                .masterCompany = company,
                                                .companyButtonType = CompanyButtonType::MyGuns}));
    AddCells(listTempCompany);
    // Collected only after AddCells has created the cells; the selection and refresh loops run
    // over this list.
    companyCellList = Cells<GunCompanyButtonGridCell>();
}

void GunCompanyButtonGrid::OnActivated()
{
    GridBase::OnActivated();
    // Each activation returns to the equipped guns page, whatever was chosen before.
    OnSelectMyEquippedGuns();
    UpdateCompanyCell();
    // These are paired with the removals in OnDeactivate; a signal added here must be removed
    // there, or it would still reach the grid while it is inactive.
    RadioStation::OnGunLevelUp.Add(this, &GunCompanyButtonGrid::UpdateGunLevelUp);
    RadioStation::OnGunEquipped.Add(this, &GunCompanyButtonGrid::UpdateCompanyCell);
}

void GunCompanyButtonGrid::OnDeactivate()
{
    RadioStation::OnGunLevelUp.Remove(this, &GunCompanyButtonGrid::UpdateGunLevelUp);
    RadioStation::OnGunEquipped.Remove(this, &GunCompanyButtonGrid::UpdateCompanyCell);
}

void GunCompanyButtonGrid::_ShowPage(CompanyButtonType type, Shared<MasterGunCompany> company)
{
    gunList->_currentCompanyButtonType = type;
    gunList->_currentCompany = std::move(company);
    // Back to the first page, since the former page number belonged to another selection. The
    // three fields must be set before UpdateGunList, which gets no arguments.
    gunList->_currentPage = 0;
    gunList->UpdateGunList();
}

void GunCompanyButtonGrid::OnSelectMyEquippedGuns()
{
    // This page belongs to no single company, so the company is null and every company button is
    // enabled again.
    _ShowPage(CompanyButtonType::MyEquippedGunsAndCompany, nullptr);
    buttonMyEquippedGun->SetIsEnabled(false);
    buttonAllGun->SetIsEnabled(true);
    for (const Ref<GunCompanyButtonGridCell>& cell : companyCellList)
        cell->ButtonEnable(true);
}

void GunCompanyButtonGrid::OnSelectAllGuns()
{
    _ShowPage(CompanyButtonType::MyAllGuns, nullptr);
    buttonMyEquippedGun->SetIsEnabled(true);
    buttonAllGun->SetIsEnabled(false);
    for (const Ref<GunCompanyButtonGridCell>& cell : companyCellList)
        cell->ButtonEnable(true);
}

void GunCompanyButtonGrid::OnObjectSelected(Ref<GridCellBase> cell)
{
    // The loop visits every cell even after the match, so that a company button disabled earlier
    // is enabled again. If no cell matches, the page stays as it is.
    for (const Ref<GunCompanyButtonGridCell>& each : companyCellList) {
        if (each != cell) {
            each->ButtonEnable(true);
            continue;
        }
        buttonMyEquippedGun->SetIsEnabled(true);
        buttonAllGun->SetIsEnabled(true);
        each->ButtonEnable(false);
        _ShowPage(each->CellData()->companyButtonType, each->CellData()->masterCompany);
    }
}

void GunCompanyButtonGrid::UpdateCompanyCell()
{
    for (const Ref<GunCompanyButtonGridCell>& cell : companyCellList)
        cell->UpdateCompanyCell();
}

// The company list of the first page.

void GunCompanyGridCell::UpdateCellData(const Any& data)
{
    const auto* company = data.TryGet<Shared<MasterGunCompany>>();
    // Data of another type leaves the cell showing its former company.
    if (company)
        gunCompany->UpdateGunCompany(*company);
}

void GunCompanyGrid::UpdateCompanyList()
{
    // The total counts the guns in the master table across its companies: with groups of 10 and 12
    // guns and 7 owned, the label shows 7 over 22.
    size_t total = 0;
    for (const auto& [company, guns] : MasterTableClassified::Instance()->player_gun_classified)
        total += guns.size();
    labelGunCount->SetText(ArmoryArt::PerMax(LocalUserData::Instance()->gun.size(), total));
    UpdateCells(ListedCompanies());
    ResetPosition();
}
