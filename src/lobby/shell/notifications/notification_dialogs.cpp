/*
 * Fills the lobby dialogs from their records and decides when each gives way to the next.
 * UpdateDialog casts the shared record to the type that dialog expects and keeps what later taps
 * or callbacks need. Closing goes through NotificationBaseDialog::CloseDialog, whose callback
 * hands control back to the popup; the level-up and league dialogs override it to put a survey in
 * between or to start the currency animation. The league and package dialogs also instantiate a
 * prefab named by master data and carry on from its callbacks.
 */
#include "lobby/shell/notifications/notification_dialogs.h"

#include "core/radio_station.h"
#include "core/settings.h"
#include "core/util.h"
#include "data/assets/resource_manager.h"
#include "data/master/master_table.h"
#include "data/master/rows/league.h"
#include "data/master/rows/shop.h"
#include "engine/device/device.h"
#include "engine/device/system.h"
#include "engine/ui/container.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "lobby/shop/cash_shop/package_panel.h"
#include "lobby/shop/cash_shop/policy_agreement.h"
#include "modes/league/league_end.h"
#include "net/web/local_user_data.h"
#include "net/web/requests/shop_requests.h"
#include "ui/grid_base.h"
#include "ui/info_popup.h"
#include "ui/popup_manager.h"

#include <algorithm>

ENGINE_REGISTER(NotificationInfoDialog)
ENGINE_REGISTER(NotificationRewardDialog, OnClickDialog)
ENGINE_REGISTER(NotificationLevelUpDialog, OnClickSurvey, OnClickSkipSurvey)
ENGINE_REGISTER(NotificationLeagueStartDialog)
ENGINE_REGISTER(NotificationProducts, OnClickClose, OnClickPolicy)

using engine::Localize;

void NotificationInfoDialog::UpdateDialog(const NotificationManager::Record& data)
{
    const auto info = data.As<NotificationInfoData>();
    // A record of another type leaves the label empty.
    label->SetText(info ? info->Desc : "");
}

void NotificationRewardDialog::UpdateDialog(const NotificationManager::Record& data)
{
    const auto reward = data.As<NotificationRewardData>();
    if (!reward) {
        Debug::LogError("NotificationRewardDialog : notiRewardData is null");
        return CloseDialog();
    }
    // The enumerator's name doubles as the texture name and the end of the text key, so renaming
    // one means renaming both: Category_Mail looks up Label_Notification_Reward_Category_Mail.
    const std::string category = EnumName(reward->rewardCategory);
    picture->SetTexture(ResourceManager::Instance()->LoadAssetFromAssetBundle<engine::Texture>(
        "ui_texture_reward", category, LoadedAssetType::CommonAsset));
    message->SetText(Localize(Format("Label_Notification_Reward_{0}", category)));
    _rewards = reward->notificationData;
    // Sorts the dialog's own copy, so the record stays as it was pushed. Rewards of equal Order
    // keep the sequence they arrived in.
    std::ranges::stable_sort(_rewards, {}, &MasterData::BaseReward::Order);
    _index = 0;
    _ShowPage();
}

void NotificationRewardDialog::OnClickDialog()
{
    // The floor of 1 keeps a countPerPage of zero or less from showing the same page for ever.
    // With 10 rewards and 4 per page the index runs 0, 4, 8, and the next tap makes it 12, which
    // ends the dialog.
    _index += static_cast<size_t>(std::max(countPerPage, 1));
    if (_index < _rewards.size())
        return _ShowPage();
    RadioStation::DoCurrencyAnimation();
    CloseDialog();
}

void NotificationRewardDialog::_ShowPage()
{
    // The last page may be short: at index 8 of 10 rewards the end is min(10, 12) = 10, so two
    // cells are made. An empty list gives an empty grid, and the first tap closes it.
    const size_t end = std::min(_rewards.size(), _index + static_cast<size_t>(std::max(countPerPage, 1)));
    rewardGrid->ClearChilds();
    rewardGrid->AddCells(std::vector(_rewards.begin() + static_cast<std::ptrdiff_t>(_index),
                                     _rewards.begin() + static_cast<std::ptrdiff_t>(end)));
}

void NotificationLevelUpDialog::UpdateDialog(const NotificationManager::Record& /*data*/)
{
    mainPanel->SetActive(true);
    surveyPanel->SetActive(false);
    // The record carries no level, so the label shows the user's level at the moment the dialog
    // opens, not at the time of the push.
    levelLabel->SetText(std::to_string(LocalUserData::Instance()->user_level));
}

void NotificationLevelUpDialog::CloseDialog()
{
    const bool asks = cbtSurvey && !Settings::Current().surveyAddress.empty();
    // At the survey level the first call only swaps the panels and returns without closing. The
    // second call finds the survey panel active and falls through to the real close.
    if (asks && LocalUserData::Instance()->user_level == kSurveyLevel && !surveyPanel->IsActiveSelf()) {
        mainPanel->SetActive(false);
        surveyPanel->SetActive(true);
        return;
    }
    NotificationBaseDialog::CloseDialog();
}

void NotificationLevelUpDialog::OnClickSurvey()
{
    // Opening the address does not close the dialog; that is left to CloseDialog or
    // OnClickSkipSurvey.
    engine::Device::OperatingSystem().OpenUrl(Settings::Current().surveyAddress);
}

void NotificationLeagueStartDialog::UpdateDialog(const NotificationManager::Record& data)
{
    // Kept in a member because _ShowLeagueEnd reads it later, from the mark's animation or a
    // timer, long after this call has returned.
    _data = data.As<NotificationLeagueStart>();
    if (!_data)
        return CloseDialog();
    leagueEnd->Init();
    if (!_SetDynamicMark(_data->leagueHistory.league_master_id))
        _ShowLeagueEnd();
}

void NotificationLeagueStartDialog::CloseDialog()
{
    RadioStation::DoCurrencyAnimation();
    NotificationBaseDialog::CloseDialog();
}

// Returns true only when something has been set up to call _ShowLeagueEnd later. On false nothing
// is pending, so the caller must show the result itself or it would never appear.
bool NotificationLeagueStartDialog::_SetDynamicMark(uint32_t leagueID)
{
    const auto league = MasterTable::Instance()->GetMasterLeagueInfo(leagueID);
    if (!league) {
        Debug::LogWarning(Format("NotificationLeagueStartDialog _SetDynamicMark ID : {0}", leagueID));
        return false;
    }
    const Ref<SceneObject> original = ResourceManager::Instance()->LoadAssetFromAssetBundle<SceneObject>(
        league->DynamicIcon_AssetBundleName, league->DynamicIcon, LoadedAssetType::OutGameAsset);
    if (!original) {
        Debug::LogWarning(
            Format("NotificationLeagueStartDialog _SetDynamicMark DynamicIcon : {0}", league->DynamicIcon));
        return false;
    }
    const Ref<SceneObject> mark = engine::Instantiate(original, markHolder);
    // The prefab's depths count from zero, so they are shifted by the dialog's own depth. Panels
    // at 1 and 2 over a base at 30 become 31 and 32, which keeps their order among themselves.
    for (const Ref<engine::Panel>& markPanel : mark->GetComponentsInChildren<engine::Panel>(true))
        markPanel->SetDepth(markPanel->Depth() + notificationBasePanel->Depth());
    if (const Ref<LeagueMarkAnimator> animator = mark->GetComponentInChildren<LeagueMarkAnimator>()) {
        animator->animationEndCallback = {this, &NotificationLeagueStartDialog::_ShowLeagueEnd};
    } else {
        Debug::LogWarning(Format("Can't find LeagueMarkAnimator : {0}", league->DynamicIcon));
        // With no animator there is no end callback to wait for, so a timer leads on to the result
        // instead.
        CallAfter(kMarkWithoutAnimation, &NotificationLeagueStartDialog::_ShowLeagueEnd);
    }
    return true;
}

void NotificationLeagueStartDialog::_ShowLeagueEnd()
{
    leagueEnd->ShowLeagueEnd(_data->leagueHistory, _data->leagueReward);
}

void NotificationProducts::UpdateDialog(const NotificationManager::Record& data)
{
    _data = data.As<NotificationProductsData>();
    if (!_data || !_data->masterShopPackage)
        return CloseDialog();
    const auto& package = *_data->masterShopPackage;
    // The holder stays hidden until the new panel has been filled. If the prefab is missing or
    // holds no CashShopPackageInfo, the early returns leave it hidden, so no half-filled offer is
    // seen.
    packageHolder->SetActive(false);
    policyAgreement->Init(package.TabType());
    // A panel from an earlier update goes first, so that two offers never share the holder.
    if (_panel)
        _panel->Destroy();
    const Ref<SceneObject> original = ResourceManager::Instance()->LoadAssetFromAssetBundle<SceneObject>(
        package.PrefabAssetBundle, package.PrefabPopup, LoadedAssetType::OutGameAsset);
    if (!original)
        return Util::ShowErrorForDesigner(
            Format("The offer of package {0} has no panel {1}", package.ID, package.PrefabPopup));
    _panel = engine::Instantiate(original, packageHolder);
    const Ref<CashShopPackageInfo> info = _panel->GetComponentInChildren<CashShopPackageInfo>();
    if (!info)
        return Util::ShowErrorForDesigner(Format("The panel {0} has no package in it", package.PrefabPopup));
    // A finished purchase leaves by the same path as a confirmed close, so it also sends
    // WAS_SHOW_PACKAGE_POP.
    info->OnBuyEndCallBack = {this, &NotificationProducts::_OnClosePopupPackage};
    info->UpdateProductInfo(_data->masterShopPackage);
    packageHolder->SetActive(true);
}

void NotificationProducts::OnClickClose()
{
    const auto& package = *_data->masterShopPackage;
    // Only a package without a show-time type and with PopupOnce set asks first, and its
    // confirmation goes through _OnClosePopupPackage. Any other package closes directly and sends
    // nothing to the server.
    if (package.PackageOfferShowTimeType() == DefsShop::PackageOfferShowTime::None && package.PopupOnce != 0) {
        PopupManager::Open<InfoPopup>(InfoPopupData{InfoPopupType::YES_NO,
                                                    Localize("Label_Package_Popup_Close"),
                                                    {this, &NotificationProducts::_OnClosePopupPackage}});
        return;
    }
    CloseDialog();
}

void NotificationProducts::OnClickPolicy()
{
    policyAgreement->OnShowPolicyAgreement();
}

void NotificationProducts::_OnClosePopupPackage()
{
    // The ID is read before closing, because CloseDialog leads the popup to destroy this dialog
    // and let go of its record.
    const uint32_t packageID = _data->masterShopPackage->ID;
    CloseDialog();
    WAS_SHOW_PACKAGE_POP::Create({.package_master_id = packageID}).Send();
}
