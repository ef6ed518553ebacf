/*
 * Lists the offers of the family shop, keeps them up to date and starts their purchase. The offers
 * live in LocalUserData; the tab fetches them when they are missing or a day old, stores the fetch
 * time in the player prefs and counts down to the next midnight to fetch again. That stored time
 * also drives the badge. Cells are built once per list and found again by shop index, so purchases
 * and gun updates redraw them in place. A press opens either the gun selection for wildcards or
 * the purchase popup for other offers.
 */
#include "social/family/shop/family_shop_tab.h"

#include "core/radio_station.h"
#include "core/util.h"
#include "data/assets/zanto_player_prefs.h"
#include "data/master/defs/defs_reward.h"
#include "data/master/master_table.h"
#include "data/master/rows/rewards.h"
#include "engine/ui/tweens.h"
#include "net/web/local_user_data.h"
#include "net/web/requests/family_requests.h"
#include "presentation/models/item_models.h"
#include "social/family/armory_links.h"
#include "social/family/family_shop_wild_card_data.h"
#include "social/family/shop/buy_family_shop_item_popup.h"
#include "ui/controls/buttons.h"
#include "ui/controls/duration_indicator.h"
#include "ui/controls/grades.h"
#include "ui/object_selector.h"
#include "ui/popup_manager.h"
#include "ui/simple_info_popup.h"

namespace ZANTO::Family {

ENGINE_REGISTER(FamilyShopTab)
ENGINE_REGISTER(FamilyShopCell, OpenBuyPopup, OnOpenDetailPopup)
ENGINE_REGISTER(FamilyShopRedDot)

namespace {

using DefsReward::RewardType;

constexpr float kSlideDistance = 490;
// Also the wait before a cell's grade effect is shown.
constexpr float kSlideSeconds = 0.2f;
constexpr float kDelayPerCell = 0.1f;

LocalUserData& Me()
{
    return *LocalUserData::Instance();
}

/// 00:00 of the day after that one.
DateTime NextMidnight(DateTime time)
{
    // A fetch at 23:50 gives a moment only ten minutes later, as the time of day is dropped before
    // the day is added.
    return time.Date().AddDays(1);
}

// Measures a full 24 hours on the server's clock, not a change of date: a list fetched at 10:00
// counts as old from 10:00 the next day.
bool IsOneDayOld(DateTime time)
{
    return Util::GetServerTime() - time >= TimeSpan::FromDays(1);
}

RewardRow RewardRowOf(const MasterData::WASObject_FamilyShopProduct& offer)
{
    return MasterTable::Instance()->GetMasterRewardInfo(offer.type1, offer.type2);
}

uint32_t Remaining(const MasterData::WASObject_FamilyShopProduct& offer)
{
    // Guards against unsigned wrap-around when more was bought than the amount says.
    return offer.amount > offer.buy_amount ? offer.amount - offer.buy_amount : 0;
}

} // namespace

std::optional<DateTime> FamilyShopLastUpdateTime()
{
    // A time stored in another form, or by an older client, counts as none.
    if (!ZantoPlayerPrefs::HasKey(ZantoPlayerPrefs::lastUpdateFamilyShopTime))
        return std::nullopt;
    // Reads what _ReqestProductList wrote with ToString(), so the two forms have to stay in step.
    return DateTime::Parse(ZantoPlayerPrefs::GetString(ZantoPlayerPrefs::lastUpdateFamilyShopTime));
}

// Gives nothing both for an item that the player does not own and for a reward type without
// levels; ProductView hides the level display in either case.
std::optional<OwnedProgress> OwnedProgressOf(uint32_t rewardType, uint32_t id)
{
    switch (RewardType(rewardType)) {
    case RewardType::GUN:
        if (const auto gun = Me().GetGunInfo(id))
            return OwnedProgress{gun->gun_level, gun->gun_count, gun->gun_max_count, gun->IsMaxLevel()};
        break;
    case RewardType::GUN_ADDON:
        if (const auto addOn = Me().GetGunAddOn(id))
            return OwnedProgress{addOn->gun_addon_level, addOn->gun_addon_count, addOn->gun_addon_max_count,
                                 addOn->IsMaxLevel()};
        break;
    case RewardType::ACCESSORY:
        if (const auto accessory = Me().GetCharacterAccessory(id))
            return OwnedProgress{accessory->acc_level, accessory->acc_count, accessory->acc_max_count,
                                 accessory->IsMaxLevel()};
        break;
    default: break;
    }
    return std::nullopt;
}

void ProductView::Show(const MasterData::WASObject_FamilyShopProduct& offer,
                       const MasterData::MasterRewardTable& row) const
{
    // The widgets are reused when an offer is redrawn, so the level display starts hidden and
    // comes back only for an owned item.
    levelSelector->SetActive(false);
    const RewardType type{static_cast<int32_t>(offer.type1)};
    // Only these types show a grade text and are looked up among the player's items; the
    // background grade is set for all types.
    const bool graded = type == RewardType::GUN || type == RewardType::GUN_ADDON || type == RewardType::ACCESSORY;
    productGrade->SetText(graded ? Localize(Format("Label_Reward_Grade_{0}", row.RewardGrade)) : "");
    if (const auto owned = graded ? OwnedProgressOf(offer.type1, offer.type2) : std::nullopt) {
        levelSelector->SetActive(true);
        // Index 1 is the look for the highest level, which shows the bare count and leaves the
        // gauge untouched.
        levelSelector->Select(owned->maxLevel ? 1 : 0);
        levelLabel->SetText(std::to_string(owned->level));
        if (owned->maxLevel) {
            levelCountLabel->SetText(std::to_string(owned->count));
        } else {
            levelCountLabel->SetText(Format("{0}/{1}", owned->count, owned->maxCount));
            // Owning 3 of the 10 needed fills the gauge to 0.3. A maximum of 0 gives an empty
            // gauge instead of a division by zero.
            levelGauge->SetValue(owned->maxCount ? static_cast<float>(owned->count) / owned->maxCount : 0);
        }
    }
    productName->SetText(row.GetRewardName());
    productIcon->SetTexture(row.GetRewardIcon());
    productBackgroundGrade->SetGrade(row.RewardGrade);
}

// The tab.

void FamilyShopTab::OnActivate()
{
    // Level and count of an item can change while the shop is open. These are removed again in
    // OnDeactivate, so a closed tab gets no calls for its cells.
    RadioStation::OnGunLevelUp.Add(this, &FamilyShopTab::ForceUpdateGun);
    RadioStation::OnGunAddOnUpdate.Add(this, &FamilyShopTab::ForceUpdateGunAddon);
}

void FamilyShopTab::OnDeactivate()
{
    RadioStation::OnGunLevelUp.Remove(this, &FamilyShopTab::ForceUpdateGun);
    RadioStation::OnGunAddOnUpdate.Remove(this, &FamilyShopTab::ForceUpdateGunAddon);
}

void FamilyShopTab::InitTab()
{
    productListView->ResetPosition();
    tabController->HideTabGuide();
    const std::optional<DateTime> last = FamilyShopLastUpdateTime();
    // A profile without the offer (after a restart, say) asks again too.
    if (!last || IsOneDayOld(*last) || Me().family_shop.empty()) {
        // The countdown is not started here but by the answer, which knows the new fetch time.
        _ReqestProductList();
        return;
    }
    // The offers are already at hand, so the setting alone decides whether the cells slide in.
    _UpdateShopList(alwaysRefreshAnimation);
    _CountDownTo(NextMidnight(*last));
}

void FamilyShopTab::_CountDownTo(DateTime refreshAt)
{
    refreshTimer->SetTime(refreshAt);
    // The end of the countdown fetches the list, and that answer starts the next countdown, so an
    // open shop renews itself.
    refreshTimer->OnTimeEnd = {this, &FamilyShopTab::_ReqestProductList};
    refreshTimer->StartTime(VantorTool::DurationIndicator::Default);
}

void FamilyShopTab::_ReqestProductList()
{
    const auto fetched = [this] {
        _UpdateShopList(true);
        const DateTime now = Util::GetServerTime();
        // Stored only on success: after a failed request the old time remains, and the next visit
        // can ask again.
        ZantoPlayerPrefs::SetString(ZantoPlayerPrefs::lastUpdateFamilyShopTime, now.ToString());
        _CountDownTo(NextMidnight(now));
    };
    const auto unstable = [] {
        PopupManager::InfoOK("Info_Msg_UnstableServer", Unowned([] { PopupManager::Close<FamilyPopup>(); }));
    };
    WAS_GET_FAMILY_SHOP::Create().OnSuccess({this, fetched}).OnNetErrorInstead({this, unstable}).Send();
}

void FamilyShopTab::_UpdateShopList(bool refresh)
{
    std::vector<std::pair<ShopProduct, RewardRow>> offers;
    for (const ShopProduct& offer : Me().family_shop) {
        // An offer whose reward is not in the master table gets no cell, which is why the update
        // methods below must cope with missing cells.
        if (RewardRow row = RewardRowOf(*offer))
            offers.emplace_back(offer, std::move(row));
    }
    // The sort is stable, so offers with the same Order keep the sequence in which LocalUserData
    // holds them.
    std::ranges::stable_sort(offers, {}, [](const auto& offer) { return offer.second->Order; });
    std::vector<FamilyShopCellData> cells;
    // When refreshing, cells slide in one after another: the third one waits 2 * 0.1 = 0.2
    // seconds. A delay of -1 places them at once.
    for (size_t i = 0; i < offers.size(); ++i)
        cells.push_back(
            {offers[i].first, offers[i].second, refresh ? static_cast<float>(i) * kDelayPerCell : -1, this});
    productListGrid->ClearChilds();
    productListGrid->AddCells(cells);
    // The old entries point to cells that were just cleared. The map can be filled only after
    // AddCells, because ShopIndex() gives 0 for a cell without its product.
    _shopCells.clear();
    for (const Ref<FamilyShopCell>& cell : productListGrid->Cells<FamilyShopCell>())
        _shopCells[cell->ShopIndex()] = cell;
}

// Redraws in place, without sorting or sliding. All offers are visited, not just the one bought,
// because spending points can change the price colour of the others.
void FamilyShopTab::ForceUpdateShopList()
{
    for (const ShopProduct& offer : Me().family_shop) {
        const auto cell = _shopCells.find(offer->family_shop_idx);
        if (cell == _shopCells.end())
            continue;
        if (RewardRow row = RewardRowOf(*offer))
            cell->second->UpdateUI(offer, row);
    }
}

// Redraws the first offer for this item and stops there. An item that is not on sale simply
// matches nothing.
void FamilyShopTab::ForceUpdateProduct(uint32_t rewardType, uint32_t id)
{
    for (const ShopProduct& offer : Me().family_shop) {
        if (offer->type1 != rewardType || offer->type2 != id)
            continue;
        const auto cell = _shopCells.find(offer->family_shop_idx);
        if (RewardRow row = RewardRowOf(*offer); cell != _shopCells.end() && row)
            cell->second->UpdateUI(offer, row);
        return;
    }
}

void FamilyShopTab::ForceUpdateGun(uint32_t gunID)
{
    ForceUpdateProduct(static_cast<uint32_t>(RewardType::GUN), gunID);
}

void FamilyShopTab::ForceUpdateGunAddon(uint32_t addonID)
{
    ForceUpdateProduct(static_cast<uint32_t>(RewardType::GUN_ADDON), addonID);
}

// A product.

void FamilyShopCell::OnCreated()
{
    GridCellBase::OnCreated();
    // Has to be read before UpdateUI first tints the label, since this is the colour it returns to
    // when the points suffice.
    _initialPriceLabelColor = priceLabel->GetColor();
}

void FamilyShopCell::OnDeactivate()
{
    // A cell that is switched off during its slide must not have its effect started afterwards.
    CancelCall(&FamilyShopCell::_ShowEffect);
}

uint32_t FamilyShopCell::RemainCount() const
{
    // Counts a cell without a product as sold out, so OpenBuyPopup does nothing for it.
    return _productData ? Remaining(*_productData) : 0;
}

uint32_t FamilyShopCell::ProductRarity() const
{
    return _rewardInfo ? _rewardInfo->RewardGrade : 0;
}

uint32_t FamilyShopCell::ShopIndex() const
{
    return _productData ? _productData->family_shop_idx : 0;
}

void FamilyShopCell::UpdateCellData(const Any& data)
{
    const FamilyShopCellData& cell = data.Get<FamilyShopCellData>();
    _shopTab = cell.shopTab;
    UpdateUI(cell.productInfo, cell.rewardInfo);
    // The first drawing ends here when no slide is wanted; the steps below only animate what
    // UpdateUI has set.
    if (cell.delay < 0)
        return;
    const Ref<SceneObject> pivot = productPivot;
    // Moved away at once rather than by the tween, so that the cell does not show in its place
    // during the delay.
    pivot->SetLocalPosition({0, kSlideDistance, 0});
    CallAfter(kSlideSeconds, &FamilyShopCell::_ShowEffect);
    engine::Tweens::Cancel(pivot);
    engine::Tweens::MoveLocal(pivot, Vec3{0}, kSlideSeconds,
                              {.ease = engine::Ease::easeOutQuart, .delay = cell.delay, .unscaled = true});
}

// Called for the first drawing and for each later update, so it has to undo whatever an earlier
// state left behind. The offer must not be null.
void FamilyShopCell::UpdateUI(ShopProduct shopData, RewardRow rewardData)
{
    _productData = std::move(shopData);
    _rewardInfo = std::move(rewardData);
    if (!_rewardInfo) {
        Debug::LogErrorFormat("There is nothing for reward type1 : {0} , type2: {1}", _productData->type1,
                              _productData->type2);
        return;
    }
    const MasterData::WASObject_FamilyShopProduct& offer = *_productData;
    ProductView{
        productIcon, productBackgroundGrade, levelSelector, levelGauge, levelCountLabel, levelLabel, productName,
        productGrade}
        .Show(offer, *_rewardInfo);

    // Handlers would pile up over the redraws, and a sold-out cell could still show the warning of
    // its former state.
    cellButton->onDisableClick.Clear();
    // A refused cell still answers a press, with the reason why. The key is held as a bare
    // pointer, so callers must pass text that lives on, such as a literal.
    const auto refuse = [this](const char* key) {
        cellButton->SetIsEnabled(false);
        cellButton->onDisableClick.Add(this, [key] { SimpleInfoPopup::ShowWarning(key); });
    };
    if (Remaining(offer) == 0) {
        refuse("Label_Notification_SoldOut");
        soldOut->SetActive(true);
        amountLabel->SetActive(false);
        priceLabel->SetActive(false);
        return;
    }
    const bool wildcard = RewardType(static_cast<int32_t>(offer.type1)) == RewardType::WILD_CARD;
    // A wildcard is paid for with guns of its own grade as well as points, so without such a gun
    // there is nothing to select.
    const bool ownsSuchGun = std::ranges::any_of(Me().gun, [this](const auto& gun) {
        return static_cast<uint32_t>(gun->GunGrade()) == _rewardInfo->RewardGrade;
    });
    if (wildcard && !ownsSuchGun)
        refuse("Label_Notification_No_WildCard");
    else
        cellButton->SetIsEnabled(true);

    // Brings back what the sold-out branch hid, in case the cell showed that state before.
    soldOut->SetActive(false);
    amountLabel->SetActive(true);
    amountLabel->SetText(Localize("Family_Shop_ProductCount", Remaining(offer)));
    priceLabel->SetActive(true);
    priceLabel->SetText(std::to_string(offer.unit_fp));
    // Too few points only change the colour; the cell stays enabled, and the check is made again
    // at the purchase.
    priceLabel->SetColor(Me().IsEnoughFP(offer.unit_fp) ? _initialPriceLabelColor : ItemModels::notEnoughColor);
}

void FamilyShopCell::_ShowEffect()
{
    // Grades 1 to 3 have an effect at the same index; any other grade selects index 0. The
    // selector itself may be absent.
    if (effectSelector && _rewardInfo)
        effectSelector->Select(
            _rewardInfo->RewardGrade >= 1 && _rewardInfo->RewardGrade <= 3 ? int(_rewardInfo->RewardGrade) : 0);
}

void FamilyShopCell::OpenBuyPopup()
{
    if (!_productData || RemainCount() == 0)
        return;
    if (RewardType(static_cast<int32_t>(_productData->type1)) == RewardType::WILD_CARD) {
        // The stock left limits how many can be selected, and the rarity is the reward's grade.
        const FamilyShopWildCardData offer{.wildCardCount = static_cast<int32_t>(RemainCount()),
                                           .rarity = GunGrade(static_cast<int32_t>(ProductRarity())),
                                           .price = _productData->unit_fp};
        OpenWildCardSelection(offer, {this, &FamilyShopCell::_OnBuyWildCard});
        return;
    }
    // The callback is bound to the tab, so the list is redrawn after each purchase while the popup
    // remains open.
    PopupManager::Open<BuyFamilyShopItemPopup>(
        BuyFamilyShopItemPopupData{_productData, {_shopTab, &FamilyShopTab::ForceUpdateShopList}});
}

void FamilyShopCell::OnOpenDetailPopup()
{
    OpenProductDetail(_productData->type1, _productData->type2);
}

void FamilyShopCell::_OnBuyWildCard(const std::vector<GunSelectInfo>& guns)
{
    // Adds up the guns over all selected kinds and counts negative numbers as 0: 2, -1 and 3 give
    // 5.
    uint32_t count = 0;
    for (const GunSelectInfo& gun : guns)
        count += static_cast<uint32_t>(std::max(gun.count, 0));
    if (count == 0)
        return;
    // The selection can cost more than the player has, so the total is checked before anything is
    // sent.
    if (!Me().IsEnoughFP(_productData->unit_fp * count)) {
        SimpleInfoPopup::ShowWarning("Label_Notification_NotEnoughFP");
        return;
    }
    // Captured by value for the message, as the refresh in the answer replaces this cell's reward
    // row.
    const std::string name = _rewardInfo ? _rewardInfo->GetRewardName() : "";
    WAS_BUY_FAMILY_SHOP_ITEM::Create(
        {.family_shop_idx = _productData->family_shop_idx, .unit = count, .feed_gun = guns})
        .OnSuccess({this,
                    [this, count, name] {
                        if (_shopTab)
                            _shopTab->ForceUpdateShopList();
                        SimpleInfoPopup::ShowSimpleInfo(count < 2
                                                            ? Localize("Label_Simple_Info_Msg_Got_Gun", name)
                                                            : Localize("Label_Simple_Info_Msg_Got_Guns", name, count));
                    }})
        .Send();
}

// The badge.

void FamilyShopRedDot::OnActivate()
{
    // Starts hidden, so a dot from an earlier activation does not linger when the list is still
    // fresh.
    _EnableDot(false);
    const std::optional<DateTime> last = FamilyShopLastUpdateTime();
    if (!last || IsOneDayOld(*last)) {
        _EnableDot(true);
        return;
    }
    // Shows the dot at the midnight when a new list is due: at 21:00 on the day of the fetch that
    // is 3 * 3600 = 10800 seconds away.
    CallAfter(static_cast<float>((NextMidnight(*last) - Util::GetServerTime()).TotalSeconds()),
              &FamilyShopRedDot::_ShowRedDot);
}

void FamilyShopRedDot::OnDeactivate()
{
    // The next activation works out the wait afresh, so the pending call can be dropped.
    CancelCall(&FamilyShopRedDot::_ShowRedDot);
}

} // namespace ZANTO::Family
