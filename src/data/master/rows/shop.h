#pragma once

#include "core/prelude.h"
#include "data/master/base_reward.h"
#include "data/master/defs/defs_box.h"
#include "data/master/defs/defs_reward.h"
#include "data/master/defs/defs_shop.h"

class WASPacketBase;
struct ProductData;

// What these rows do (their locks, purchases and package rules) is defined with the cash shop, in
// lobby/shop/shop_rules.cpp, since it takes the player's profile and the web API.
namespace MasterData {

struct MasterCharacterCostumeInfo;

/// A tab of the cash shop.
struct MasterShopInfo {
    DefsShop::CASH_SHOP_TYPE ShopType() const;
    /// Whether the player's highest league and level open it.
    bool Unlocked() const;

    uint32_t ID = 0;
    std::string ShopObjectName; ///< Names a `CASH_SHOP_TYPE`, and so the table of its products.
    uint32_t Order = 0;
    std::string Name;
    std::string TabName;
    std::string Description;
    std::string Seller_RTexture;
    uint32_t UnlockLeague = 0;
    uint32_t UnlockLevel = 0;
    std::string LockDesc;
    std::string NoProductDesc;
    std::string PolicyAgreementDesc;
    std::string PolicyAgreementUrl;

    ENGINE_RECORD(MasterShopInfo, ID, ShopObjectName, Order, Name, TabName, Description, Seller_RTexture, UnlockLeague,
                  UnlockLevel, LockDesc, NoProductDesc, PolicyAgreementDesc, PolicyAgreementUrl)

private:
    mutable std::optional<DefsShop::CASH_SHOP_TYPE> _shopType;
};

/// A product of the platform's store.
struct MasterShopProductBase {
    /// How the store's purchase service names it.
    ProductData GetProductData() const;

    uint32_t ID = 0;
    std::string ProductName; ///< Its id in the catalogue of the store.
    std::string ProductID;

    ENGINE_RECORD(MasterShopProductBase, ID, ProductName, ProductID)
};

struct MasterShopProduct_Android : MasterShopProductBase {
    uint32_t Kor_Price = 0;

    ENGINE_DERIVED_RECORD(MasterShopProduct_Android, MasterShopProductBase, Kor_Price)
};

struct MasterShopProduct_iOS : MasterShopProductBase {
    std::string AppleID;

    ENGINE_DERIVED_RECORD(MasterShopProduct_iOS, MasterShopProductBase, AppleID)
};

/// Anything that the shop sells. Its purchases outlive the call that starts them, so they hold on to the row.
struct MasterShop_Base : std::enable_shared_from_this<MasterShop_Base> {
    virtual ~MasterShop_Base() = default;

    /// This row, as the table holds it. A table that keeps its rows in one block hands out rows that no pointer of
    /// their own owns; such a row is copied, which is as good, since rows never change.
    template <class T>
    Shared<const T> Self() const
    {
        if (const std::shared_ptr<const MasterShop_Base> owned = weak_from_this().lock())
            return Shared<const T>{std::static_pointer_cast<const T>(owned)};
        return Shared<const T>{std::static_pointer_cast<const T>(_CopyRow())};
    }

    /// A copy of the whole row, of its own class: a copy made as a base would lose what the row does.
    virtual std::shared_ptr<const MasterShop_Base> _CopyRow() const = 0;

    virtual std::string LocalDesc() const;
    virtual DefsReward::RewardType ProductType() const { return DefsReward::RewardType::NONE; }
    virtual DefsShop::SHOP_LIMIT_ID ShopLimitID() const { return DefsShop::SHOP_LIMIT_ID::NONE; }

    uint32_t ID = 0;
    std::string Name;
    std::string Description;
    uint32_t Order = 0;
    std::string Icon;
    /// Told when the last purchase of this row has succeeded. Set by whoever bought it.
    mutable Callback<> PostBuy;

    ENGINE_RECORD(MasterShop_Base, ID, Name, Description, Order, Icon)
};

/// Sold for real money, through the platform's store.
struct MasterShopStoreProduct_Base : MasterShop_Base {
    Shared<MasterShopProduct_Android> MasterProduct() const;
    /// Adds what this product does with its delivery to the request that confirms the store's purchase.
    virtual void _GetItem(WASPacketBase& packet) const = 0;

    uint32_t ProductID_TShopProduct_ID = 0;

    ENGINE_DERIVED_RECORD(MasterShopStoreProduct_Base, MasterShop_Base, ProductID_TShopProduct_ID)
};

struct MasterShop_Gem : MasterShopStoreProduct_Base {
    std::shared_ptr<const MasterShop_Base> _CopyRow() const override
    {
        return std::make_shared<const MasterShop_Gem>(*this);
    }
    std::string LocalDesc() const override;
    DefsReward::RewardType ProductType() const override { return DefsReward::RewardType::GEM; }
    void _GetItem(WASPacketBase& packet) const override;

    int32_t Gem = 0;

    ENGINE_DERIVED_RECORD(MasterShop_Gem, MasterShopStoreProduct_Base, Gem)
};

/// Sold for one of the game's own currencies.
struct MasterShopProduct_Base : MasterShop_Base {
    /// Asks for confirmation of the price, then buys. `callBack` becomes `PostBuy`.
    virtual void OnBuy(Callback<> callBack) const;
    /// The purchase request itself; none for kinds that are bought elsewhere.
    virtual void _SendBuy() const {}
    DefsShop::CURRENCY_TYPE Currency() const { return static_cast<DefsShop::CURRENCY_TYPE>(PriceType); }

    uint32_t PriceType = 0; ///< A `DefsShop::CURRENCY_TYPE`.
    uint32_t Price = 0;

    ENGINE_DERIVED_RECORD(MasterShopProduct_Base, MasterShop_Base, PriceType, Price)
};

struct MasterShop_Box : MasterShopProduct_Base {
    std::shared_ptr<const MasterShop_Base> _CopyRow() const override
    {
        return std::make_shared<const MasterShop_Box>(*this);
    }
    /// A box has no confirmation of its own: its information panel is where it is bought.
    void OnBuy(Callback<> callBack) const override;
    DefsShop::SHOP_LIMIT_ID ShopLimitID() const override { return DefsShop::SHOP_LIMIT_ID::BOX_SHOP; }
    DefsBox::BoxType BoxType() const;
    /// Locked below its level, and while its tutorial has not been cleared.
    bool IsLock() const;
    /// Which model of its kind: a PvP box's follows the player's league.
    uint32_t BoxIndex() const;

    static constexpr uint32_t kLastLockingTutorial = 16;

    std::string Category;
    uint32_t UnLockLevel = 0;
    uint32_t UnLockTutorialID = 0;
    std::string AssetBundleName;
    std::string LockAssetBundleName; ///< The template of the lock, within `AssetBundleName`.
    std::string LockMsgStringID;
    uint32_t BoxGrade = 0;
    uint32_t DailyLimit = 0;

    ENGINE_DERIVED_RECORD(MasterShop_Box, MasterShopProduct_Base, Category, UnLockLevel, UnLockTutorialID,
                          AssetBundleName, LockAssetBundleName, LockMsgStringID, BoxGrade, DailyLimit)
};

struct MasterShop_Gold : MasterShopProduct_Base {
    std::shared_ptr<const MasterShop_Base> _CopyRow() const override
    {
        return std::make_shared<const MasterShop_Gold>(*this);
    }
    std::string LocalDesc() const override;
    DefsReward::RewardType ProductType() const override { return DefsReward::RewardType::GOLD; }
    void _SendBuy() const override;

    int32_t Gold = 0;

    ENGINE_DERIVED_RECORD(MasterShop_Gold, MasterShopProduct_Base, Gold)
};

/// A card that counts for any owned gun of one rarity.
struct MasterShop_GunWildCard : MasterShopProduct_Base {
    std::shared_ptr<const MasterShop_Base> _CopyRow() const override
    {
        return std::make_shared<const MasterShop_GunWildCard>(*this);
    }
    DefsReward::RewardType ProductType() const override { return DefsReward::RewardType::WILD_CARD; }
    DefsShop::SHOP_LIMIT_ID ShopLimitID() const override { return DefsShop::SHOP_LIMIT_ID::WILD_CARD_SHOP; }

    uint32_t GunRarity_TGunRarity_ID = 0;

    ENGINE_DERIVED_RECORD(MasterShop_GunWildCard, MasterShopProduct_Base, GunRarity_TGunRarity_ID)
};

/// On sale only to players who have reached a league.
struct MasterShop_BaseLeagueLock : MasterShopProduct_Base {
    bool IsLockByLeague() const;

    uint32_t UnlockLeague = 0;

    ENGINE_DERIVED_RECORD(MasterShop_BaseLeagueLock, MasterShopProduct_Base, UnlockLeague)
};

struct MasterShop_Car : MasterShop_BaseLeagueLock {
    std::shared_ptr<const MasterShop_Base> _CopyRow() const override
    {
        return std::make_shared<const MasterShop_Car>(*this);
    }
    DefsReward::RewardType ProductType() const override { return DefsReward::RewardType::CAR; }

    uint32_t CarID_TCar_CarID = 0;
    uint32_t DefaultSkin_TCarSkin_ID = 0;
    uint32_t TalentPoint = 0;

    ENGINE_DERIVED_RECORD(MasterShop_Car, MasterShop_BaseLeagueLock, CarID_TCar_CarID, DefaultSkin_TCarSkin_ID,
                          TalentPoint)
};

struct MasterShop_CarSkin : MasterShop_BaseLeagueLock {
    std::shared_ptr<const MasterShop_Base> _CopyRow() const override
    {
        return std::make_shared<const MasterShop_CarSkin>(*this);
    }
    DefsReward::RewardType ProductType() const override { return DefsReward::RewardType::CAR_SKIN; }
    /// Hidden skins are listed only to their owners.
    bool IsHide() const { return Hide != 0; }

    uint32_t CarID_TCar_CarID = 0;
    uint32_t CarSkinID_TCarSkin_ID = 0;
    uint32_t TalentPoint = 0;
    uint32_t Hide = 0;

    ENGINE_DERIVED_RECORD(MasterShop_CarSkin, MasterShop_BaseLeagueLock, CarID_TCar_CarID, CarSkinID_TCarSkin_ID,
                          TalentPoint, Hide)
};

struct MasterShop_Character : MasterShop_BaseLeagueLock {
    std::shared_ptr<const MasterShop_Base> _CopyRow() const override
    {
        return std::make_shared<const MasterShop_Character>(*this);
    }
    DefsReward::RewardType ProductType() const override { return DefsReward::RewardType::CHARACTER; }

    uint32_t CharacterID_TCharacter_CharacterID = 0;
    uint32_t TalentPoint = 0;

    ENGINE_DERIVED_RECORD(MasterShop_Character, MasterShop_BaseLeagueLock, CharacterID_TCharacter_CharacterID,
                          TalentPoint)
};

struct MasterShop_Costume : MasterShop_BaseLeagueLock {
    std::shared_ptr<const MasterShop_Base> _CopyRow() const override
    {
        return std::make_shared<const MasterShop_Costume>(*this);
    }
    DefsReward::RewardType ProductType() const override { return DefsReward::RewardType::COSTUME; }
    /// Hidden costumes are listed only to their owners.
    bool IsHide() const { return Hide != 0; }
    /// The costume on sale.
    Shared<MasterCharacterCostumeInfo> MasterData() const;

    uint32_t ID_TCostume_ID = 0;
    uint32_t TalentPoint = 0;
    uint32_t Hide = 0;

    ENGINE_DERIVED_RECORD(MasterShop_Costume, MasterShop_BaseLeagueLock, ID_TCostume_ID, TalentPoint, Hide)
};

/// A bundle of rewards sold for real money.
struct MasterShopPackageBase {
    DefsShop::CASH_SHOP_TYPE TabType() const;
    DefsShop::PackageOfferType PackageOfferType() const;
    DefsShop::PackageOfferShowTime PackageOfferShowTimeType() const;
    DefsShop::PackagePopupCondition PackagePopupConditionType() const;

    std::string LocalizedName() const;
    Shared<MasterShopProduct_Android> MasterProduct() const;
    std::string ProductName() const;
    /// How often the player has bought it.
    uint32_t CurrentLimitCount() const;
    bool IsLimitedOffer() const { return BuyLimitCount != 0; }
    /// A limit of 0 counts as sold out from the start.
    bool IsSoldOut() const { return CurrentLimitCount() >= BuyLimitCount; }
    /// The reward of its content row of that index; all 0 past the last one.
    BaseReward GetPackageItem(size_t index) const;
    /// Whether the tab of that type lists it now.
    bool IsShowingPackage(DefsShop::CASH_SHOP_TYPE shopType) const;
    /// Whether the player's league is one that it is offered to.
    bool CheckOfferType() const;
    /// Says which leagues it is offered to.
    std::string GetOfferTypeString() const;
    /// Whether it offers itself now, after that condition with that value. Draws its ratio.
    bool CheckPopupCondition(DefsShop::PackagePopupCondition condition, uint32_t value) const;

    uint32_t ID = 0;
    uint32_t ProductID_TShopProduct_ID = 0;
    std::string PackageTab;
    uint32_t BuyLimitCount = 0;
    uint32_t BuyLimitResetTerm = 0; ///< Not 0 when the server resets the count.
    std::string OfferShowTime;
    std::string OfferType;
    uint32_t OfferValue_1 = 0;
    uint32_t OfferValue_2 = 0;
    uint32_t ItemId = 0;
    uint32_t PopupUse = 0;
    std::string PopupCondition;
    uint32_t PopupConditionValue = 0;
    uint32_t PopupOnce = 0;
    uint32_t PopupRatio = 0; ///< Percent.
    uint32_t BonusValue = 0;
    uint32_t Order = 0;
    std::string Name;
    std::string PrefabAssetBundle;
    std::string Prefab;
    std::string PrefabPopup;
    std::string Local_TitleItemInfo_1;
    std::string Local_TitleItemInfo_2;
    std::string Local_TitleItemInfo_3;
    std::string Local_MainItemInfo_1;
    std::string Local_MainItemInfo_2;
    std::string Local_MainItemInfo_3;
    std::string Local_SubItemInfo_1;
    std::string Local_SubItemInfo_2;
    std::string Local_SubItemInfo_3;

    ENGINE_RECORD(MasterShopPackageBase, ID, ProductID_TShopProduct_ID, PackageTab, BuyLimitCount, BuyLimitResetTerm,
                  OfferShowTime, OfferType, OfferValue_1, OfferValue_2, ItemId, PopupUse, PopupCondition,
                  PopupConditionValue, PopupOnce, PopupRatio, BonusValue, Order, Name, PrefabAssetBundle, Prefab,
                  PrefabPopup, Local_TitleItemInfo_1, Local_TitleItemInfo_2, Local_TitleItemInfo_3,
                  Local_MainItemInfo_1, Local_MainItemInfo_2, Local_MainItemInfo_3, Local_SubItemInfo_1,
                  Local_SubItemInfo_2, Local_SubItemInfo_3)

private:
    mutable std::optional<DefsShop::CASH_SHOP_TYPE> _tabType;
    mutable std::optional<DefsShop::PackageOfferType> _offerType;
    mutable std::optional<DefsShop::PackageOfferShowTime> _offerShowTime;
    mutable std::optional<DefsShop::PackagePopupCondition> _popupCondition;
};

/// One reward of a package. The rows of a package share its `ItemId` as their `ID`.
struct MasterShopPackageItem {
    uint32_t ID = 0;
    uint32_t Type1 = 0;
    uint32_t Type2 = 0;
    uint32_t Amount = 0;

    ENGINE_RECORD(MasterShopPackageItem, ID, Type1, Type2, Amount)
};

} // namespace MasterData
