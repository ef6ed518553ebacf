#pragma once

#include "data/master/defs/defs_gun.h"
#include "lobby/armory/guns/gun_list.h"
#include "lobby/armory/select_object.h"
#include "ui/grid_base.h"
#include "ui/widgets.h"

class GunCompany;
class GunCompanyGunAlram;
class GunSlotIcon;

/// One button of the row above the gun list.
struct GunCompanyButtonGridCellData {
    Callback<Ref<GridCellBase>> companySelector;
    Shared<MasterData::MasterGunCompany> masterCompany;
    CompanyButtonType companyButtonType = CompanyButtonType::MyGuns;
};

/// The badges of the guns that a company's button has in the player's slots.
class GunCompanyGunSlotInfo : public Component {
public:
    void ClearSlot();
    void AddGunSlot(GunSlot slot);

private:
    void UpdateGunSlotPosition();
    Ref<GunSlotIcon> gunSlotTemplate;
    float spaceMargin = 30;
    std::vector<Ref<GunSlotIcon>> slotIconList;

    ENGINE_COMPONENT(GunCompanyGunSlotInfo, Component, gunSlotTemplate, spaceMargin)
};

/// A company's button: its mark and its badge.
class GunCompanyButtonGridCell : public GridCellBase {
public:
    void UpdateCellData(const Any& data) override;
    void UpdateCompanyCell();
    void ButtonEnable(bool value);
    void OnClickCell();
    void UpdateEquippedSlot();
    const Shared<GunCompanyButtonGridCellData>& CellData() const { return cellData; }

private:
    Ref<Sprite> spriteCompany;
    Ref<Button> buttonCompany;
    OptionalRef<GunCompanyGunSlotInfo> companyGunSlot;
    Ref<GunCompanyGunAlram> companyAlram;
    Shared<GunCompanyButtonGridCellData> cellData;
    uint32_t currentCompanyID = 0;

    ENGINE_COMPONENT(GunCompanyButtonGridCell, GridCellBase, spriteCompany, buttonCompany, companyGunSlot, companyAlram)
};

/// The row that chooses the gun list's page: the equipped guns, all guns, or one company's.
class GunCompanyButtonGrid : public GridBase, public DefsInterface::ISelectObject<GridCellBase> {
public:
    void OnSelectMyEquippedGuns();
    void OnSelectAllGuns();
    void OnObjectSelected(Ref<GridCellBase> cell) override;
    void UpdateCompanyCell();
    void UpdateGunLevelUp(uint32_t /*gunID*/) { UpdateCompanyCell(); }

private:
    void OnCreated() override;
    void OnActivated() override;
    void OnDeactivate() override;
    void _ShowPage(CompanyButtonType type, Shared<MasterData::MasterGunCompany> company);

    Ref<GunList> gunList;
    Ref<Button> buttonMyEquippedGun;
    Ref<Button> buttonAllGun;
    std::vector<Ref<GunCompanyButtonGridCell>> companyCellList;
    std::vector<Shared<GunCompanyButtonGridCellData>> listTempCompany;

    ENGINE_COMPONENT(GunCompanyButtonGrid, GridBase, gunList, buttonMyEquippedGun, buttonAllGun)
};

/// One company on the first page of the gun list.
class GunCompanyGridCell : public GridCellBase {
public:
    void UpdateCellData(const Any& data) override;

private:
    Ref<GunCompany> gunCompany;

    ENGINE_COMPONENT(GunCompanyGridCell, GridCellBase, gunCompany)
};

/// Every company, under the count of guns owned.
class GunCompanyGrid : public GridBase {
public:
    void UpdateCompanyList();

private:
    Ref<Label> labelGunCount;

    ENGINE_COMPONENT(GunCompanyGrid, GridBase, labelGunCount)
};
