// What the shop's rows do: their locks, their purchases and the rules by which packages are listed and offered.
#include "core/ceo.h"
#include "core/radio_station.h"
#include "data/master/master_table.h"
#include "data/master/rows/columns.h"
#include "data/master/rows/league.h"
#include "data/master/rows/shop.h"
#include "lobby/shop/cash_shop_manager.h"
#include "lobby/shop/gacha/gacha_popup.h"
#include "net/web/local_user_data.h"
#include "net/web/requests/shop_requests.h"
#include "tutorials/tutorial_manager.h"
#include "ui/info_popup.h"
#include "ui/popup_manager.h"
#include "ui/simple_info_popup.h"

#include <boost/json/value.hpp>

namespace MasterData {
namespace {

// A player without a league record counts as league 0. In the offer rules below, such a player
// fails "at least league 1" but passes "at most league 1".
uint32_t CurrentLeague()
{
    const auto& league = LocalUserData::Instance()->league;
    return league ? league->league_master_id : 0;
}

/// The cached value of an enumeration column, parsed on first use. Unknown text is logged and reads as 0.
template <class E>
E Cached(std::optional<E>& cache, const std::string& column)
{
    // The optional tells "not parsed yet" from a parsed 0, so unknown text is parsed and logged
    // once per row and not on every call.
    if (!cache)
        cache = EnumColumn<E>(column);
    return *cache;
}

/// What every purchase does once the server has granted it.
void OnBought(const MasterShop_Base& product)
{
    RadioStation::UpdateShopTab();
    RadioStation::UserDataUpdated();
    product.PostBuy();
    SimpleInfoPopup::ShowSimpleInfo(Localize("Code_Purchase_Notification", Localize(product.Name)));
    RadioStation::DoCurrencyAnimation();
}

/// Holds the currency bar until the purchase is shown, and lets it go again when the purchase fails.
void HoldCurrencyFor(WASPacketBase& packet, const Shared<const MasterShop_Base>& product)
{
    RadioStation::SetStopCurrencyUpdate(true);
    // The success handler owns a share of the row, which keeps it alive until the reply comes. The
    // handlers are only attached here; sending is left to the caller.
    packet.OnSuccess(Unowned{[product] { OnBought(*product); }}).OnFailure(Unowned{[] {
        RadioStation::SetStopCurrencyUpdate(false);
    }});
}

} // namespace

DefsShop::CASH_SHOP_TYPE MasterShopInfo::ShopType() const
{
    return Cached(_shopType, ShopObjectName);
}

bool MasterShopInfo::Unlocked() const
{
    const Ref<LocalUserData> me = LocalUserData::Instance();
    // Tests the highest league ever reached, not the present one: with UnlockLeague 3, a player
    // who reached 5 and fell back to 2 keeps the shop. Both limits are inclusive.
    return me->user_highest_league_master_id >= UnlockLeague && me->user_level >= UnlockLevel;
}

ProductData MasterShopProductBase::GetProductData() const
{
    return {.productName = ProductName, .productID = ProductID};
}

void MasterShopProduct_Base::OnBuy(Callback<> callBack) const
{
    // Stored on the shared row, not in the request, so a later OnBuy on the same product replaces
    // it. It runs only after a granted purchase, not when the dialog is declined.
    PostBuy = std::move(callBack);
    const auto self = Self<MasterShopProduct_Base>();
    // Nothing is sent until the player confirms, which calls _SendBuy of the concrete product. The
    // second callback takes the loading indicator away.
    PopupManager::Open<InfoPopup>(
        InfoPopupData::MakePurchaseInfo(Currency(), Price, Localize(Name), Unowned{[self] { self->_SendBuy(); }}),
        Unowned{[] { CEO::Instance()->ShowLoadingIndicator(false); }});
}

// Two locks, tested in turn. An UnLockLevel of 0 means no level lock; with 10, level 9 is locked
// and level 10 goes on to the tutorial test. Tutorial ids outside 1 to kLastLockingTutorial lock
// nothing.
bool MasterShop_Box::IsLock() const
{
    if (UnLockLevel != 0 && LocalUserData::Instance()->user_level < UnLockLevel)
        return true;
    if (UnLockTutorialID >= 1 && UnLockTutorialID <= kLastLockingTutorial)
        return TutorialManager::Instance()->GetState(static_cast<TutorialID>(UnLockTutorialID)) != TutorialState::CLEAR;
    return false;
}

uint32_t MasterShop_Box::BoxIndex() const
{
    if (BoxType() == DefsBox::BoxType::StoryBox)
        return 0;
    // The same grade can be a different box in each league, so the index depends on where the
    // player stands now. A missing row is logged and shows box 0.
    const auto box = MasterTable::Instance()->GetMasterLeaguePvPBoxByLeagueAndGrade(CurrentLeague(), BoxGrade);
    if (!box) {
        Debug::LogErrorFormat("MasterShop_Box - Invalid Grade PvPBoxIndex : {0}", BoxGrade);
        return 0;
    }
    return box->PvPBoxIndex();
}

void MasterShop_Box::OnBuy(Callback<> callBack) const
{
    const DefsBox::BoxType boxType = BoxType();
    // Fixed before the request is sent, so the popup shows the box of the league in which it was
    // bought, even if the league changes before the reply. Other box types skip the lookup, which
    // would log an error for a grade without a row.
    const uint32_t boxIndex = boxType == DefsBox::BoxType::PvpBox ? BoxIndex() : 0;
    // Unlike the other purchases, this one asks for no confirmation here and does not use PostBuy:
    // the callback travels with the request and runs on success only.
    WAS_BUY_BOX::Create({.shop_box_master_id = ID})
        .OnKey<std::vector<BaseReward>>("shop_box_rewards", Unowned{[boxType, boxIndex](const auto& rewards) {
                                            GachaPopup::ShowGachaPopup(rewards, boxType, boxIndex);
                                        }})
        .OnSuccess(Unowned{[callBack] {
            // The cells show what is left of the day's limit.
            RadioStation::UpdateShopTab();
            callBack();
        }})
        .Send();
}

void MasterShop_Gold::_SendBuy() const
{
    auto& request = WAS_BUY_GOLD::Create({.shop_gold_master_id = ID});
    // The handlers have to be in place before the request goes out.
    HoldCurrencyFor(request, Self<MasterShop_Base>());
    request.Send();
}

// Attaches the purchase handlers to a packet that the caller made; it does not send it.
void MasterShop_Gem::_GetItem(WASPacketBase& packet) const
{
    HoldCurrencyFor(packet, Self<MasterShop_Base>());
}

DefsShop::CASH_SHOP_TYPE MasterShopPackageBase::TabType() const
{
    return Cached(_tabType, PackageTab);
}

DefsShop::PackageOfferType MasterShopPackageBase::PackageOfferType() const
{
    return Cached(_offerType, OfferType);
}

DefsShop::PackageOfferShowTime MasterShopPackageBase::PackageOfferShowTimeType() const
{
    return Cached(_offerShowTime, OfferShowTime);
}

DefsShop::PackagePopupCondition MasterShopPackageBase::PackagePopupConditionType() const
{
    return Cached(_popupCondition, PopupCondition);
}

std::string MasterShopPackageBase::LocalizedName() const
{
    return Localize(Name);
}

Shared<MasterShopProduct_Android> MasterShopPackageBase::MasterProduct() const
{
    return MasterTable::Instance()->GetMasterShopProduct(ProductID_TShopProduct_ID);
}

std::string MasterShopPackageBase::ProductName() const
{
    const auto product = MasterProduct();
    // The product row may be missing, and then the name is empty.
    return product ? product->ProductName : std::string{};
}

uint32_t MasterShopPackageBase::CurrentLimitCount() const
{
    return CashShopManager::Instance()->GetPackageBuyCount(ID);
}

BaseReward MasterShopPackageBase::GetPackageItem(size_t index) const
{
    const MasterRows<MasterShopPackageItem> items = MasterTable::Instance()->GetMasterShopPackageItem(ItemId);
    // An index past the last item gives a default reward, so a caller with a fixed number of slots
    // need not know how many items the package has.
    if (index >= items.size())
        return {};
    const MasterShopPackageItem& item = *items[index];
    return {item.Type1, item.Type2, item.Amount};
}

bool MasterShopPackageBase::IsShowingPackage(DefsShop::CASH_SHOP_TYPE shopType) const
{
    if (TabType() != shopType)
        return false;
    // A sold-out package disappears only when its limit never resets. With a reset term it stays
    // listed, since it can be bought again later.
    if (BuyLimitResetTerm == 0 && IsSoldOut())
        return false;
    switch (PackageOfferShowTimeType()) {
    case DefsShop::PackageOfferShowTime::Always: return true;
    // CanBuy lists the package only while the player's league meets the offer; a show time not
    // named here hides it.
    case DefsShop::PackageOfferShowTime::CanBuy: return CheckOfferType();
    default: return false;
    }
}

// Compares the present league with the offer's values, both ends included: a range of 3 to 5
// accepts league 4 and refuses 6. An offer type not handled here refuses everyone.
bool MasterShopPackageBase::CheckOfferType() const
{
    using enum DefsShop::PackageOfferType;
    const uint32_t league = CurrentLeague();
    switch (PackageOfferType()) {
    case None: return true;
    case LeagueEqual: return league == OfferValue_1;
    case LeagueGreaterEqual: return league >= OfferValue_1;
    case LeagueLessEqual: return league <= OfferValue_1;
    case LeagueRange: return OfferValue_1 <= league && league <= OfferValue_2;
    default: return false;
    }
}

std::string MasterShopPackageBase::GetOfferTypeString() const
{
    const auto leagueName = [](uint32_t id) {
        const auto league = MasterTable::Instance()->GetMasterLeagueInfo(id);
        return league ? league->LocalLeagueName() : std::string{};
    };
    // The enumerator's name is part of the text key, so LeagueRange reads
    // Label_Package_OfferType_LeagueRange; renaming an enumerator needs the texts renamed too.
    // Both league names are passed for every type, and one without a row is empty.
    return Localize(Format("Label_Package_OfferType_{0}", EnumName(PackageOfferType())), leagueName(OfferValue_1),
                    leagueName(OfferValue_2));
}

// Decides whether a package may pop up for an event, given as a condition and its value, which
// must both match the row exactly. The random roll comes last, so it is made only for packages
// that pass all the other tests.
bool MasterShopPackageBase::CheckPopupCondition(DefsShop::PackagePopupCondition condition, uint32_t value) const
{
    static constexpr uint32_t kCertain = 99;
    static constexpr int kPercent = 100;
    if (PopupUse == 0 || !CheckOfferType() || CurrentLimitCount() >= BuyLimitCount)
        return false;
    if (PopupConditionValue != value || PackagePopupConditionType() != condition)
        return false;
    // This only asks whether the popup was shown before; recording a showing is not done here.
    if (PopupOnce != 0 && CashShopManager::Instance()->CheckAlreayShowedPackagePopup(ID))
        return false;
    // A ratio of 100 or more skips the roll. A ratio of 30 passes for rolls 0 to 29, and a ratio
    // of 0 never passes.
    return PopupRatio > kCertain || engine::Random::Range(0, kPercent) < static_cast<int>(PopupRatio);
}

} // namespace MasterData
