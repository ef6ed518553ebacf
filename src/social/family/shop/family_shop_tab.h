#pragma once

#include "net/web/was_request.h"
#include "social/family/family_popup.h"
#include "social/family/family_red_dot.h"

class GrayScaleButton;
class TextureGradeArray;

namespace MasterData {
struct MasterRewardTable;
}

namespace VantorTool {
class DurationIndicator;
}

namespace ZANTO::Family {

using ShopProduct = Shared<MasterData::WASObject_FamilyShopProduct>;
using RewardRow = Shared<MasterData::MasterRewardTable>;

/// The day's offer of the family shop, fetched at most once a day, and bought with family points.
class FamilyShopTab : public FamilyTabBase {
public:
    void InitTab() override;
    /// Draws every cell from the profile again, without building the list anew.
    void ForceUpdateShopList();

private:
    void ForceUpdateProduct(uint32_t rewardType, uint32_t id);
    void OnActivate() override;
    void OnDeactivate() override;
    void ForceUpdateGun(uint32_t gunID);
    void ForceUpdateGunAddon(uint32_t addonID);
    void _ReqestProductList();
    void _UpdateShopList(bool refresh);
    void _CountDownTo(DateTime refreshAt);

    Ref<FamilyTabController> tabController;
    Ref<ScrollView> productListView;
    Ref<GridBase> productListGrid;
    Ref<VantorTool::DurationIndicator> refreshTimer;
    bool alwaysRefreshAnimation = true;
    std::map<uint32_t, Ref<class FamilyShopCell>> _shopCells;

    ENGINE_COMPONENT(FamilyShopTab, FamilyTabBase, tabController, productListView, productListGrid, refreshTimer,
                     alwaysRefreshAnimation)
};

struct FamilyShopCellData {
    ShopProduct productInfo;
    RewardRow rewardInfo;
    float delay = -1;
    Ref<FamilyShopTab> shopTab;
};

/// What one offer holds of an item that the player may own: level and cards.
struct OwnedProgress {
    uint32_t level = 0;
    uint32_t count = 0;
    uint32_t maxCount = 0;
    bool maxLevel = false;
};
/// Nothing for an item that is not owned or has no levels.
std::optional<OwnedProgress> OwnedProgressOf(uint32_t rewardType, uint32_t id);

/// Draws an offer's item as the shop shows it: grade, name, picture and the player's progress with it.
struct ProductView {
    Ref<Picture> productIcon;
    Ref<TextureGradeArray> productBackgroundGrade;
    Ref<ObjectSelector> levelSelector;
    Ref<Slider> levelGauge;
    Ref<Label> levelCountLabel;
    Ref<Label> levelLabel;
    Ref<Label> productName;
    Ref<Label> productGrade;

    void Show(const MasterData::WASObject_FamilyShopProduct& offer, const MasterData::MasterRewardTable& row) const;
};

class FamilyShopCell : public GridCellBase {
public:
    uint32_t ShopIndex() const;
    void UpdateCellData(const Any& data) override;
    using GridCellBase::UpdateUI;
    void UpdateUI(ShopProduct shopData, RewardRow rewardData);
    void OpenBuyPopup();
    void OnOpenDetailPopup();

private:
    uint32_t RemainCount() const;
    uint32_t ProductRarity() const;
    void OnCreated() override;
    void OnDeactivate() override;
    void _ShowEffect();
    void _OnBuyWildCard(const std::vector<GunSelectInfo>& guns);

    Ref<SceneObject> productPivot;
    Ref<Picture> productIcon;
    Ref<TextureGradeArray> productBackgroundGrade;
    Ref<ObjectSelector> levelSelector;
    Ref<Slider> levelGauge;
    Ref<Label> levelCountLabel;
    Ref<Label> levelLabel;
    Ref<Label> amountLabel;
    Ref<SceneObject> soldOut;
    Ref<GrayScaleButton> cellButton;
    Ref<Label> productName;
    Ref<Label> productGrade;
    Ref<Label> priceLabel;
    OptionalRef<ObjectSelector> effectSelector;
    Ref<FamilyShopTab> _shopTab;
    RewardRow _rewardInfo;
    ShopProduct _productData;
    Color _initialPriceLabelColor;

    ENGINE_COMPONENT(FamilyShopCell, GridCellBase, productPivot, productIcon, productBackgroundGrade, levelSelector,
                     levelGauge, levelCountLabel, levelLabel, amountLabel, soldOut, cellButton, productName,
                     productGrade, priceLabel, effectSelector)
};

/// The shop tab's badge: a new day brings a new offer.
class FamilyShopRedDot : public FamilyRedDot {
    void OnActivate() override;
    void OnDeactivate() override;

    ENGINE_COMPONENT(FamilyShopRedDot, FamilyRedDot)
};

/// When the family shop was last fetched, on the server's clock; none before the first time.
std::optional<DateTime> FamilyShopLastUpdateTime();

} // namespace ZANTO::Family
