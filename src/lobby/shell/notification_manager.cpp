/*
 * Queues notifications and shows them one at a time. The launcher takes from two queues: popup
 * records first, then custom callbacks, which wait while a popup is up or a tutorial plays. Pushes
 * are checked against the tutorial state on entry, and a refused one is not kept. Showing a popup
 * sets _notificationStopCustom, and CallBackNotiPopup must run to clear it, or the custom queue
 * stays blocked.
 */
#include "lobby/shell/notification_manager.h"

#include "core/ceo.h"
#include "core/radio_station.h"
#include "lobby/shell/notifications/notification_popup.h"
#include "net/web/reply_keys.h"
#include "tutorials/tutorial_manager.h"
#include "ui/popup_manager.h"

#include <algorithm>

ENGINE_REGISTER(NotificationManager, CallBackNotiPopup)

namespace {

void OnLevelChanged(const boost::json::value& value)
{
    if (ReplyKeys::Read<uint32_t>(value) != 0) {
        NotificationManager::Instance()->PushNotification(Make<NotificationLevelUpData>(),
                                                          &RadioStation::TutorialTriggerRefresh);
    }
}

// An amount of 0 in the reply shows nothing.
void OnTalentReward(const boost::json::value& value)
{
    const std::vector rewards{
        MasterData::BaseReward(DefsReward::RewardType::TALENT, 0, ReplyKeys::Read<uint32_t>(value))};
    if (rewards.front().amount != 0) {
        NotificationManager::Instance()->PushNotification(
            Make<NotificationRewardData>(NotificationRewardCategory::Category_Purchase, rewards));
    }
}

// Nothing reads this constant: it exists so that its initialisation registers the two handlers.
[[maybe_unused]] const bool kKeys = AddReplyKeys({
    {"user_level_changed", OnLevelChanged},
    {"reward_talent_point", OnTalentReward},
});

} // namespace

// Lower enum values come first, so the order of NotificationPopupType is the order of display. The
// sort is stable, so records of one kind keep the order in which they arrived.
void SortByKind(std::deque<NotificationManager::Record>& queue)
{
    std::ranges::stable_sort(queue, {}, [](const auto& record) { return record->notificationType; });
}

void NotificationManager::PushNotification(Record data, Callback<> callBack)
{
    if (!data || !_IsNotificationPushable(data->notificationType))
        return;
    const auto same = [&](const Record& queued) { return data->Equals(*queued); };
    if (std::ranges::none_of(notificationQueue, same))
        notificationQueue.push_back(std::move(data));
    SortByKind(notificationQueue);
    // One callback serves the whole queue. An accepted push replaces it even when its record was a
    // duplicate and got dropped; a refused push leaves it alone.
    _callBack = std::move(callBack);
}

void NotificationManager::PushReservedNotification()
{
    // The reserve is emptied before anything is pushed. Records refused by PushNotification don't
    // go back into it.
    std::deque<Record> reserved = std::exchange(notificationReserveQueue, {});
    for (Record& record : reserved)
        PushNotification(std::move(record));
}

// The failure callback runs only when the tutorial state refuses the push. If the key is already
// waiting, the older callback stays and the new one is dropped silently.
void NotificationManager::PushCustomThings(const std::string& customKey, Callback<> customThings,
                                           Callback<> failCallback)
{
    if (!_IsCustomNotificationPushable()) {
        if (failCallback)
            failCallback();
        return;
    }
    if (std::ranges::none_of(customNotificationLikeThings,
                             [&](const auto& queued) { return queued.customKey == customKey; }))
        customNotificationLikeThings.push_back({customKey, std::move(customThings)});
}

void NotificationManager::ReplaceCustomThings(const std::string& customKey, Callback<> customThings,
                                              Callback<> failCallback)
{
    const auto waiting = std::ranges::find(customNotificationLikeThings, customKey, &CustomNotificationData::customKey);
    // Handing over to PushCustomThings covers both cases: an unknown key is appended, and a
    // refused one gets its failure callback while the waiting entry stays as it was. Otherwise the
    // entry is replaced in its place in the queue.
    if (waiting == customNotificationLikeThings.end() || !_IsCustomNotificationPushable()) {
        PushCustomThings(customKey, std::move(customThings), std::move(failCallback));
        return;
    }
    waiting->customCallback = std::move(customThings);
}

void NotificationManager::SetNotificationStop(bool value)
{
    _notificationStop = value;
    Debug::Log("[Notification]", value ? "Notification Stop True" : "Notification Stop false");
}

void NotificationManager::CallBackNotiPopup()
{
    if (_callBack)
        _callBack();
    RadioStation::DoCurrencyAnimation();
    _notificationStopCustom = false;
}

void NotificationManager::OnCreate()
{
    SetNotificationStop(_notificationStop);
}

Routine NotificationManager::_Launcher()
{
    while (true) {
        // Holds back both queues, checked each frame.
        while (_notificationStop)
            co_await engine::NextFrame{};
        if (!notificationQueue.empty()) {
            Record record = std::move(notificationQueue.front());
            notificationQueue.pop_front();
            _ShowNotification(std::move(record));
        } else if (!customNotificationLikeThings.empty() && !_notificationStopCustom &&
                   !TutorialManager::Instance()->isPlaying()) {
            // A tutorial's dimmed screen would cover what these open, the lobby's notices among them: they wait.
            const Callback<> thing = std::move(customNotificationLikeThings.front().customCallback);
            // Taken off before it runs, so it can push again under its own key without being
            // dropped as a duplicate.
            customNotificationLikeThings.pop_front();
            if (thing)
                thing();
        }
        // At most one thing is started per tick.
        co_await engine::RealSeconds{kTick};
    }
}

void NotificationManager::_ShowNotification(Record record)
{
    _notificationStopCustom = true;
    CEO::Instance()->ShowLoadingIndicator(true);
    PopupManager::UpdateData<NotificationPopup>(std::move(record), {this, &NotificationManager::CallBackNotiPopup});
}

// During tutorials, level-ups and league starts still pass; other kinds pass only while no forced
// tutorial is available.
bool NotificationManager::_IsNotificationPushable(NotificationPopupType kind)
{
    const Ref<TutorialManager> tutorials = TutorialManager::Instance();
    if (!tutorials->TutorialActive)
        return true;
    return kind == NotificationPopupType::LevelUp || kind == NotificationPopupType::LeagueStart ||
           !tutorials->CheckAvailableForced();
}

// Stricter than the check for popups: while tutorials are active, CHARACTER_CAR must be cleared,
// and no tutorial on the check list may be both available and uncleared.
bool NotificationManager::_IsCustomNotificationPushable() const
{
    const Ref<TutorialManager> tutorials = TutorialManager::Instance();
    if (!tutorials->TutorialActive)
        return true;
    if (tutorials->GetState(TutorialID::CHARACTER_CAR) != TutorialState::CLEAR)
        return false;
    return std::ranges::none_of(_checkTutorialList, [&](TutorialID id) {
        return tutorials->GetState(id) != TutorialState::CLEAR && tutorials->CheckAvailable(id);
    });
}
