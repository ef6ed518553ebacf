#pragma once

#include "social/family/shop/family_shop_tab.h"
#include "ui/popup_base.h"

class ZantoNewBuyButton;

namespace ZANTO::Family {

struct BuyFamilyShopItemPopupData {
    ShopProduct productInfo;
    /// Run after each purchase.
    Callback<> forceUpdateShopList;
};

struct BuyButtonCellData {
    uint32_t productType = 0;
    uint32_t price = 0;
    uint32_t count = 0;
    Callback<> buyCallback;
};

/// The buttons for an offer: one unit, and as many as the stock and the player's points allow, rounded to a power of
/// ten when not all can be paid for. None for an offer without stock or without units.
std::vector<BuyButtonCellData> AddBuyButtons(uint32_t type, uint32_t remaining, uint32_t buyUnit, uint32_t priceUnit,
                                             uint32_t familyPoints);

/// Buys an offer of the family shop that is not a wildcard.
class BuyFamilyShopItemPopup : public PopupBase {
public:
    void OnOpenEnter(const Any& data, const Callback<>& open) override;
    void UpdateUI(ShopProduct shopData);
    void OnOpenDetailPopup();

private:
    void _BuyFamilyShopProduct(uint32_t unitCount);

    Ref<Picture> productIcon;
    Ref<TextureGradeArray> productBackgroundGrade;
    Ref<Label> title;
    Ref<ObjectSelector> levelSelector;
    Ref<Slider> levelGauge;
    Ref<Label> levelCountLabel;
    Ref<Label> levelLabel;
    Ref<Label> amountLabel;
    Ref<Label> productName;
    Ref<Label> productGrade;
    Ref<GridBase> buyButtonGrid;
    std::optional<BuyFamilyShopItemPopupData> _curData;
    RewardRow _rewardInfo;

    ENGINE_COMPONENT(BuyFamilyShopItemPopup, PopupBase, productIcon, productBackgroundGrade, title, levelSelector,
                     levelGauge, levelCountLabel, levelLabel, amountLabel, productName, productGrade, buyButtonGrid)
};

class BuyButtonCell : public GridCellBase {
public:
    void UpdateCellData(const Any& data) override;

private:
    Ref<ZantoNewBuyButton> buyButton;

    ENGINE_COMPONENT(BuyButtonCell, GridCellBase, buyButton)
};

/// What the shop can tell about an item: the add-on's or the gun's own popup.
void OpenProductDetail(uint32_t rewardType, uint32_t id);

} // namespace ZANTO::Family
