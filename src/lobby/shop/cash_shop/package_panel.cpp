/*
 * Shows one package of the shop, sells it and presents what was bought. UpdateProductInfo fills
 * the panel from the package's row and settles its state, which decides whether a click may buy. A
 * purchase passes from the store manager to _UpdateGetItem, which hooks handlers onto the delivery
 * request; these sort the rewards into boxes and loose items, and success opens the gacha popup
 * with both. Currency updates and notifications are held from that hook-up until the popup's last
 * callback or a failure, so new ways out of this path must release both.
 */
#include "lobby/shop/cash_shop/package_panel.h"

#include "core/ceo.h"
#include "core/radio_station.h"
#include "data/master/master_table.h"
#include "data/master/rows/league.h"
#include "data/master/rows/rewards.h"
#include "data/master/rows/shop.h"
#include "lobby/shell/notification_manager.h"
#include "lobby/shop/gacha/box_info_popup.h"
#include "lobby/shop/gacha/gacha_box.h"
#include "lobby/shop/gacha/gacha_popup.h"
#include "lobby/shop/rewards/reward_ui_manager.h"
#include "net/web/was_packet.h"
#include "platform/store_manager.h"
#include "ui/controls/buttons.h"
#include "ui/controls/grades.h"
#include "ui/object_selector.h"
#include "ui/popup_manager.h"
#include "ui/simple_info_popup.h"

ENGINE_REGISTER(CashShopPackageBonus)
ENGINE_REGISTER(CashShop_Product)
ENGINE_REGISTER(CashShop_Product_Box, ShowProductInfo)
ENGINE_REGISTER(CashShop_Product_Normal)
ENGINE_REGISTER(CashShopPackageInfo, OnClickPackage)

using DefsReward::RewardType;
using MasterData::BaseReward;

namespace {

constexpr std::string_view kIAP = "[IAP]";

// A label that the panel does not have is skipped, so panels with fewer text lines can share this
// code.
void Show(const OptionalRef<Label>& label, const std::string& key)
{
    if (label)
        label->SetText(Localize(key));
}

} // namespace

void CashShopPackageBonus::UpdateBonus(uint32_t bonus)
{
    // A bonus of 0 hides the whole badge; the text is still set but not seen.
    GetObject().SetActive(bonus != 0);
    labelBonus->SetText(Localize("Label_Cash_Shop_Package_Bonus_String", bonus));
}

void CashShop_Product_Box::UpdateProduct(uint32_t type1, uint32_t type2, uint32_t /*amount*/)
{
    const auto row = RewardUIManager::GetMasterRewardInfo(type1, type2);
    if (!row) {
        Debug::LogErrorFormat("CashShop_Product_Box - no reward kind for {0} {1}", type1, type2);
        return;
    }
    switch (static_cast<RewardType>(type1)) {
    // The kinds differ in what they need: a sponsor box takes its grade from the reward row, a
    // story box only its id, and a PvP box the league and index of its own row.
    case RewardType::SPONSOR_BOX: _boxObject = Make<DefsBox::SponsorBoxObject>(row->RewardGrade, type2); break;
    case RewardType::STORY_BOX: _boxObject = Make<DefsBox::StoryBoxObject>(nullptr, type2); break;
    case RewardType::PVP_BOX: {
        const auto box = MasterTable::Instance()->GetMasterLeaguePvPBox(type2);
        if (!box) {
            Debug::LogErrorFormat("CashShop_Product_Box - Invalid Package Box Type {0} {1}", type1, type2);
            return;
        }
        _boxObject = Make<DefsBox::PvpBoxObject>(box->LeagueID, box->PvPBoxIndex(), nullptr, type2);
        break;
    }
    default: Debug::LogErrorFormat("CashShop_Product_Box - Invalid Package Box Type {0} {1}", type1, type2); return;
    }
    const Ref<GachaBoxMaker> maker = boxMaker->Instance();
    maker->CreateGachaBox(*_boxObject);
    // The model is asked for after the box is created, and the idle motion is skipped if there is
    // none.
    if (const Ref<GachaBox> model = maker->LoadedBox())
        model->PlayBoxIdle();
    maker->ShowBoxNameEnable(true, row->GetRewardName());
    if (static_cast<RewardType>(type1) == RewardType::PVP_BOX) {
        // This second lookup needs no check, because the switch above has already returned when
        // the row was missing.
        const auto box = MasterTable::Instance()->GetMasterLeaguePvPBox(type2);
        maker->ShowGuaranteeEnable(true, box->GuaranteeEpicGunCount, box->GuaranteeRareGunCount);
    }
}

void CashShop_Product_Box::ShowProductInfo()
{
    // Until UpdateProduct has made a box there is nothing to describe, and a click does nothing.
    if (_boxObject)
        PopupManager::Open<BoxInfoPopup>(_boxObject);
}

void CashShop_Product_Normal::UpdateProduct(uint32_t type1, uint32_t type2, uint32_t amount)
{
    textureIcon->SetTexture(RewardUIManager::GetRewardIconTexture(type1, type2));
    labelAmount->SetText(FormatValue(amount, "N0"));
    labelName->SetText(RewardUIManager::GetRewardName(type1, type2));
}

void CashShopPackageInfo::UpdateProductInfo(const Shared<MasterData::MasterShopPackageBase>& package)
{
    _masterPackageData = package;
    const auto& row = *package;
    if (labelPackageName)
        labelPackageName->SetText(row.LocalizedName());
    if (labelLimitedCount) {
        const uint32_t bought = row.CurrentLimitCount();
        // The counts are unsigned, so the comparison keeps the result from wrapping: a limit of 5
        // with 3 bought leaves 2, and with 6 bought leaves 0.
        const uint32_t left = bought < row.BuyLimitCount ? row.BuyLimitCount - bought : 0;
        labelLimitedCount->SetText(Localize("CODE_VALUE_PER_MAXVALUE", left, row.BuyLimitCount));
    }
    if (limitedOffer)
        limitedOffer->SetActive(row.IsLimitedOffer());
    if (labelPrice) {
        // The store may not list the product; the price helper then gets no store text and has
        // only the row to work from.
        const auto listed = StoreManager::Instance()->GetProductInfoByProductName(row.ProductName());
        labelPrice->SetLabel(DefsShop::DefsShopCalss::GetLocalizedPackagePrice(
                                 row, listed ? std::optional{listed->priceText} : std::nullopt),
                             0);
    }
    Show(titleLabelProductInfo1, row.Local_TitleItemInfo_1);
    Show(titleLabelProductInfo2, row.Local_TitleItemInfo_2);
    Show(titleLabelProductInfo3, row.Local_TitleItemInfo_3);
    Show(mainLabelProductInfo1, row.Local_MainItemInfo_1);
    Show(mainLabelProductInfo2, row.Local_MainItemInfo_2);
    Show(mainLabelProductInfo3, row.Local_MainItemInfo_3);
    Show(subLabelProductInfo1, row.Local_SubItemInfo_1);
    Show(subLabelProductInfo2, row.Local_SubItemInfo_2);
    Show(subLabelProductInfo3, row.Local_SubItemInfo_3);
    if (packageBonus)
        packageBonus->UpdateBonus(row.BonusValue);
    for (size_t i = 0; i < products.size(); ++i) {
        const BaseReward item = row.GetPackageItem(i);
        // Slot i shows item i of the package. A type1 of 0 marks an empty item, whose slot is
        // hidden and not filled, so reused panels show no old product.
        products[i]->GetObject().SetActive(item.type1 != 0);
        if (item.type1 != 0)
            products[i]->UpdateProduct(item.type1, item.type2, item.amount);
    }

    // Later tests override earlier ones, so a package both locked and sold out counts as sold out.
    _packageState = PackageState::NormalState;
    if (!row.CheckOfferType())
        _packageState = PackageState::LockedState;
    // Only packages with a reset term get the sold-out look. For a term of 0, the end of
    // _ShowRewards asks for the package list to be rebuilt instead.
    if (row.BuyLimitResetTerm != 0 && row.IsSoldOut())
        _packageState = PackageState::SoldOutState;
    if (packageStateSelector)
        packageStateSelector->Select(_packageState);
    _SetGray(_packageState != PackageState::NormalState);
    if (_packageState == PackageState::LockedState && labelLock)
        labelLock->SetText(row.GetOfferTypeString());
}

void CashShopPackageInfo::_SetGray(bool enable)
{
    // Walking the whole tree is skipped when the look does not change. Without a root, _gray also
    // stays as it was, so it records only what was applied.
    if (_gray == enable || !objetUIRoot)
        return;
    _gray = enable;
    for (const Ref<Sprite>& sprite : objetUIRoot->GetComponentsInChildren<Sprite>(true))
        sprite->GrayScale(enable);
    for (const Ref<UIDisableLabel>& label : objetUIRoot->GetComponentsInChildren<UIDisableLabel>(true))
        label->SetDisable(enable);
}

void CashShopPackageInfo::OnClickPackage()
{
    // Locked and sold-out panels both stop here, before the store is asked.
    if (_packageState != PackageState::NormalState) {
        SimpleInfoPopup::ShowWarning("Label_Package_Sold_Out");
        return;
    }
    // _masterPackageData comes from UpdateProductInfo, which must have run before a click. The row
    // can lack a store product, and then there is no name to buy by.
    const auto product = _masterPackageData->MasterProduct();
    if (!product) {
        Debug::LogErrorFormat("CashShopPackageInfo - no store product {0}",
                              _masterPackageData->ProductID_TShopProduct_ID);
        return;
    }
    // The store needs two names for the sale: its own product name and the master id worked out
    // from the package's id.
    StoreManager::Instance()->BuyProduct(product->ProductName,
                                         DefsShopProduct::GetPackageProductMasterID(_masterPackageData->ID),
                                         {this, &CashShopPackageInfo::_UpdateGetItem});
}

void CashShopPackageInfo::_UpdateGetItem(WASPacketBase& request)
{
    Debug::LogFormat(kIAP, "CashShopPackageInfo Get_Item {0}", _masterPackageData->ID);
    // Leftovers of an earlier purchase would otherwise be shown again with this one.
    _packageRewards.clear();
    _packageNoBoxRewards.clear();
    // Both holds start before the handlers are set, so the currency display and the dialogs wait
    // while rewards are shown.
    RadioStation::SetStopCurrencyUpdate(true);
    NotificationManager::Instance()->SetNotificationStop(true);

    for (int number = 1; number <= kMostRewardKeys; ++number) {
        // Keys count from 1 and package items from 0: "rewards3" belongs to item 2.
        const auto item = static_cast<size_t>(number - 1);
        // The handler keeps its own reference and tests it, since the panel may be gone when the
        // answer arrives. The item index is captured by value because the loop moves on.
        request.OnKey<std::vector<BaseReward>>(
            Format("rewards{0}", number),
            Unowned{[panel = Ref<CashShopPackageInfo>{this}, item, number](const auto& rewards) {
                Debug::LogFormat(kIAP, "CashShopPackageInfo Get_Item rewards{0} count {1}", number, rewards.size());
                if (panel)
                    panel->_FileRewards(item, rewards);
            }});
    }
    request.OnSuccess({this, &CashShopPackageInfo::_OnDelivered});
    // A delivery that fails after this panel has gone must still let the bar and the dialogs go on.
    request.OnFailure(Unowned{[] {
        RadioStation::SetStopCurrencyUpdate(false);
        NotificationManager::Instance()->SetNotificationStop(false);
    }});
}

void CashShopPackageInfo::_FileRewards(size_t item, const std::vector<BaseReward>& rewards)
{
    // The kind comes from the package's item at that index, not from the delivered rewards, so
    // keys and items must stay in step.
    const BaseReward kind = _masterPackageData->GetPackageItem(item);
    const DefsBox::BoxType boxType = DefsReward::ChangeRewardTypeToBoxType(kind.RewardType());
    const auto row = RewardUIManager::GetMasterRewardInfo(kind.type1, kind.type2);
    // A box without a reward row is logged but not lost: its rewards join the loose ones.
    if (boxType == DefsBox::BoxType::None || !row) {
        if (boxType != DefsBox::BoxType::None)
            Debug::LogErrorFormat("CashShopPackageInfo - no reward kind for the box {0} {1}", kind.type1, kind.type2);
        _packageNoBoxRewards.insert(_packageNoBoxRewards.end(), rewards.begin(), rewards.end());
        return;
    }
    // Grades count from 1 in the row and from 0 in the popup's data, so grade 3 becomes 2; a grade
    // of 0 stays 0.
    _packageRewards.push_back({rewards, boxType, row->RewardGrade > 0 ? row->RewardGrade - 1 : 0});
}

void CashShopPackageInfo::_OnDelivered()
{
    Debug::Log(kIAP, "CashShopPackageInfo Get_Item Success");
    // Listeners hear of the new user data before the rewards are shown, while the currency hold is
    // still on.
    RadioStation::UserDataUpdated();
    _ShowRewards();
    OnBuyEndCallBack();
}

void CashShopPackageInfo::_ShowRewards()
{
    std::vector<GachaPopupData> entries = std::move(_packageRewards);
    // Loose rewards form one last entry after the boxes, added even when empty. If items 0 and 2
    // are boxes and item 1 is gold, the entries are box, box, gold.
    entries.push_back({std::move(_packageNoBoxRewards), DefsBox::BoxType::None, 0});
    // A moved-from vector is valid but its content is not specified, so both are cleared before
    // their next use.
    _packageRewards.clear();
    _packageNoBoxRewards.clear();

    CEO::Instance()->ShowLoadingIndicator(true);
    // The first callback takes the loading indicator down again. The second holds the package
    // itself beside the panel, so it can finish its work even if the panel has gone.
    PopupManager::Open<GachaPopup>(std::move(entries), Unowned{[] { CEO::Instance()->ShowLoadingIndicator(false); }},
                                   Unowned{[panel = Ref<CashShopPackageInfo>{this}, package = _masterPackageData] {
                                       // A package sold out for good makes the package page
                                       // rebuild its list; otherwise this panel, if still there,
                                       // just redraws its count and state.
                                       if (package->IsSoldOut() && package->BuyLimitResetTerm == 0)
                                           RadioStation::ShopPackageUpdate();
                                       else if (panel)
                                           panel->UpdateProductInfo(package);
                                       // The currency animation is asked for only when no
                                       // notification is waiting, and before the two holds are
                                       // released.
                                       if (!NotificationManager::Instance()->HasNotification())
                                           RadioStation::DoCurrencyAnimation();
                                       RadioStation::SetStopCurrencyUpdate(false);
                                       NotificationManager::Instance()->SetNotificationStop(false);
                                   }});
}
