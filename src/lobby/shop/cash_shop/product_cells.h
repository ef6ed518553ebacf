#pragma once

#include "lobby/shop/cash_shop/cash_shop_popup.h"

class CashShopPackageInfo;
class GachaBoxMakerTemplate;
class SpriteGradeArray;
class ZantoNewBuyButton;
struct GunSelectInfo;
namespace MasterData {
struct MasterShopPackageBase;
struct MasterShop_Base;
struct MasterShop_Box;
struct MasterShop_GunWildCard;
} // namespace MasterData

/// A product paid in the game's currencies: its name, what it gives, its price and how many are left today.
class CashShopProductGridCell : public GridCellBase {
public:
    void UpdateCellData(const Any& item) override;
    virtual void UpdateData();
    virtual void UpdatePuchaseLimit();
    virtual void OnBuy();
    virtual void OnBuyDisable();
    virtual void PostBuy() { UpdateData(); }

protected:
    void _BindButton();

    Ref<Label> labelName;
    Ref<Label> labelDesc;
    Ref<Label> labelPurchaseLimit;
    Ref<Sprite> spriteIcon;
    Ref<ZantoNewBuyButton> buyButton;
    CashShopProductGridCellData cellData;

    ENGINE_COMPONENT(CashShopProductGridCell, GridCellBase, labelName, labelDesc, labelPurchaseLimit, spriteIcon,
                     buyButton)
};

/// Shows the purchase limit of a product on a label and its button.
void ShowPurchaseLimit(const MasterData::MasterShop_Base& product, Label& label, ZantoNewBuyButton& button);

/// A wildcard: its guns are chosen first, then the price of that many is asked.
class CashShopWildcardCell : public CashShopProductGridCell {
public:
    void UpdateData() override;
    void OnBuy() override;
    void OnBuyDisable() override;
    void OnSelectBuyList(const std::vector<GunSelectInfo>& list);
    void OnSelectUseFreeList(const std::vector<GunSelectInfo>& list);

private:
    void UpdateCellUI();
    void SendBuy();
    void WaitForWildCard();

    Shared<MasterData::MasterShop_GunWildCard> wildCardShopInfo;
    std::vector<GunSelectInfo> _selectList;
    Ref<SpriteGradeArray> spriteGradeStatus;
    bool _emptyGunRarity = false;

    ENGINE_COMPONENT(CashShopWildcardCell, CashShopProductGridCell, spriteGradeStatus)
};

/// A box on its stand, priced by the player's stars or league. Tapping it shows what it holds, and it is bought there.
class CashShopBoxCell : public GridCellBase {
public:
    void UpdateCellData(const Any& item) override;
    void OnClickBox();

private:
    void OnActivate() override;
    void OnDeactivate() override;
    void _Refresh();
    void _ShowLock();

    Ref<GachaBoxMakerTemplate> boxMaker;
    Ref<Label> labelBoxName;
    Ref<Label> labelGrade;
    Ref<Label> labelDesc;
    Ref<Label> labelPurchaseLimit;
    Ref<SceneObject> UnlockUIParent;
    Ref<ZantoNewBuyButton> buyButton;
    CashShopProductGridCellData _cellData;
    Shared<MasterData::MasterShop_Box> _boxProduct;
    OptionalRef<SceneObject> _unlockUI;

    ENGINE_COMPONENT(CashShopBoxCell, GridCellBase, boxMaker, labelBoxName, labelGrade, labelDesc, labelPurchaseLimit,
                     UnlockUIParent, buyButton)
};

/// Gems, sold by the platform's store at its own price.
class CashShopProductGridCell_Store : public GridCellBase {
public:
    void UpdateCellData(const Any& item) override;
    void UpdateData();
    void OnBuy();

private:
    Ref<Label> labelName;
    Ref<Label> labelDesc;
    Ref<Label> labelPurchaseLimit;
    Ref<Sprite> spriteIcon;
    Ref<Label> labelPrice;
    CashStoreProductGridCellData cellData;

    ENGINE_COMPONENT(CashShopProductGridCell_Store, GridCellBase, labelName, labelDesc, labelPurchaseLimit, spriteIcon,
                     labelPrice)
};

/// Holds the panel of one package.
class CashShopPage_PackageCell : public GridCellBase {
public:
    void UpdateCellData(const Any& item) override;

    /// The id from which package rows would collide with the store's gem products.
    static constexpr uint32_t kHighestPackageID = 10000;

private:
    Ref<SceneObject> pivotPackageInfoTemplate;
    Shared<MasterData::MasterShopPackageBase> _packageData;
    OptionalRef<CashShopPackageInfo> _loadedPackageInfo;

    ENGINE_COMPONENT(CashShopPage_PackageCell, GridCellBase, pivotPackageInfoTemplate)
};

/// The consumables of the black market, one cell each.
class BlackMarketConsumableGrid : public GridBase {
private:
    void OnActivated() override;

    ENGINE_COMPONENT(BlackMarketConsumableGrid, GridBase)
};

namespace ZANTO {
/// What a player may carry into a battle besides guns.
ENGINE_ENUM(ClientSideItemType, Potion, Repair, Stimpack, Grenade, AcidGrenade, Molotov);
} // namespace ZANTO
