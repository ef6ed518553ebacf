/*
 * Checks whether today's login reward is still due, shows the schedule in pages, claims the reward
 * and stamps its card. The checker queues the popup, which first asks the server for the login
 * record and builds the page of the current day. Only then does it send the claim, whose reply
 * starts the stamp routine. The reward is handed to the notifications when that routine ends or
 * when the popup closes, with `_claimPending` deciding which comes first. Checker, popup and cells
 * all read the same `login_reward` record in `LocalUserData`.
 */
#include "lobby/shop/daily/daily_reward_popup.h"

#include "core/ceo.h"
#include "core/radio_station.h"
#include "core/util.h"
#include "data/assets/resource_manager.h"
#include "data/master/master_table.h"
#include "data/master/rows/rewards.h"
#include "engine/ui/tween.h"
#include "lobby/shell/notification_manager.h"
#include "net/web/local_user_data.h"
#include "net/web/requests/reward_requests.h"
#include "ui/popup_manager.h"
#include "ui/rewards/new_item_marks.h"
#include "ui/rewards/reward_card.h"

ENGINE_REGISTER(DailyRewardChecker, OpenPopup)
ENGINE_REGISTER(DailyRewardPopup, OnPrevButton, OnNextButton, TestStamp)
ENGINE_REGISTER(DailyRewardCardCell)

bool IsSameServerDay(DateTime last, DateTime now)
{
    // Calendar dates are compared, not elapsed time: 23:59 and 00:01 two minutes later are
    // different days.
    return last.Date() == now.Date();
}

void DailyRewardChecker::OnActivate()
{
    const auto& record = LocalUserData::Instance()->login_reward;
    // Without a record, or with the last day reached, the icon is hidden and no popup is queued.
    if (!record || record->current_day == record->max_day) {
        objectDailyReward->SetActive(false);
        return;
    }
    objectDailyReward->SetActive(true);
    if (!IsSameServerDay(record->last_reward_get_datetime, Util::GetServerTime()))
        NotificationManager::Instance()->PushCustomThings("DailyReward", {this, &DailyRewardChecker::OpenPopup}, {});
}

void DailyRewardChecker::OpenPopup()
{
    PopupManager::Open<DailyRewardPopup>();
}

void DailyRewardPopup::OnOpenEnter(const Any& data, const Callback<>& open)
{
    PopupBase::OnOpenEnter(data, open);
    // Hidden until `_OnRewardInfo` runs, so that the contents of an earlier opening are not seen
    // while the request is under way.
    objectRoot->SetActive(false);
    WAS_GET_LOGIN_REWARD::Create()
        .OnSuccess({this, &DailyRewardPopup::_OnRewardInfo})
        .OnNetErrorInstead({this, &DailyRewardPopup::_OnNetError})
        .Send();
}

void DailyRewardPopup::OnCloseEnd()
{
    // Closing can come before the stamp has ended. If `_Stamp` has already delivered, this call
    // does nothing.
    _DeliverClaim();
    _loginReward.clear();
    PopupBase::OnCloseEnd();
}

void DailyRewardPopup::_OnNetError()
{
    CEO::Instance()->ShowLoadingIndicator(false);
    Close();
}

void DailyRewardPopup::_OnRewardInfo()
{
    objectRoot->SetActive(true);
    _UpdateRewardInfo();
    CEO::Instance()->ShowLoadingIndicator(false);
}

void DailyRewardPopup::_UpdateRewardInfo()
{
    const auto& record = LocalUserData::Instance()->login_reward;
    // A missing record and an unknown schedule both give null here, so past the check below
    // `record` can be used without another test.
    const auto schedule =
        record ? MasterTable::Instance()->GetMasterLoginRewardSchedule(record->login_reward_schedule_master_id)
               : nullptr;
    if (!schedule) {
        // Without its schedule nothing can be shown, and so nothing is claimed.
        PopupManager::InfoOK_Text("Invalid MasterLoginRewardSchedule");
        Close();
        return;
    }
    _loginReward = MasterTable::Instance()->GetMasterLoginRewardArray(schedule->ID);
    const std::string pattern = Localize("Label_DateTime_MM_DD");
    labelPeriod->SetText(
        Localize("Label_SeasonStartDesc", schedule->StartDate.ToString(pattern), schedule->EndDate.ToString(pattern)));
    if (!textureTitle->GetTexture())
        textureTitle->SetTexture(ResourceManager::Instance()->LoadAssetFromAssetBundle<engine::Texture>(
            schedule->TitleTextureAssetBundle, schedule->TitleTexture, LoadedAssetType::CommonAsset));

    const auto rows = static_cast<int>(_loginReward.size());
    objectPage->SetActive(rows > _rewardPerPage);
    // Rounds up: 28 rows give (28 + 6) / 7 = 4 pages, and 30 rows give 36 / 7 = 5. Seven rows or
    // fewer make one page, with the page controls hidden.
    _maxPage = rows > _rewardPerPage ? (rows + _rewardPerPage - 1) / _rewardPerPage : 1;
    // Before the claim, `current_day` is the last day received. With rows in order from day 1, a
    // value of 6 opens page 0, where day 7 is, and 7 opens page 1, where day 8 is. After the last
    // day of a 28-day schedule, 28 / 7 = 4 is clamped to page 3.
    SelectTab(static_cast<int>(record->current_day) / _rewardPerPage);

    // The claim must follow `SelectTab`, because `_Stamp` looks for the claimed day only among the
    // cells now in the grid.
    if (!IsSameServerDay(record->last_reward_get_datetime, Util::GetServerTime()))
        GetDailyReward();
}

void DailyRewardPopup::SelectTab(int selectedPage)
{
    _curPage = std::clamp(selectedPage, 0, _maxPage - 1);
    gridReward->ClearChilds();
    const auto first = static_cast<size_t>(_curPage) * _rewardPerPage;
    // The last page may be short: with 10 rows, page 1 runs from 7 to min(14, 10) = 10 and gets
    // three cells. An empty schedule adds none.
    const size_t last = std::min(first + _rewardPerPage, _loginReward.size());
    if (first < last)
        gridReward->AddCells(std::span{_loginReward}.subspan(first, last - first));
    buttonPrevPage->SetIsEnabled(_curPage > 0);
    buttonNextPage->SetIsEnabled(_curPage < _maxPage - 1);
    labelPage->SetText(Localize("CODE_VALUE_PER_MAXVALUE", _curPage + 1, _maxPage));
}

void DailyRewardPopup::GetDailyReward()
{
    // Cleared so that a key absent from the reply stays 0, which `_DeliverClaim` takes as nothing
    // to show, rather than keeping the value of an earlier claim.
    _rewardType1 = _rewardType2 = _rewardAmount = 0;
    // Currency updates are held back while the claim runs. Both failure handlers must lift the
    // stop, since no reward will follow to do it.
    RadioStation::SetStopCurrencyUpdate(true);
    // The value callbacks hold a `Ref` and test it, as the popup may be gone by the time the reply
    // arrives.
    WAS_GET_LOGIN_REWARD_ITEM::Create()
        .OnKey<uint32_t>("reward_type1", Unowned{[popup = Ref<DailyRewardPopup>{this}](uint32_t value) {
                             if (popup)
                                 popup->_rewardType1 = value;
                         }})
        .OnKey<uint32_t>("reward_type2", Unowned{[popup = Ref<DailyRewardPopup>{this}](uint32_t value) {
                             if (popup)
                                 popup->_rewardType2 = value;
                         }})
        .OnKey<uint32_t>("amount", Unowned{[popup = Ref<DailyRewardPopup>{this}](uint32_t value) {
                             if (popup)
                                 popup->_rewardAmount = value;
                         }})
        .OnSuccess({this, &DailyRewardPopup::_OnClaimed})
        .OnError({this, &DailyRewardPopup::_OnClaimFailed})
        .OnNetErrorInstead({this, &DailyRewardPopup::_OnClaimNetError})
        .Send();
}

void DailyRewardPopup::_OnClaimed()
{
    // Set before the routine starts, so that closing the popup at any moment of the stamp still
    // delivers the reward.
    _claimPending = true;
    objectRoot->SetActive(true);
    StartRoutine(_Stamp(), "Stamp");
    CEO::Instance()->ShowLoadingIndicator(false);
}

void DailyRewardPopup::_OnClaimFailed()
{
    RadioStation::SetStopCurrencyUpdate(false);
}

void DailyRewardPopup::_OnClaimNetError()
{
    RadioStation::SetStopCurrencyUpdate(false);
    CEO::Instance()->ShowLoadingIndicator(false);
    Close();
}

void DailyRewardPopup::TestStamp()
{
    // Plays the stamp without a claim. While `_claimPending` is false, the delivery at the
    // routine's end does nothing.
    StartRoutine(_Stamp(), "Stamp");
}

Routine DailyRewardPopup::_Stamp()
{
    for (const Ref<SceneObject>& child : gridReward->GetObject().Children()) {
        if (!child->IsActiveSelf())
            continue;
        // The cells are awaited in turn, but those of other days return at once, so the wait is
        // that of a single stamp.
        if (const Ref<DailyRewardCardCell> cell = child->GetComponent<DailyRewardCardCell>())
            co_await cell->Stamp();
        else
            Debug::LogErrorFormat("Invalid DailyRewardTabCell : {0}", child->name);
    }
    co_await engine::NextFrame{};
    _DeliverClaim();
}

void DailyRewardPopup::_DeliverClaim()
{
    // Reads and clears the flag in one step, so whichever caller comes second returns here.
    if (!std::exchange(_claimPending, false))
        return;
    if (_rewardType1 == 0 || _rewardAmount == 0) {
        // Nothing to show: the currency bar goes on by itself.
        RadioStation::DoCurrencyAnimation();
        return;
    }
    const std::vector<MasterData::BaseReward> rewards{{_rewardType1, _rewardType2, _rewardAmount}};
    SLUD::SaveNewRewardData(rewards);
    NotificationManager::Instance()->PushNotification(
        Make<NotificationRewardData>(NotificationRewardCategory::Category_Reward, rewards));
}

void DailyRewardCardCell::UpdateCellData(const Any& item)
{
    const auto row = item.Get<Shared<MasterData::MasterLoginReward>>();
    // The card is made for the first row and reused for later ones.
    if (!_rewardCard)
        _rewardCard = RewardCard::InstanciateRewardCard(rewardCardTemplate, GetObject());
    _day = row->Day;
    GetObject().name = Format("Day_{0}", _day);
    _rewardCard->SetReward(row->RewardType1, row->RewardType2, row->Amount);
    labelDay->SetText(Localize("Label_Daily_Day", _day));
    const auto& record = LocalUserData::Instance()->login_reward;
    // With `current_day` at 3, days 1 to 3 show as received and day 4 does not.
    _ShowReceived(record && record->current_day >= _day);
}

void DailyRewardCardCell::_ShowReceived(bool received)
{
    objectStamp->SetActive(received);
    background->GrayScale(received);
    background->SetColor(received ? grayBackgroundColor : Color::White());
    _rewardCard->SetGrayScale(received);
}

Routine DailyRewardCardCell::Stamp()
{
    const auto& record = LocalUserData::Instance()->login_reward;
    // Relies on the record already counting the new claim: once `current_day` has gone from 3 to
    // 4, only the cell of day 4 goes on.
    if (!record || record->current_day != _day)
        co_return;
    objectStamp->SetActive(true);
    tweenScale->ResetToBeginning();
    tweenScale->PlayForward();
    // The card turns grey only after the tween has run its length. The cell then looks just as
    // `_ShowReceived(true)` would leave it.
    co_await engine::Seconds(tweenScale->duration);
    background->SetColor(grayBackgroundColor);
    background->GrayScale(true);
    _rewardCard->SetGrayScale(true);
}
