/*
 * Shows the player's currencies, level, power and league, and turns button presses into popups and
 * zone changes. The components that show figures work alike: on activation they subscribe to
 * RadioStation events and then fill themselves once from LocalUserData, and on deactivation they
 * unsubscribe. The events serve mainly as a signal, since the handlers read the current figures
 * from LocalUserData themselves; the gun preview is the exception and gets its guns with the
 * event. MoneyBar also holds a lock, set and lifted by events, which its buttons check before they
 * open anything.
 */
#include "lobby/shell/money_bar.h"

#include "core/option.h"
#include "core/radio_station.h"
#include "core/settings.h"
#include "core/zq_scene_manager.h"
#include "data/assets/zanto_player_prefs.h"
#include "data/master/defs/defs_enum.h"
#include "data/master/defs/defs_shop.h"
#include "data/master/defs/defs_string.h"
#include "data/master/master_table.h"
#include "data/master/rows/league.h"
#include "engine/device/device.h"
#include "engine/device/system.h"
#include "engine/graph/state_graph.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprite.h"
#include "engine/ui/widget.h"
#include "lobby/shell/notification_manager.h"
#include "net/web/local_user_data.h"
#include "ui/info_popup.h"
#include "ui/motion/counters.h"
#include "ui/popup_manager.h"
#include "ui/simple_info_popup.h"

ENGINE_REGISTER(MoneyBarMenu, OnToggleMenu)
ENGINE_REGISTER(MoneyBar, CashShop_Gem, CashShop_Gold, OpenOptionUI, OpenLeaguePopup, OpenMailPopup, OpenThemePopup,
                OpenProfileUI, OpenDailyReward, OnMemberCollectionPopup, OnCBTSurvey, Back, TestCurrency)
ENGINE_REGISTER(MoneyBarMyInfo, UpdateInfo, ExpAnimationCallBack)
ENGINE_REGISTER(MoneyBarMyPower)
ENGINE_REGISTER(MoneyBarLeagueMark, UpdateInfo, OnClickMark)
ENGINE_REGISTER(MoneyBarFamilyMark)

using DefsShop::CASH_SHOP_TYPE;

namespace {

/// The survey asks for some experience of the game.
constexpr uint32_t kSurveyLevel = 5;

std::string Amount(uint64_t value)
{
    return FormatValue(value, "N0");
}

Ref<LocalUserData> Me()
{
    return LocalUserData::Instance();
}

} // namespace

void MoneyBarMenu::OnToggleMenu()
{
    if (fsm)
        fsm->SendEvent("Toggle");
}

// The state graph knows one event for both directions, so it is sent only when the drawer is open;
// sent to a closed drawer it would open it.
void MoneyBarMenu::Close()
{
    if (IsOpen())
        fsm->SendEvent("Toggle");
}

// Without a state graph the drawer counts as closed. The name must match the graph's state
// exactly, or Close and the back key stop working on the drawer.
bool MoneyBarMenu::IsOpen() const
{
    return fsm && fsm->CurrentState() == "Open";
}

void MoneyBar::CashShop_Gem()
{
    if (!locked)
        zqSceneManager::Instance()->ChangeGameZone(GAME_ZONE_TYPE::Shop, CASH_SHOP_TYPE::master_shop_gem);
}

void MoneyBar::CashShop_Gold()
{
    if (!locked)
        zqSceneManager::Instance()->ChangeGameZone(GAME_ZONE_TYPE::Shop, CASH_SHOP_TYPE::master_shop_gold);
}

void MoneyBar::OpenOptionUI()
{
    if (!locked) {
        moneyBarMenu->OnToggleMenu();
        PopupManager::Open("OptionPopup", DefsEnum::OptionPopupType::Agit);
    }
    // Runs even while the bar is locked. The key is stored before the broadcast, so that a
    // listener reading it in answer finds it false already.
    ZantoPlayerPrefs::SetBool(OptionChecker::kGuideKey, false);
    RadioStation::OptionUpdate();
}

void MoneyBar::OpenLeaguePopup()
{
    _OpenFromDrawer("LeaguePopup");
}

void MoneyBar::OpenMailPopup()
{
    _OpenFromDrawer("MailPopup");
}

void MoneyBar::OpenThemePopup()
{
    _OpenFromDrawer("ThemePopup");
}

void MoneyBar::OpenProfileUI()
{
    if (!locked)
        PopupManager::Open("UserProfilePopup", Me()->account_idx);
}

void MoneyBar::OpenDailyReward()
{
    if (!locked)
        PopupManager::Open("DailyRewardPopup");
}

void MoneyBar::OnMemberCollectionPopup()
{
    if (!locked)
        zqSceneManager::Instance()->ChangeGameZone(GAME_ZONE_TYPE::MemberCollection);
}

// With no survey set or the bar locked, nothing happens. Otherwise level 5 opens the form, while
// level 4 gets a popup with the refusal text.
void MoneyBar::OnCBTSurvey()
{
    if (locked || Settings::Current().surveyAddress.empty())
        return;
    if (Me()->user_level >= kSurveyLevel)
        engine::Device::OperatingSystem().OpenUrl(Settings::Current().surveyAddress);
    else
        PopupManager::Open<InfoPopup>(InfoPopupData{InfoPopupType::OK, Localize("Label_Survey_No")});
}

void MoneyBar::Back()
{
    if (!locked)
        RadioStation::PopupBack();
}

void MoneyBar::TestCurrency()
{
    goldLabel->SetValue(Me()->user_gold(), true);
}

void MoneyBar::UpdateGold(bool useAnimation)
{
    goldLabel->SetValue(Me()->user_gold(), useAnimation);
}

void MoneyBar::UpdateDirtyMoney(bool useAnimation)
{
    dirtyGoldLabel->SetValue(Me()->user_dm(), useAnimation);
}

void MoneyBar::UpdateGem(bool useAnimation)
{
    gemLabel->SetValue(Me()->user_gem(), useAnimation);
}

void MoneyBar::UpdateFamilyPoint(bool useAnimation)
{
    familyPointLabel->SetValue(Me()->family_point(), useAnimation);
}

// Subscribes first and then fills in the amounts without animation, because changes made while the
// bar was inactive were never heard.
void MoneyBar::OnActivate()
{
    _Listen(true);
    surveyButton->GetObject().SetActive(!Settings::Current().surveyAddress.empty());
    UpdateGold(false);
    UpdateDirtyMoney(false);
    UpdateGem(false);
    UpdateFamilyPoint(false);
}

void MoneyBar::OnDeactivate()
{
    _Listen(false);
}

// One list serves both adding and removing, so the two can't drift apart: an event added here is
// also dropped on deactivation. Deactivating does not reset the lock, which keeps its last value.
void MoneyBar::_Listen(bool on)
{
    const auto listen = [&](auto& event, auto method) { on ? event.Add(this, method) : event.Remove(this, method); };
    listen(RadioStation::OnGoldUpdated, &MoneyBar::UpdateGold);
    listen(RadioStation::OnDirtyMoneyUpdated, &MoneyBar::UpdateDirtyMoney);
    listen(RadioStation::OnCashUpdated, &MoneyBar::UpdateGem);
    listen(RadioStation::OnFamilyPointUpdated, &MoneyBar::UpdateFamilyPoint);
    listen(RadioStation::OnLockMoneyBar, &MoneyBar::_Lock);
    listen(RadioStation::OnUnLockMoneyBar, &MoneyBar::_Unlock);
}

void MoneyBar::_OpenFromDrawer(std::string_view popupId)
{
    if (locked)
        return;
    // This toggles rather than closes, so it counts on the drawer being open, as it is when one of
    // its own buttons is pressed. It comes before the check of the id, so the drawer also goes
    // away when only the message is shown.
    moneyBarMenu->OnToggleMenu();
    if (!PopupManager::IsKnownPopup(popupId))
        return SimpleInfoPopup::ShowInfo("Info_Msg_Zone_Unavailable");
    PopupManager::Open(popupId);
}

// A player without a family has the family label hidden and its text emptied, so no earlier name
// is left in it.
void MoneyBarMyInfo::UpdateInfo()
{
    labelName->SetText(Me()->user_nickname());
    const auto& family = Me()->family;
    labelFamilyName->GetObject().SetActive(static_cast<bool>(family));
    labelFamilyName->SetText(family ? family->family_name : "");
}

// The event's animation flag is ignored and the gauge jumps to its value. At the highest level the
// gauge is full and a fixed text replaces the figures, so the experience values aren't read at
// all.
void MoneyBarMyInfo::UpdateExpGauge(bool /*doAnimation*/)
{
    const Ref<LocalUserData> me = Me();
    labelLevel->SetText(DefsString::ToLevelString(me->user_level));
    if (me->IsMaxLevel()) {
        progressBar->SetValue(1);
        labelExpValue->SetKey("MaxUpgrade");
        return;
    }
    progressBar->SetValue(engine::Fraction(me->user_exp(), me->user_max_exp));
    labelExpValue->SetText(Localize("CODE_VALUE_PER_MAXVALUE", Amount(me->user_exp()), Amount(me->user_max_exp)));
}

// Lifts the stop that holds the NotificationManager's launcher, so waiting notifications can
// appear once the count has ended.
void MoneyBarMyInfo::ExpAnimationCallBack()
{
    NotificationManager::Instance()->SetNotificationStop(false);
}

// Taken before Narrow has changed anything. Narrow works from these widths and not from the
// current ones, so repeated calls don't add up and 0 restores the layout.
void MoneyBarMyInfo::OnCreate()
{
    _detailsWidth = details->Width();
    _nameWidth = labelName->MaxWidth();
    _familyWidth = labelFamilyName->MaxWidth();
    _barWidth = progressBar->Width();
}

void MoneyBarMyInfo::Narrow(float by)
{
    // Neither name is clipped to less than a few letters.
    constexpr float kShortestName = 40;
    // Also keeps the clamp below valid, as its upper bound would be negative for a column narrower
    // than 40. Before OnCreate the stored width is 0, so a call that early changes nothing.
    if (_detailsWidth <= kShortestName)
        return;
    by = std::clamp(by, 0.0f, _detailsWidth - kShortestName);
    // The family's name gives what it can above 40 and the player's name gives the rest. With a
    // column of 200, family 100, name 150, bar 180 and `by` 80, the family gives 60 and ends at
    // 40, the name gives 20 and ends at 130, the column ends at 120 and the bar at 100.
    const float fromFamily = std::min(by, std::max(_familyWidth - kShortestName, 0.0f));
    details->SetWidth(_detailsWidth - by);
    labelFamilyName->SetMaxWidth(_familyWidth - fromFamily);
    labelName->SetMaxWidth(std::max(_nameWidth - (by - fromFamily), kShortestName));
    progressBar->SetWidth(std::max(_barWidth - by, kShortestName));
}

void MoneyBarMyInfo::OnActivate()
{
    RadioStation::OnUserDataUpdated.Add(this, &MoneyBarMyInfo::UpdateInfo);
    RadioStation::OnExpUpdated.Add(this, &MoneyBarMyInfo::UpdateExpGauge);
    UpdateInfo();
    UpdateExpGauge(false);
}

void MoneyBarMyInfo::OnDeactivate()
{
    RadioStation::OnUserDataUpdated.Remove(this, &MoneyBarMyInfo::UpdateInfo);
    RadioStation::OnExpUpdated.Remove(this, &MoneyBarMyInfo::UpdateExpGauge);
}

void MoneyBarMyPower::OnActivate()
{
    RadioStation::OnMyATKChanged.Add(this, &MoneyBarMyPower::_UpdateMyPower);
    RadioStation::OnGunsATKUpdate.Add(this, &MoneyBarMyPower::_UpdateCustomPower);
    // Shows the player's real scores again, in place of a preview left from before.
    _UpdateMyPower();
}

void MoneyBarMyPower::OnDeactivate()
{
    RadioStation::OnMyATKChanged.Remove(this, &MoneyBarMyPower::_UpdateMyPower);
    RadioStation::OnGunsATKUpdate.Remove(this, &MoneyBarMyPower::_UpdateCustomPower);
}

void MoneyBarMyPower::_UpdateMyPower()
{
    labelATK->SetText(FormatValue(Me()->GetTotalATK(), "N0"));
    labelDEF->SetText(FormatValue(Me()->GetTotalDEF(), "N0"));
}

// Changes the attack figure only; the defence stays as _UpdateMyPower last set it. The preview
// lasts until that method next runs.
void MoneyBarMyPower::_UpdateCustomPower(const OwnedGun& gun1, const OwnedGun& gun2, const OwnedGun& gun3)
{
    labelATK->SetText(FormatValue(Me()->GetTotalATKWithCustomGuns(gun1, gun2, gun3), "N0"));
}

// Without a league the fame reads 0 and the mark keeps the image it had. The image also stays when
// the master table has no row for the league's id.
void MoneyBarLeagueMark::UpdateInfo()
{
    const auto& league = Me()->league;
    labelFame->SetText(Amount(league ? league->user_fame : 0));
    if (!league)
        return;
    if (const auto row = MasterTable::Instance()->GetMasterLeagueInfo(league->league_master_id))
        spriteLeagueMark->SetImage(row->Icon);
}

void MoneyBarLeagueMark::OnClickMark()
{
    PopupManager::Open("LeaguePopup");
}

void MoneyBarLeagueMark::OnActivate()
{
    RadioStation::OnUserDataUpdated.Add(this, &MoneyBarLeagueMark::UpdateInfo);
    UpdateInfo();
}

void MoneyBarLeagueMark::OnDeactivate()
{
    RadioStation::OnUserDataUpdated.Remove(this, &MoneyBarLeagueMark::UpdateInfo);
}
