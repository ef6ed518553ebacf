#pragma once

#include "data/master/base_reward.h"
#include "data/master/defs/defs_box.h"
#include "lobby/shop/gacha/gacha_popup_data.h"
#include "ui/widgets.h"

class GachaBoxMakerTemplate;
class LabelGradeArray;
class ObjectSelector;
class WASPacketBase;
namespace MasterData {
struct MasterShopPackageBase;
}

/// The bonus a package gives on top, shown only when there is one.
class CashShopPackageBonus : public Component {
public:
    void UpdateBonus(uint32_t bonus);

private:
    Ref<Label> labelBonus;

    ENGINE_COMPONENT(CashShopPackageBonus, Component, labelBonus)
};

/// One thing that a package holds, as its panel shows it.
class CashShop_Product : public Component {
public:
    virtual bool IsBox() const { return false; }
    virtual void UpdateProduct(uint32_t /*type1*/, uint32_t /*type2*/, uint32_t /*amount*/) {}
    virtual void ShowProductInfo() {}

protected:
    OptionalRef<SceneObject> PivotEffect;
    OptionalRef<SceneObject> LoadedEffect;

    ENGINE_COMPONENT(CashShop_Product, Component, PivotEffect, LoadedEffect)
};

/// A box in a package, on its stand; a tap tells what it holds.
class CashShop_Product_Box : public CashShop_Product {
public:
    bool IsBox() const override { return true; }
    void UpdateProduct(uint32_t type1, uint32_t type2, uint32_t amount) override;
    void ShowProductInfo() override;

private:
    Ref<GachaBoxMakerTemplate> boxMaker;
    Shared<DefsBox::BaseBoxObject> _boxObject;

    ENGINE_COMPONENT(CashShop_Product_Box, CashShop_Product, boxMaker)
};

/// Anything else in a package: its icon, how many and its name.
class CashShop_Product_Normal : public CashShop_Product {
public:
    void UpdateProduct(uint32_t type1, uint32_t type2, uint32_t amount) override;

private:
    Ref<Picture> textureIcon;
    Ref<Label> labelAmount;
    Ref<Label> labelName;

    ENGINE_COMPONENT(CashShop_Product_Normal, CashShop_Product, textureIcon, labelAmount, labelName)
};

/// The panel of a package, in the shop's list and in its offer. It is bought through the platform's store and what it
/// gave is shown in one presentation. Every widget may be left out of a panel's template.
class CashShopPackageInfo : public Component {
public:
    enum class PackageState { NormalState, SoldOutState, LockedState };

    virtual void UpdateProductInfo(const Shared<MasterData::MasterShopPackageBase>& package);
    void OnClickPackage();

    /// Set by the offer dialog: a purchase closes it.
    Callback<> OnBuyEndCallBack;

    /// How many reply keys a package's delivery can carry, "rewards1" and on.
    static constexpr int kMostRewardKeys = 10;

private:
    void _SetGray(bool enable);
    void _UpdateGetItem(WASPacketBase& request);
    void _FileRewards(size_t item, const std::vector<MasterData::BaseReward>& rewards);
    void _OnDelivered();
    void _ShowRewards();

    OptionalRef<SceneObject> objetUIRoot;
    OptionalRef<Label> labelPackageName;
    OptionalRef<Label> labelLimitedCount;
    OptionalRef<SceneObject> limitedOffer;
    OptionalRef<LabelGradeArray> labelPrice;
    OptionalRef<Label> titleLabelProductInfo1;
    OptionalRef<Label> titleLabelProductInfo2;
    OptionalRef<Label> titleLabelProductInfo3;
    OptionalRef<Label> mainLabelProductInfo1;
    OptionalRef<Label> mainLabelProductInfo2;
    OptionalRef<Label> mainLabelProductInfo3;
    OptionalRef<Label> subLabelProductInfo1;
    OptionalRef<Label> subLabelProductInfo2;
    OptionalRef<Label> subLabelProductInfo3;
    OptionalRef<CashShopPackageBonus> packageBonus;
    OptionalRef<ObjectSelector> packageStateSelector;
    OptionalRef<Label> labelLock;
    std::vector<Ref<CashShop_Product>> products;

    PackageState _packageState = PackageState::NormalState;
    Shared<MasterData::MasterShopPackageBase> _masterPackageData;
    std::vector<GachaPopupData> _packageRewards;
    std::vector<MasterData::BaseReward> _packageNoBoxRewards;
    bool _gray = false;

    ENGINE_COMPONENT(CashShopPackageInfo, Component, objetUIRoot, labelPackageName, labelLimitedCount, limitedOffer,
                     labelPrice, titleLabelProductInfo1, titleLabelProductInfo2, titleLabelProductInfo3,
                     mainLabelProductInfo1, mainLabelProductInfo2, mainLabelProductInfo3, subLabelProductInfo1,
                     subLabelProductInfo2, subLabelProductInfo3, packageBonus, packageStateSelector, labelLock,
                     products)
};
