#pragma once

#include "data/master/defs/defs_shop.h"
#include "ui/grid_base.h"
#include "ui/popup_base.h"
#include "ui/widgets.h"

class CashShopTabGrid;
class CashShopTabGridCell;
class ObjectSelector;
class PolicyAgreement;
namespace MasterData {
struct MasterShopInfo;
struct MasterShopProduct_Base;
struct MasterShopStoreProduct_Base;
} // namespace MasterData

/// The lobby's Shop zone: a column of tabs, one per shop tab row, and the page of the chosen one. Opened with the
/// `CASH_SHOP_TYPE` of the tab to show first.
class CashShopPopup : public PopupBase {
public:
    void SelectTab(DefsShop::CASH_SHOP_TYPE type);
    void CloseCallBackButton();

private:
    void OnOpenEnter(const Any& data, const Callback<>& open) override;
    void OnOpenEnd() override { SelectTab(_cashShopType); }
    void OnUpdateData(const Any& data) override;

    Ref<CashShopTabGrid> tabGrid;
    DefsShop::CASH_SHOP_TYPE _cashShopType = DefsShop::CASH_SHOP_TYPE::master_shop_box;

    ENGINE_COMPONENT(CashShopPopup, PopupBase, tabGrid)
};

/// What a page shows when its tab has nothing to sell.
class CashShopNoProduct : public Component {
public:
    enum class NoProductSelector { Default, Package };

    void ShowPackageNoProduct(bool show);
    void ShowDefaultNoProduct(bool show, const std::string& localMsg = {});
    void SetTipEnable(bool enable);
    void SetShopDesc(const std::string& desc);

private:
    Ref<ObjectSelector> noProductSelector;
    Ref<SceneObject> objectTip;
    Ref<Label> labelShopDesc;

    ENGINE_COMPONENT(CashShopNoProduct, Component, noProductSelector, objectTip, labelShopDesc)
};

/// The page of a tab. The base page is shown for tabs without a page of their own.
class CashShopPage_Base : public Component {
public:
    virtual void UpdatePage(const Shared<MasterData::MasterShopInfo>& /*shopInfo*/) {}

protected:
    Ref<CashShopNoProduct> noProduct;

    ENGINE_COMPONENT(CashShopPage_Base, Component, noProduct)
};

struct CashShopProductGridCellData {
    Shared<MasterData::MasterShopInfo> masterShopInfo;
    Shared<MasterData::MasterShopProduct_Base> masterShopProduct;
};

struct CashStoreProductGridCellData {
    Shared<MasterData::MasterShopInfo> masterShopInfo;
    Shared<MasterData::MasterShopStoreProduct_Base> masterShopProduct;
};

/// The products of a tab that are paid in the game's currencies; its cell template decides their kind of cell.
class CashShopProductGrid : public GridBase {
public:
    virtual void UpdateProducts(const Shared<MasterData::MasterShopInfo>& shopInfo,
                                const std::vector<Shared<MasterData::MasterShopProduct_Base>>* shopProducts);

    std::vector<CashShopProductGridCellData> productList;

    ENGINE_COMPONENT(CashShopProductGrid, GridBase)
};

/// The products of a tab that the platform's store sells.
class CashShopProductGrid_Store : public GridBase {
public:
    virtual void UpdateProducts(const Shared<MasterData::MasterShopInfo>& shopInfo,
                                const std::vector<Shared<MasterData::MasterShopStoreProduct_Base>>* shopProducts);

    std::vector<CashStoreProductGridCellData> productList;

    ENGINE_COMPONENT(CashShopProductGrid_Store, GridBase)
};

class CashShopPage_Default : public CashShopPage_Base {
public:
    void UpdatePage(const Shared<MasterData::MasterShopInfo>& shopInfo) override;

private:
    Ref<CashShopProductGrid> productGrid;

    ENGINE_COMPONENT(CashShopPage_Default, CashShopPage_Base, productGrid)
};

class CashShopPage_StoreDefault : public CashShopPage_Base {
public:
    void UpdatePage(const Shared<MasterData::MasterShopInfo>& shopInfo) override;

private:
    Ref<CashShopProductGrid_Store> productGrid;

    ENGINE_COMPONENT(CashShopPage_StoreDefault, CashShopPage_Base, productGrid)
};

/// The packages of a tab, one panel each. It rebuilds when a package sells out.
class CashShopPage_Package : public CashShopPage_Base {
public:
    void UpdatePage(const Shared<MasterData::MasterShopInfo>& shopInfo) override;
    void _UpdateGridPosition();

private:
    void OnActivate() override;
    void OnDeactivate() override;
    void _Rebuild();

    Ref<GridBase> gridPackage;
    DefsShop::CASH_SHOP_TYPE _currentShopType = DefsShop::CASH_SHOP_TYPE::UnDefined;

    ENGINE_COMPONENT(CashShopPage_Package, CashShopPage_Base, gridPackage)
};

/// A page that serves the tabs of one type.
struct CashShopPage {
    DefsShop::CASH_SHOP_TYPE cashShopType = DefsShop::CASH_SHOP_TYPE::UnDefined;
    Ref<CashShopPage_Base> basePage;

    ENGINE_RECORD(CashShopPage, cashShopType, basePage)
};

struct CashShopTabGridCellData {
    Ref<CashShopTabGrid> cashShopSelector;
    Shared<MasterData::MasterShopInfo> masterShop;
};

/// The count on a tab; nothing counts yet, so it stays hidden.
class ShopTabIndicator : public Component {
public:
    void UpdateShopTabIndicator(DefsShop::CASH_SHOP_TYPE /*shopType*/) { labelCount->GetObject().SetActive(false); }

private:
    Ref<Label> labelCount;

    ENGINE_COMPONENT(ShopTabIndicator, Component, labelCount)
};

/// The mark on the way into the shop.
class ShopIndicator : public Component {
private:
    void OnActivate() override { objectShopIndicator->SetActive(false); }

    Ref<SceneObject> objectShopIndicator;

    ENGINE_COMPONENT(ShopIndicator, Component, objectShopIndicator)
};

/// The tabs, and the pages that they show.
class CashShopTabGrid : public GridBase {
public:
    void InitShopTab();
    /// The tab of that type when it is open, else the first open tab.
    void OpenShop(DefsShop::CASH_SHOP_TYPE shopType);
    void OnObjectSelected(const Ref<CashShopTabGridCell>& cell);

private:
    void OpenDefault();
    void OnCreated() override;

    Ref<CashShopPage_Base> baseShopPage;
    std::vector<CashShopPage> customShopPage;
    Ref<PolicyAgreement> policyAgreement;
    std::vector<Ref<CashShopTabGridCell>> cashShopCellList;
    std::map<DefsShop::CASH_SHOP_TYPE, Ref<CashShopPage_Base>> customShopPageDic;

    ENGINE_COMPONENT(CashShopTabGrid, GridBase, baseShopPage, customShopPage, policyAgreement)
};

class CashShopTabGridCell : public GridCellBase {
public:
    void UpdateCellData(const Any& item) override;
    void OnClickCell();
    void ButtonEnable(bool value);
    bool IsLocked() const;

    CashShopTabGridCellData cellData;

private:
    void UpdateTabUI();
    void OnActivate() override;
    void OnDeactivate() override;

    Ref<Label> labelShopName;
    Ref<Button> buttonShop;
    Ref<ShopTabIndicator> indicator;
    Ref<SceneObject> objectLock;

    ENGINE_COMPONENT(CashShopTabGridCell, GridCellBase, labelShopName, buttonShop, indicator, objectLock)
};
