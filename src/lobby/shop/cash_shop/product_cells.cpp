/*
 * Fills the cells of the shop's grids from master data and the player's own data, and starts what
 * a tap on them leads to. A grid hands a cell its item through UpdateCellData, which stores it,
 * names the object and draws the widgets. Products paid in game currency redraw after a purchase
 * through PostBuy, wildcards through WaitForWildCard, and boxes when the shop tab signal fires.
 * Gems go to the platform's store instead, and a package cell only hosts a panel loaded from an
 * asset bundle. Limits are drawn by ShowPurchaseLimit, which the currency products and the boxes
 * share.
 */
#include "lobby/shop/cash_shop/product_cells.h"

#include "core/ceo.h"
#include "core/radio_station.h"
#include "data/assets/resource_manager.h"
#include "data/master/master_table.h"
#include "data/master/rows/league.h"
#include "data/master/rows/shop.h"
#include "data/master/rows/story.h"
#include "lobby/armory/guns/gun_select_popup.h"
#include "lobby/shop/cash_shop/package_panel.h"
#include "lobby/shop/gacha/box_info_popup.h"
#include "lobby/shop/gacha/gacha_box.h"
#include "lobby/shop/rewards/reward_ui_manager.h"
#include "modes/story/scenario_manager.h"
#include "net/web/local_user_data.h"
#include "net/web/requests/shop_requests.h"
#include "platform/store_manager.h"
#include "ui/buy_button.h"
#include "ui/controls/grades.h"
#include "ui/info_popup.h"
#include "ui/popup_manager.h"
#include "ui/simple_info_popup.h"

ENGINE_REGISTER(CashShopProductGridCell, OnBuy, OnBuyDisable)
ENGINE_REGISTER(CashShopWildcardCell, OnBuy, OnBuyDisable)
ENGINE_REGISTER(CashShopBoxCell, OnClickBox)
ENGINE_REGISTER(CashShopProductGridCell_Store, OnBuy)
ENGINE_REGISTER(CashShopPage_PackageCell)
ENGINE_REGISTER(BlackMarketConsumableGrid)

using DefsReward::RewardType;
using MasterData::MasterShop_Box;

namespace {

// A player without a league counts as league 0, so callers can pass the result to table lookups
// without a check of their own.
uint32_t CurrentLeague()
{
    const auto& league = LocalUserData::Instance()->league;
    return league ? league->league_master_id : 0;
}

// Joins the tab's object name and the product id: a tab named "Gem" with product 12 gives
// "Gem_12".
std::string CellName(const MasterData::MasterShopInfo& tab, uint32_t productID)
{
    return Format("{0}_{1}", tab.ShopObjectName, productID);
}

/// The name, the description (hidden when there is none) and the icon that every product's cell shows.
void ShowProductFace(const MasterData::MasterShop_Base& product, Label& name, Label& desc, Sprite& icon)
{
    name.SetText(Localize(product.Name));
    // The label is switched both ways because a cell is drawn more than once, and a label hidden
    // earlier has to come back when there is text.
    desc.GetObject().SetActive(!product.Description.empty());
    if (!product.Description.empty())
        desc.SetText(product.LocalDesc());
    icon.SetImage(product.Icon);
}

} // namespace

// Three cases: with no limit record only the label is hidden and the button keeps its state; a
// maximum of 0 means unlimited, so the label is hidden and the button enabled; otherwise both
// follow the count. With a maximum of 5, 2 purchases show 3 of 5 and leave the button enabled,
// while 7 purchases show 0 of 5 and disable it.
void ShowPurchaseLimit(const MasterData::MasterShop_Base& product, Label& label, ZantoNewBuyButton& button)
{
    const auto limit =
        LocalUserData::Instance()->GetShopLimit(static_cast<uint32_t>(product.ShopLimitID()), product.ID);
    if (!limit) {
        label.GetObject().SetActive(false);
        return;
    }
    if (limit->max_count == 0) {
        label.GetObject().SetActive(false);
        button.SetIsEnabled(true);
        return;
    }
    // The server may count past the limit; the shelf never shows less than empty.
    const uint32_t left = limit->purchase_count < limit->max_count ? limit->max_count - limit->purchase_count : 0;
    label.GetObject().SetActive(true);
    label.SetText(Localize("CODE_VALUE_PER_MAXVALUE_SPACE", left, limit->max_count));
    button.SetIsEnabled(limit->purchase_count < limit->max_count);
}

void CashShopProductGridCell::UpdateCellData(const Any& item)
{
    cellData = item.Get<CashShopProductGridCellData>();
    GetObject().name = CellName(*cellData.masterShopInfo, cellData.masterShopProduct->ID);
    // UpdateData is virtual, so a wildcard cell draws its own additions from here. It reads
    // cellData, which must be stored first.
    UpdateData();
}

void CashShopProductGridCell::UpdateData()
{
    const auto& product = *cellData.masterShopProduct;
    ShowProductFace(product, *labelName, *labelDesc, *spriteIcon);
    buyButton->SetPrice(product.Currency(), product.Price);
    _BindButton();
    UpdatePuchaseLimit();
}

void CashShopProductGridCell::_BindButton()
{
    // A pointer to a virtual method still dispatches by the object's real type, so a wildcard cell
    // bound here gets its own OnBuy and OnBuyDisable.
    buyButton->callBack = {this, &CashShopProductGridCell::OnBuy};
    buyButton->callBackDisable = {this, &CashShopProductGridCell::OnBuyDisable};
}

void CashShopProductGridCell::UpdatePuchaseLimit()
{
    ShowPurchaseLimit(*cellData.masterShopProduct, *labelPurchaseLimit, *buyButton);
}

void CashShopProductGridCell::OnBuy()
{
    // The product's row carries out the purchase; PostBuy is handed along as the callback and
    // redraws the cell, the limit included.
    cellData.masterShopProduct->OnBuy({this, &CashShopProductGridCell::PostBuy});
}

void CashShopProductGridCell::OnBuyDisable()
{
    SimpleInfoPopup::ShowWarning("Label_WildCard_Purchase_Limit");
}

void CashShopWildcardCell::UpdateData()
{
    // The base draws the common widgets first. The cast row is then kept for the rarity, and stays
    // null for a product of another kind, in which case UpdateCellUI does nothing.
    CashShopProductGridCell::UpdateData();
    wildCardShopInfo = cellData.masterShopProduct.As<MasterData::MasterShop_GunWildCard>();
    UpdateCellUI();
}

void CashShopWildcardCell::UpdateCellUI()
{
    if (!wildCardShopInfo)
        return;
    UpdatePuchaseLimit();
    _BindButton();
    // This has to follow UpdatePuchaseLimit, which may enable the button again. A player who owns
    // no gun of the wildcard's rarity cannot buy, whatever the limit leaves.
    _emptyGunRarity = LocalUserData::Instance()->GetGunCountByRarity(wildCardShopInfo->GunRarity_TGunRarity_ID) == 0;
    if (_emptyGunRarity)
        buyButton->SetIsEnabled(false);
    // Read last, once both the limit and the gun count have settled the button: a disabled cell
    // shows grade 0 instead of the wildcard's rarity.
    spriteGradeStatus->SetGrade(buyButton->isEnabled() ? wildCardShopInfo->GunRarity_TGunRarity_ID : 0);
}

void CashShopWildcardCell::OnBuy()
{
    // Nothing is bought yet. The popup returns the chosen guns to OnSelectBuyList, which asks for
    // confirmation, and only SendBuy sends the request.
    PopupManager::Open<GunSelectPopup>(GunSelectPopupData(GUN_SELECT_POPUP_TYPE::WILDCARD_GEM, Any{cellData},
                                                          {this, &CashShopWildcardCell::OnSelectBuyList}, true));
}

void CashShopWildcardCell::OnBuyDisable()
{
    // Two reasons can disable the button. Having no gun of the rarity is told first, with a
    // message per rarity; otherwise the base reports the purchase limit.
    if (_emptyGunRarity && wildCardShopInfo)
        SimpleInfoPopup::ShowWarning(
            Format("Label_WildCard_No_Gun_Rarity_{0}", wildCardShopInfo->GunRarity_TGunRarity_ID));
    else
        CashShopProductGridCell::OnBuyDisable();
}

void CashShopWildcardCell::OnSelectBuyList(const std::vector<GunSelectInfo>& list)
{
    // Kept in the cell because SendBuy takes no arguments and runs after the confirmation.
    _selectList = list;
    int32_t count = 0;
    // One entry can stand for several of the same gun, so the counts are added up rather than the
    // entries. Entries of 2 and 3 make 5, and at a price of 40 the popup asks for 200.
    for (const GunSelectInfo& gun : list)
        count += gun.count;
    const auto& product = *cellData.masterShopProduct;
    const std::string description = Localize("Label_WildCard_Count", Localize(product.Name), count);
    PopupManager::Open<InfoPopup>(InfoPopupData::MakePurchaseInfo(product.Currency(),
                                                                  product.Price * static_cast<uint32_t>(count),
                                                                  description, {this, &CashShopWildcardCell::SendBuy}),
                                  Unowned{[] { CEO::Instance()->ShowLoadingIndicator(false); }});
}

void CashShopWildcardCell::SendBuy()
{
    WAS_BUY_WILDCARD::Create({.shop_wildcard_master_id = cellData.masterShopProduct->ID, .feed_gun = {_selectList}})
        .OnSuccess({this, &CashShopWildcardCell::WaitForWildCard})
        .Send();
}

// Unlike the purchase, this sends the list straight away, with no price to confirm and without
// touching _selectList. Both requests end in WaitForWildCard.
void CashShopWildcardCell::OnSelectUseFreeList(const std::vector<GunSelectInfo>& list)
{
    WAS_USE_WILDCARD::Create({.shop_wildcard_master_id = cellData.masterShopProduct->ID, .feed_gun = {list}})
        .OnSuccess({this, &CashShopWildcardCell::WaitForWildCard})
        .Send();
}

// Runs on success of either request. UpdateCellUI counts the guns and reads the limit anew, so the
// button and grade match the new state before the loading indicator goes.
void CashShopWildcardCell::WaitForWildCard()
{
    RadioStation::UpdateShopTab();
    RadioStation::UserDataUpdated();
    UpdateCellUI();
    CEO::Instance()->ShowLoadingIndicator(false);
}

void CashShopBoxCell::OnActivate()
{
    // A purchase from the box's information panel tells the tabs; this cell shows what is left of the day's limit.
    RadioStation::OnUpdateShopTab.Add(this, &CashShopBoxCell::_Refresh);
}

// Removes the same pair that OnActivate added, so the signal reaches the cell only while it is
// active.
void CashShopBoxCell::OnDeactivate()
{
    RadioStation::OnUpdateShopTab.Remove(this, &CashShopBoxCell::_Refresh);
}

void CashShopBoxCell::UpdateCellData(const Any& item)
{
    _cellData = item.Get<CashShopProductGridCellData>();
    _boxProduct = _cellData.masterShopProduct.As<MasterShop_Box>();
    GetObject().name = CellName(*_cellData.masterShopInfo, _cellData.masterShopProduct->ID);
    // A product that is not a box leaves _boxProduct null; _Refresh and OnClickBox check for that
    // too and do nothing.
    if (!_boxProduct)
        return;
    _ShowLock();

    const Ref<GachaBoxMaker> maker = boxMaker->Instance();
    if (_boxProduct->BoxType() == DefsBox::BoxType::StoryBox) {
        maker->CreateGachaBox(DefsBox::BoxType::StoryBox, _boxProduct->BoxIndex());
        // The player's star count picks the row, which gives the level, the price and the name
        // together. The row's ID is shown as the level number.
        if (const auto level =
                MasterTable::Instance()->GetMasterStoryBoxInfoByStar(ScenarioManager::Instance()->StarCount())) {
            labelGrade->SetText(Localize("Label_Story_Box_Level", level->ID));
            buyButton->SetPrice(static_cast<DefsShop::CURRENCY_TYPE>(level->PriceType), level->Price);
            labelBoxName->SetText(
                RewardUIManager::GetRewardName(static_cast<uint32_t>(RewardType::STORY_BOX), level->PoolID));
        }
    } else {
        // Every type other than StoryBox is built as a PvP box, whose price and name depend on
        // both the league and the box's grade.
        maker->CreateGachaBox(DefsBox::BoxType::PvpBox, _boxProduct->BoxIndex());
        const auto league = MasterTable::Instance()->GetMasterLeagueInfo(CurrentLeague());
        labelGrade->SetText(league ? league->LocalLeagueName() : std::string{});
        if (const auto box = MasterTable::Instance()->GetMasterLeaguePvPBoxByLeagueAndGrade(CurrentLeague(),
                                                                                            _boxProduct->BoxGrade)) {
            buyButton->SetPrice(static_cast<DefsShop::CURRENCY_TYPE>(box->PriceType), box->Price);
            labelBoxName->SetText(box->GetBoxName());
        } else {
            Debug::LogErrorFormat("Invalid PvP Box Info - LeagueID : {0}, Box Grade : {1}", CurrentLeague(),
                                  _boxProduct->BoxGrade);
        }
    }
    if (const Ref<GachaBox> model = maker->LoadedBox())
        model->PlayBoxIdle();
    labelDesc->SetText(Localize(_boxProduct->Description));
    // The button does not buy here: it opens the same information popup as a tap on the box.
    buyButton->callBack = {this, &CashShopBoxCell::OnClickBox};
    _Refresh();
}

void CashShopBoxCell::_Refresh()
{
    // The shop tab signal can arrive before the cell has been given a box.
    if (_boxProduct)
        ShowPurchaseLimit(*_boxProduct, *labelPurchaseLimit, *buyButton);
}

void CashShopBoxCell::_ShowLock()
{
    const bool locked = _boxProduct->IsLock();
    // The overlay is loaded the first time the cell shows a locked box, then kept and only
    // switched on or off. A cell that has never been locked loads nothing.
    if (!_unlockUI && locked) {
        const auto lock = ResourceManager::Instance()->LoadAssetFromAssetBundle<SceneObject>(
            _boxProduct->AssetBundleName, _boxProduct->LockAssetBundleName, LoadedAssetType::OutGameAsset);
        if (lock)
            _unlockUI = engine::Instantiate(lock, UnlockUIParent);
    }
    if (!_unlockUI)
        return;
    _unlockUI->SetActive(locked);
    // Set on each fill, since the kept overlay may now serve another box with a message of its
    // own.
    if (const Ref<SimpleInfo> toast = _unlockUI->GetComponentInChildren<SimpleInfo>(true))
        toast->localString.key = _boxProduct->LockMsgStringID;
}

void CashShopBoxCell::OnClickBox()
{
    if (!_boxProduct)
        return;
    Shared<DefsBox::BaseBoxObject> box;
    if (_boxProduct->BoxType() == DefsBox::BoxType::StoryBox) {
        // The star count is read again at the tap, so the popup gets the pool of the current level
        // and not that of the last drawing. Without a matching level the pool is 0.
        const auto level =
            MasterTable::Instance()->GetMasterStoryBoxInfoByStar(ScenarioManager::Instance()->StarCount());
        box = Make<DefsBox::StoryBoxObject>(_boxProduct, level ? level->PoolID : 0);
    } else {
        box = Make<DefsBox::PvpBoxObject>(CurrentLeague(), _boxProduct->BoxIndex(), _boxProduct, 0);
    }
    PopupManager::Open<BoxInfoPopup>(box);
}

void CashShopProductGridCell_Store::UpdateCellData(const Any& item)
{
    cellData = item.Get<CashStoreProductGridCellData>();
    GetObject().name = CellName(*cellData.masterShopInfo, cellData.masterShopProduct->ID);
    UpdateData();
}

void CashShopProductGridCell_Store::UpdateData()
{
    const auto& product = *cellData.masterShopProduct;
    ShowProductFace(product, *labelName, *labelDesc, *spriteIcon);
    const auto store = product.MasterProduct();
    // The price text comes from the store's own listing. If the product has no store row or the
    // store does not list it, an empty optional is passed and only the product id is left to find
    // a price by.
    const auto listed = store ? StoreManager::Instance()->GetProductInfoByProductName(store->ProductName)
                              : std::optional<engine::StoreProduct>{};
    labelPrice->SetText(DefsShop::DefsShopCalss::GetLocalizedProductPrice(
        product.ProductID_TShopProduct_ID, listed ? std::optional{listed->priceText} : std::nullopt));
    labelPurchaseLimit->GetObject().SetActive(false);
}

void CashShopProductGridCell_Store::OnBuy()
{
    const auto& product = cellData.masterShopProduct;
    const auto store = product->MasterProduct();
    if (!store) {
        Debug::LogErrorFormat("CashShopProductGridCell_Store - no store product {0}",
                              product->ProductID_TShopProduct_ID);
        return;
    }
    // The lambda copies the shared product and captures nothing of the cell, so the delivery can
    // still be handled after the cell has been refilled or destroyed.
    StoreManager::Instance()->BuyProduct(store->ProductName, DefsShopProduct::GetGemProductMasterID(product->ID),
                                         Unowned{[product](WASPacketBase& request) { product->_GetItem(request); }});
}

void CashShopPage_PackageCell::UpdateCellData(const Any& item)
{
    _packageData = item.Get<Shared<MasterData::MasterShopPackageBase>>();
    GetObject().name = Format("Package_{0}", _packageData->ID);
    // This only reports: a package with id 10001 is logged and its panel is still built.
    if (_packageData->ID > kHighestPackageID)
        Debug::LogErrorFormat(
            "패키지 ID({0})가 잘못 되었습니다. 10000 넘어가면 안돼요. shop_package.csv 수정해주세요. ",
            _packageData->ID);
    // A refilled cell drops its old panel first, so that two never share the pivot. The reference
    // is cleared as well, so a failed load cannot leave it pointing at the destroyed one.
    if (_loadedPackageInfo)
        _loadedPackageInfo->GetObject().Destroy();
    _loadedPackageInfo = nullptr;

    // A broken panel is reported and the cell stays empty; the rest of the list goes on.
    const auto panel = ResourceManager::Instance()->LoadAssetFromAssetBundle<SceneObject>(
        _packageData->PrefabAssetBundle, _packageData->Prefab, LoadedAssetType::OutGameAsset);
    // Null is passed along from step to step, so the single check below catches a missing asset as
    // well as a panel without the component.
    const Ref<SceneObject> made = panel ? engine::Instantiate(panel, pivotPackageInfoTemplate) : nullptr;
    _loadedPackageInfo = made ? made->GetComponent<CashShopPackageInfo>() : nullptr;
    if (!_loadedPackageInfo) {
        Debug::LogErrorFormat("패키지 팝업 프리팹 {0} 잘못됨.", _packageData->Prefab);
        return;
    }
    _loadedPackageInfo->UpdateProductInfo(_packageData);
}

void BlackMarketConsumableGrid::OnActivated()
{
    GridBase::OnActivated();
    // The grid is rebuilt on each activation; without clearing, the cells of the previous one
    // would stay and show twice.
    ClearChilds();
    std::vector<ZANTO::ClientSideItemType> items;
    // Relies on the enumerators running without gaps from 0 to Molotov. One added after Molotov
    // gets no cell until this bound is moved.
    for (int value = 0; value <= static_cast<int>(ZANTO::ClientSideItemType::Molotov); ++value)
        items.push_back(static_cast<ZANTO::ClientSideItemType>(value));
    AddCells(items);
}
