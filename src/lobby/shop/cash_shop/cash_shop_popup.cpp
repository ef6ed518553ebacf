/*
 * Runs the shop screen, from its tabs down to the products on a page. Opening the popup builds a
 * tab for each row of the shop table, and the end of the opening selects one. OnObjectSelected is
 * where selections meet: it hides the pages, shows the one for the tab's type and hands it the
 * row, from which the page fills its grid. Tabs and the package page also listen to RadioStation
 * while they are active, so they refresh without a new selection.
 */
#include "lobby/shop/cash_shop/cash_shop_popup.h"

#include "core/money_bar_popup_data.h"
#include "core/radio_station.h"
#include "core/zq_scene_manager.h"
#include "data/master/master_table.h"
#include "data/master/rows/shop.h"
#include "lobby/shell/guides/contents_unlock_popups.h"
#include "lobby/shell/money_bar_popup.h"
#include "lobby/shop/cash_shop/policy_agreement.h"
#include "lobby/shop/cash_shop_manager.h"
#include "net/web/local_user_data.h"
#include "ui/object_selector.h"
#include "ui/popup_manager.h"

ENGINE_REGISTER(CashShopPopup, CloseCallBackButton)
ENGINE_REGISTER(CashShopNoProduct)
ENGINE_REGISTER(CashShopPage_Base)
ENGINE_REGISTER(CashShopProductGrid)
ENGINE_REGISTER(CashShopProductGrid_Store)
ENGINE_REGISTER(CashShopPage_Default)
ENGINE_REGISTER(CashShopPage_StoreDefault)
ENGINE_REGISTER(CashShopPage_Package, _UpdateGridPosition)
ENGINE_REGISTER(ShopTabIndicator)
ENGINE_REGISTER(ShopIndicator)
ENGINE_REGISTER(CashShopTabGrid)
ENGINE_REGISTER(CashShopTabGridCell, OnClickCell)

using DefsShop::CASH_SHOP_TYPE;
using MasterData::MasterShopInfo;

namespace {

/// The products of a tab: the master table's array that the tab's `ShopObjectName` names.
template <class Product>
std::optional<std::vector<Shared<Product>>> ProductsOf(const MasterShopInfo& tab)
{
    // An empty list and no list are different answers: nullopt means that this kind of product has
    // no array for the tab's type, while an empty vector means that the array has no rows.
    const MasterTable* table = MasterTable::Instance();
    std::vector<Shared<Product>> products;
    // The arrays hold different row types, so each row is added on its own and converted to the
    // shared product type.
    const auto take = [&products](const auto& rows) {
        for (const auto& row : rows)
            products.push_back(row);
    };
    // The choice is made at compile time because gem rows go into a list of store products and the
    // other rows into a list of the base product; only the matching conversions are compiled.
    if constexpr (std::same_as<Product, MasterData::MasterShopProduct_Base>) {
        switch (tab.ShopType()) {
        case CASH_SHOP_TYPE::master_shop_box: take(table->master_shop_box); break;
        case CASH_SHOP_TYPE::master_shop_gold: take(table->master_shop_gold); break;
        case CASH_SHOP_TYPE::master_shop_wildcard: take(table->master_shop_wildcard); break;
        default: return std::nullopt;
        }
    } else {
        if (tab.ShopType() != CASH_SHOP_TYPE::master_shop_gem)
            return std::nullopt;
        take(table->master_shop_gem);
    }
    return products;
}

/// Makes a grid's cells anew from a tab's products; none when the tab has no such list.
template <class Grid, class Cell, class Product>
void FillGrid(Grid& grid, std::vector<Cell>& cells, const Shared<MasterShopInfo>& shopInfo,
              const std::vector<Shared<Product>>* products)
{
    // Old cells and their data go first, so a null list leaves the grid empty rather than showing
    // the tab before.
    grid.ClearChilds();
    cells.clear();
    if (!products)
        return;
    for (const auto& product : *products)
        cells.push_back({shopInfo, product});
    grid.AddCells(cells);
}

/// Shows a tab's products in its grid, or what stands in when it has none.
template <class Product, class Grid>
void ShowProducts(Grid& grid, CashShopNoProduct& noProduct, const Shared<MasterShopInfo>& shopInfo)
{
    const auto products = ProductsOf<Product>(*shopInfo);
    // Without a list for the type, only the grid is emptied; the no-product view and the
    // description are not touched.
    if (!products) {
        grid.UpdateProducts(shopInfo, nullptr);
        return;
    }
    grid.UpdateProducts(shopInfo, &*products);
    noProduct.SetShopDesc(Localize(shopInfo->Description));
    noProduct.ShowDefaultNoProduct(products->empty(), shopInfo->NoProductDesc);
}

} // namespace

void CashShopPopup::OnOpenEnter(const Any& data, const Callback<>& open)
{
    // The type is only remembered here, since OnOpenEnd does the selecting. Box products are the
    // fallback.
    _cashShopType = DataOr(data, CASH_SHOP_TYPE::master_shop_box);
    PopupManager::UpdateData<MoneyBarPopup>(MoneyBarPopupData{MoneyBarType::ShopScene, Localize("LABEL_SHOP")});
    PushBackAction({this, &CashShopPopup::CloseCallBackButton});
    // The tabs must exist before the opening goes on, because OnOpenEnd searches the list that
    // this call fills.
    tabGrid->InitShopTab();
    PopupBase::OnOpenEnter(data, open);
}

void CashShopPopup::OnUpdateData(const Any& data)
{
    // The fallback is the current type, so an update without one selects the current tab again and
    // refills its page.
    _cashShopType = DataOr(data, _cashShopType);
    SelectTab(_cashShopType);
}

void CashShopPopup::SelectTab(CASH_SHOP_TYPE type)
{
    tabGrid->OpenShop(type);
}

void CashShopPopup::CloseCallBackButton()
{
    // Leaving the shop is a change of zone, back to the one that the scene manager gives as the
    // return zone. The back action set in OnOpenEnter comes here too.
    const Ref<zqSceneManager> scenes = zqSceneManager::Instance();
    scenes->ChangeGameZone(scenes->GetReturnZone());
}

void CashShopNoProduct::ShowPackageNoProduct(bool show)
{
    noProductSelector->GetObject().SetActive(show);
    if (show)
        noProductSelector->Select(NoProductSelector::Package);
}

void CashShopNoProduct::ShowDefaultNoProduct(bool show, const std::string& localMsg)
{
    noProductSelector->GetObject().SetActive(show);
    if (!show)
        return;
    const Ref<SceneObject> view = noProductSelector->Select(NoProductSelector::Default);
    // The message is a localization key. With none, the view keeps the text it already has.
    if (localMsg.empty())
        return;
    // The selector may give no view, which is reported in the same way as a view without a label.
    const Ref<Label> label = view ? view->GetComponentInChildren<Label>() : nullptr;
    if (!label) {
        Debug::LogError("CashShopNoProduct - the Default no-product view has no label");
        return;
    }
    label->SetText(Localize(localMsg));
}

void CashShopNoProduct::SetTipEnable(bool enable)
{
    objectTip->SetActive(enable);
}

void CashShopNoProduct::SetShopDesc(const std::string& desc)
{
    // An empty description changes neither the tip nor its text; any other one also turns the tip
    // on, even after SetTipEnable(false).
    if (desc.empty())
        return;
    objectTip->SetActive(true);
    labelShopDesc->SetText(desc);
}

void CashShopProductGrid::UpdateProducts(const Shared<MasterShopInfo>& shopInfo,
                                         const std::vector<Shared<MasterData::MasterShopProduct_Base>>* shopProducts)
{
    FillGrid(*this, productList, shopInfo, shopProducts);
}

void CashShopProductGrid_Store::UpdateProducts(
    const Shared<MasterShopInfo>& shopInfo,
    const std::vector<Shared<MasterData::MasterShopStoreProduct_Base>>* shopProducts)
{
    FillGrid(*this, productList, shopInfo, shopProducts);
}

void CashShopPage_Default::UpdatePage(const Shared<MasterShopInfo>& shopInfo)
{
    ShowProducts<MasterData::MasterShopProduct_Base>(*productGrid, *noProduct, shopInfo);
}

void CashShopPage_StoreDefault::UpdatePage(const Shared<MasterShopInfo>& shopInfo)
{
    ShowProducts<MasterData::MasterShopStoreProduct_Base>(*productGrid, *noProduct, shopInfo);
}

void CashShopPage_Package::UpdatePage(const Shared<MasterShopInfo>& shopInfo)
{
    // The type is kept because _Rebuild also runs from the radio, where no row is passed.
    _currentShopType = shopInfo->ShopType();
    _Rebuild();
}

void CashShopPage_Package::_Rebuild()
{
    const CashShopManager::Packages packages =
        CashShopManager::Instance()->GetMasterPackageInfoByShopType(_currentShopType);
    noProduct->ShowPackageNoProduct(packages.empty());
    gridPackage->ClearChilds();
    gridPackage->AddCells(packages);
}

void CashShopPage_Package::_UpdateGridPosition()
{
    gridPackage->ResetPosition();
}

void CashShopPage_Package::OnActivate()
{
    // This page never sets a shop description, so the tip is turned off whenever the page shows.
    noProduct->SetTipEnable(false);
    RadioStation::OnShopPackageUpdate.Add(this, &CashShopPage_Package::_Rebuild);
}

void CashShopPage_Package::OnDeactivate()
{
    // The same object and method as in OnActivate are named, so a hidden page stops rebuilding.
    RadioStation::OnShopPackageUpdate.Remove(this, &CashShopPage_Package::_Rebuild);
}

void CashShopTabGrid::OnCreated()
{
    GridBase::OnCreated();
    // The list becomes a lookup by type; if two entries share a type, the later one wins.
    for (const CashShopPage& page : customShopPage)
        customShopPageDic[page.cashShopType] = page.basePage;
}

void CashShopTabGrid::InitShopTab()
{
    ClearChilds();
    std::vector<CashShopTabGridCellData> tabs;
    // Locked rows get a tab as well. Each tab carries a reference to this grid, through which its
    // click comes back.
    for (const auto& row : MasterTable::Instance()->master_shop)
        tabs.push_back({Ref<CashShopTabGrid>{this}, row});
    // Rows of equal Order keep their order in the table: 20, 10, 20 becomes 10, then the first 20,
    // then the second.
    std::ranges::stable_sort(tabs, {}, [](const CashShopTabGridCellData& tab) { return tab.masterShop->Order; });
    AddCells(tabs);
    // The cells are collected after AddCells, as the selection methods walk this list and not the
    // rows.
    cashShopCellList = Cells<CashShopTabGridCell>();
}

void CashShopTabGrid::OpenShop(CASH_SHOP_TYPE shopType)
{
    for (const Ref<CashShopTabGridCell>& cell : cashShopCellList) {
        // Both tests must pass, so asking for a locked tab ends at the first open one. If rows
        // share a type, the first unlocked row is chosen.
        if (cell->cellData.masterShop->ShopType() == shopType && cell->cellData.masterShop->Unlocked()) {
            OnObjectSelected(cell);
            return;
        }
    }
    OpenDefault();
}

void CashShopTabGrid::OpenDefault()
{
    for (const Ref<CashShopTabGridCell>& cell : cashShopCellList) {
        if (cell->cellData.masterShop->Unlocked()) {
            OnObjectSelected(cell);
            return;
        }
    }
    // With all tabs locked, the null selection hides the pages and leaves every tab button
    // enabled.
    OnObjectSelected(nullptr);
}

void CashShopTabGrid::OnObjectSelected(const Ref<CashShopTabGridCell>& cell)
{
    // The chosen tab's button is disabled and the others are enabled, which also frees the tab
    // chosen before.
    for (const Ref<CashShopTabGridCell>& tab : cashShopCellList)
        tab->ButtonEnable(tab != cell);
    for (const auto& [type, page] : customShopPageDic)
        page->GetObject().SetActive(false);
    baseShopPage->GetObject().SetActive(false);
    if (!cell)
        return;

    const Shared<MasterShopInfo>& row = cell->cellData.masterShop;
    const auto custom = customShopPageDic.find(row->ShopType());
    const Ref<CashShopPage_Base> page = custom != customShopPageDic.end() ? custom->second : baseShopPage;
    // The other pages are already off, so one page shows at a time; it is switched on before it is
    // filled.
    page->GetObject().SetActive(true);
    page->UpdatePage(row);
    policyAgreement->Init(row->ShopType());
}

void CashShopTabGridCell::OnActivate()
{
    RadioStation::OnUpdateShopTab.Add(this, &CashShopTabGridCell::UpdateTabUI);
}

void CashShopTabGridCell::OnDeactivate()
{
    RadioStation::OnUpdateShopTab.Remove(this, &CashShopTabGridCell::UpdateTabUI);
}

void CashShopTabGridCell::UpdateCellData(const Any& item)
{
    // The row has to be stored before UpdateTabUI, which reads the type and the lock conditions
    // from it.
    cellData = item.Get<CashShopTabGridCellData>();
    GetObject().name = Format("Tab_{0}", EnumName(cellData.masterShop->ShopType()));
    labelShopName->SetText(Localize(cellData.masterShop->Name));
    UpdateTabUI();
}

bool CashShopTabGridCell::IsLocked() const
{
    const Shared<MasterShopInfo>& row = cellData.masterShop;
    const Ref<LocalUserData> me = LocalUserData::Instance();
    // League and level must both be reached. With an UnlockLevel of 5, level 4 is locked and level
    // 5 is not.
    return !me->CheckLeagueUnlock(row->UnlockLeague) || me->user_level < row->UnlockLevel;
}

void CashShopTabGridCell::UpdateTabUI()
{
    indicator->UpdateShopTabIndicator(cellData.masterShop->ShopType());
    objectLock->SetActive(IsLocked());
}

void CashShopTabGridCell::OnClickCell()
{
    // The click goes by the lock as last drawn by UpdateTabUI, so a newly met condition counts
    // only after OnUpdateShopTab or new cell data.
    if (!objectLock->IsActiveSelf()) {
        cellData.cashShopSelector->OnObjectSelected(Ref<CashShopTabGridCell>{this});
        return;
    }
    // The tab's name is localized first and then placed into the localized lock text.
    const std::string name = Localize("Label_Lock", Localize(cellData.masterShop->TabName));
    const std::string desc = Localize(cellData.masterShop->LockDesc);
    PopupManager::Open<ContentsLockPopup>(ContentsLockPopupData{name, desc});
}

void CashShopTabGridCell::ButtonEnable(bool value)
{
    buttonShop->SetIsEnabled(value);
}
