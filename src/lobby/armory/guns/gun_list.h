#pragma once

#include "lobby/armory/select_object.h"
#include "ui/grid_base.h"
#include "ui/widgets.h"

class GunCompany;
class GunCompanyGrid;
class GunIcon;
class GunIndicator_List;
class GunListGridCell;
class MyEquippedGunInfo;
class ZantoNewBuyButton;
namespace engine {
class StateGraph;
}
namespace MasterData {
struct MasterGunCompany;
struct MasterGunInfo;
struct WAS_GunInfo;
} // namespace MasterData

/// The page of the armory's gun list.
ENGINE_ENUM(CompanyButtonType, MyEquippedGunsAndCompany, MyAllGuns, MyGuns);
/// The order of a gun grid.
ENGINE_ENUM(GunListSort, Rarity, RarityInverse, Level, LevelInverse);

using GunCellSelect = Callback<Ref<GunListGridCell>>;

/// One gun of a grid: its master row, and the player's record when the player owns it.
struct GunListGridCellData {
    /// An owned gun. `sponsorIdx` names the sponsor battle whose slots its badge shows; 0 for the player's own.
    GunListGridCellData(Shared<MasterData::WAS_GunInfo> info, GunCellSelect select, uint32_t sponsorIdx);
    /// Any gun, with the player's record of it when there is one.
    GunListGridCellData(Shared<MasterData::MasterGunInfo> masterInfo, GunCellSelect select);
    virtual ~GunListGridCellData() = default;

    Shared<MasterData::MasterGunInfo> masterGunInfo;
    Shared<MasterData::WAS_GunInfo> gunInfo;
    GunCellSelect gunSelect;
    uint32_t sponsor_idx = 0;
};

/// A gun that can be chosen once or, with `IsMultipleSelect`, several times.
struct GunListGridSelectCellData : GunListGridCellData {
    GunListGridSelectCellData(Shared<MasterData::WAS_GunInfo> info, GunCellSelect select, bool isMultiple,
                              uint32_t sponIdx)
        : GunListGridCellData(std::move(info), std::move(select), sponIdx), IsMultipleSelect{isMultiple}
    {
    }

    bool IsMultipleSelect = false;
};

using GunCellRecords = std::vector<Shared<GunListGridCellData>>;

/// A sortable grid of guns. Its sort buttons swap between an order and its inverse.
class GunListGrid : public GridBase {
public:
    void UpdateList(const GunCellRecords& gunList);
    /// Sorts, shows the order on the sort buttons, refills the cells and scrolls back to the start.
    void UpdateCell();
    void OnSortTypeRarity();
    void OnSortTypeLevel();

    GunListSort SortType() const { return sortType; }
    /// The cell of the record last tapped keeps its mark while the grid fills its cells with other guns as it
    /// scrolls; a new list or order clears it.
    void SetSelected(Shared<GunListGridCellData> record) { _selected = std::move(record); }
    bool IsSelected(const Shared<GunListGridCellData>& record) const { return _selected && _selected == record; }
    /// Negative when `a` goes first.
    static int Compare(GunListSort order, const GunListGridCellData& a, const GunListGridCellData& b);

private:
    GunListSort sortType = GunListSort::Rarity;
    OptionalRef<engine::StateGraph> sortGraph;
    std::optional<GunCellRecords> listGun;
    Shared<GunListGridCellData> _selected;

    ENGINE_COMPONENT(GunListGrid, GridBase, sortType, sortGraph)
};

/// One gun of a grid: its card when owned, else a locked picture with the league that unlocks it.
class GunListGridCell : public GridCellBase {
public:
    void UpdateCellData(const Any& data) override;
    virtual void OnClickCell();
    void ClearSelect();
    Ref<GunIcon> GetGunIcon() const { return _gunIcon; }
    Shared<MasterData::WAS_GunInfo> GetGunInfo() const;

protected:
    void SelectMark(bool on) const
    {
        if (objectSelect)
            objectSelect->SetActive(on);
    }

private:
    /// Takes the gun's new mark away and redraws the cell's badge.
    void UpdateSaveGunData(uint32_t gunID);
    void _ShowLocked(const MasterData::MasterGunInfo& row);
    void _RefreshIndicator(uint32_t gunID);

    Ref<GunIcon> gunIconTemplate;
    OptionalRef<SceneObject> objectSelect;
    OptionalRef<SceneObject> objectLock;
    OptionalRef<SceneObject> objectLeagueLock;
    OptionalRef<SceneObject> objectLeagueUnlock;
    OptionalRef<Picture> textureGrayIcon;
    OptionalRef<Label> labelLock;
    OptionalRef<Sprite> spriteLeagueIcon;
    OptionalRef<Sprite> spriteBackground;
    OptionalRef<GunIndicator_List> indicator;
    engine::SpriteName spriteNameNormal;
    engine::SpriteName spriteNameRare;
    engine::SpriteName spriteNameEpic;
    OptionalRef<GunIcon> _gunIcon;
    Shared<GunListGridCellData> _cellData;

    ENGINE_COMPONENT(GunListGridCell, GridCellBase, gunIconTemplate, objectSelect, objectLock, objectLeagueLock,
                     objectLeagueUnlock, textureGrayIcon, labelLock, spriteLeagueIcon, spriteBackground, indicator,
                     spriteNameNormal, spriteNameRare, spriteNameEpic, _gunIcon)
};

/// A cell of the gun selection, which shows how often its gun was chosen.
class GunListGridSelectCell : public GunListGridCell {
public:
    void UpdateCellData(const Any& data) override;
    void OnClickCell() override;
    void SetSelectCount(int count);
    Routine ShowCount();
    uint32_t GunID() const;

private:
    OptionalRef<Label> labelCount;
    float timeCountDuaration = 1;
    int selectCount = 0;
    Shared<GunListGridSelectCellData> _selectCellData;

    ENGINE_COMPONENT(GunListGridSelectCell, GunListGridCell, labelCount, timeCountDuaration)
};

/// The buttons under a chosen card: its information, equipping it, and its upgrade.
class GunListGridSelectedCell : public Component {
public:
    void SetGunIcon(Ref<GunIcon> gunIcon);
    void ShowGunEquipPopup();
    void ShowGunInfoPopup();

private:
    Ref<Button> buttonInfo;
    Ref<Button> buttonEquip;
    Ref<ZantoNewBuyButton> buttonUpgrade;
    OptionalRef<GunIcon> currentGunIcon;

    ENGINE_COMPONENT(GunListGridSelectedCell, Component, buttonInfo, buttonEquip, buttonUpgrade, currentGunIcon)
};

/// The armory's list of guns, in three pages: the equipped guns with the companies, all owned guns, and the guns of
/// one company, owned or not.
class GunList : public Component, public DefsInterface::ISelectObject<GunListGridCell> {
public:
    void Init(CompanyButtonType type, Shared<MasterData::MasterGunCompany> company);
    void UpdateGunList();
    void UpdateGunLevelUp(uint32_t gunID) { UpdateGunList(); }
    void OnObjectSelected(Ref<GunListGridCell> selectedCell) override;
    /// The sort buttons above the grid.
    void OnSortTypeRarity();
    void OnSortTypeLevel();

    /// Opens the information popup of a gun, owned or not.
    static void OpenGunInfo(uint32_t gunID);

    Shared<MasterData::MasterGunCompany> _currentCompany;
    int _currentPage = 0;
    CompanyButtonType _currentCompanyButtonType = CompanyButtonType::MyEquippedGunsAndCompany;

private:
    void OnActivate() override;
    void OnDeactivate() override;

    Ref<SceneObject> objectEquippedAndCompanies;
    Ref<SceneObject> objectGunGrid;
    Ref<GunCompany> gunCompany;
    Ref<MyEquippedGunInfo> equippedGun;
    Ref<GunCompanyGrid> gunCompanyGrid;
    Ref<GunListGrid> companyGunList;

    ENGINE_COMPONENT(GunList, Component, objectEquippedAndCompanies, objectGunGrid, gunCompany, equippedGun,
                     gunCompanyGrid, companyGunList)
};
