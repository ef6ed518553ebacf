#pragma clang diagnostic ignored "-Wunused"
#include "platform/push_message_manager.h"

#include "core/ceo.h"
#include "core/util.h"
#include "data/master/global_value.h"
#include "data/master/rows/lobby.h"
#include "data/master/tables/csv_manager.h"
#include "data/master/tables/service_tables.h"
#include "engine/device/device.h"
#include "engine/ui/localization.h"
#include "modes/story/scenario_manager.h"
#include "net/web/local_user_data.h"
#include "net/web/requests/account_requests.h"
#include "platform/platform_types.h"
#include "scenes/tutorial/tutorial_manager.h"
#include "ui/popup_manager.h"

using engine::Device::Notifier;
using enum NOTIFICATIONS_ID;

ENGINE_REGISTER(PushMessageManager)

namespace {

constexpr int kFirstPushId = 16;
constexpr int kMorningHour = 8;
constexpr int kNightHour = 21;
constexpr uint32_t kJobStarted = 2;

Shared<MasterData::MasterLocalPushMessage> RowOf(NOTIFICATIONS_ID id)
{
    const auto& table = CSVManager::Instance()->localPushTable;
    return table ? table->GetLocalPushData(static_cast<uint32_t>(id)) : nullptr;
}

int SecondsUntil(DateTime time)
{
    return engine::ToInt(Util::GetTimeDiffFromServer(time).TotalSeconds());
}

} // namespace

bool PushMessageManager::KexEnabled() const
{
    // TODO(unbuilt): waits for the modules that it calls.
    return {};
}

void PushMessageManager::UpdateServerPushState(bool enabled, Callback<> callback)
{
    // TODO(unbuilt): waits for the modules that it calls.
}

void PushMessageManager::SetGeneralEnabled(bool enabled)
{
    // TODO(unbuilt): waits for the modules that it calls.
}

void PushMessageManager::SetNightEnabled(bool enabled)
{
    // TODO(unbuilt): waits for the modules that it calls.
}

void PushMessageManager::CreateLocalPush(NOTIFICATIONS_ID id, int baseSec)
{
    const auto row = RowOf(id);
    if (!row)
        return;
    const int delay = engine::ToInt(double{1} * baseSec + row->DelaySec);
    if (!CheckAvailablePush(id, delay))
        return;
    CancleLocalPush(id);
    _CreateNotification({.id = row->CategoryID,
                         .title = engine::Localize(row->TitleID),
                         .text = engine::Localize(row->DescID),
                         .profile = "demo_notification_profile"},
                        delay, NOTIFICATION_TYPE::SCHEDULED);
}

void PushMessageManager::CancleLocalPush(NOTIFICATIONS_ID id)
{
    if (const auto row = RowOf(id))
        Notifier().Cancel(row->CategoryID);
}

bool PushMessageManager::CheckAvailablePush(NOTIFICATIONS_ID pushType, int sec) const
{
    // TODO(unbuilt): waits for the modules that it calls.
    return {};
}

void PushMessageManager::CancelAll()
{
    Notifier().CancelAll();
    Notifier().SetBadge(0);
    m_receivedNotifications.clear();
}

void PushMessageManager::HideNotification(int id)
{
    Notifier().Hide(id);
}

void PushMessageManager::HideAll()
{
    Notifier().HideAll();
    m_receivedNotifications.clear();
}

void PushMessageManager::IncrementBadge()
{
    Notifier().SetBadge(Notifier().Badge() + 1);
}

void PushMessageManager::OnFirstFrame()
{
    // TODO(unbuilt): waits for the modules that it calls.
}

void PushMessageManager::OnAppPause(bool paused)
{
    if (!paused)
        return;
    Notifier().SetEnabled(PushEnable());
    CreateLocalPush(GAME_EXIT_SHORT, 0);
    CreateLocalPush(GAME_EXIT_LONG, 0);
    _RefreshStoryBox();
    _RefreshPvPBoxes();
    _RefreshJobs();
    _RefreshDonation();
}

void PushMessageManager::SendRegistrationId(const std::string&, const std::string& registrationId)
{
    _pushRegisterID = registrationId;
    _initalizedDone = true;
}

void PushMessageManager::OnNotificationsReceived(const std::vector<engine::Notification>& received)
{
    m_receivedNotifications.insert(m_receivedNotifications.end(), received.begin(), received.end());
}

void PushMessageManager::_CreateNotification(engine::Notification notification, int triggerPerSec,
                                             NOTIFICATION_TYPE type)
{
    notification.userData.try_emplace("user", "data");
    if (type == NOTIFICATION_TYPE::LOCAL)
        Notifier().Post(notification);
    else if (type != NOTIFICATION_TYPE::PUSH)
        Notifier().Schedule(notification, triggerPerSec, type == NOTIFICATION_TYPE::REPEATING ? triggerPerSec : 0);
}

void PushMessageManager::_RefreshStoryBox()
{
    // TODO(unbuilt): waits for the modules that it calls.
}

void PushMessageManager::_RefreshPvPBoxes()
{
    // TODO(unbuilt): waits for the modules that it calls.
}

void PushMessageManager::_RefreshJobs()
{
    // TODO(unbuilt): waits for the modules that it calls.
}

void PushMessageManager::_RefreshDonation()
{
    // TODO(unbuilt): waits for the modules that it calls.
}
