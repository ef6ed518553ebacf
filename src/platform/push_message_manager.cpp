/*
 * Schedules the game's reminders as local notifications when the app is paused or quits, and
 * clears them at the next start. OnFirstFrame loads the stored switches, starts the notifier and
 * cancels what is pending. OnAppPause then runs the refresh methods, which turn the state of
 * boxes, jobs and donations into a base delay for CreateLocalPush. That adds the row's own delay,
 * asks CheckAvailablePush, and replaces the earlier notification of the same category. The two
 * switches live both in memory and in ZantoPlayerPrefs, so they must change through their setters.
 */
#include "platform/push_message_manager.h"

#include "core/ceo.h"
#include "core/platform_types.h"
#include "core/util.h"
#include "data/assets/zanto_player_prefs.h"
#include "data/master/global_value.h"
#include "data/master/rows/lobby.h"
#include "data/master/tables/csv_manager.h"
#include "data/master/tables/service_tables.h"
#include "engine/device/device.h"
#include "engine/ui/localization.h"
#include "modes/story/scenario_manager.h"
#include "net/web/local_user_data.h"
#include "net/web/requests/account_requests.h"
#include "tutorials/tutorial_manager.h"
#include "ui/popup_manager.h"

using engine::Device::Notifier;
using enum NOTIFICATIONS_ID;

ENGINE_REGISTER(PushMessageManager)

namespace {

constexpr int kFirstPushId = 16;
constexpr int kMorningHour = 8;
// Exclusive: day runs from 8:00 up to 20:59, and hour 21 already counts as night.
constexpr int kNightHour = 21;
constexpr uint32_t kJobStarted = 2;

// Gives null while the table is not loaded, so callers have to test the result.
Shared<MasterData::MasterLocalPushMessage> RowOf(NOTIFICATIONS_ID id)
{
    const auto& table = CSVManager::Instance()->localPushTable;
    return table ? table->GetLocalPushData(static_cast<uint32_t>(id)) : nullptr;
}

// Measured against the server's clock, because the times passed in come from game data rather than
// from the device.
int SecondsUntil(DateTime time)
{
    return engine::ToInt(Util::GetTimeDiffFromServer(time).TotalSeconds());
}

bool IsCleared(TutorialID id)
{
    return TutorialManager::Instance()->GetState(id) == TutorialState::CLEAR;
}

} // namespace

bool PushMessageManager::KexEnabled() const
{
    const auto& account = LocalUserData::Instance()->account;
    // The account may still be null, for example before its data has arrived; that counts as not
    // enabled.
    return NotificationAllowed && account && account->push_alarm != 0;
}

void PushMessageManager::UpdateServerPushState(bool enabled, Callback<> callback)
{
    // Runs on a network error: once the wait for the server is over, it closes the option popup.
    const auto giveUp = [] { CEO::Instance()->ShowWaitForServer([] { PopupManager::Close("OptionPopup"); }); };
    WAS_CHANGE_PUSH_ALARM::Create(
        {.push_alarm = static_cast<uint32_t>(enabled ? WAS_ALARM_TYPE::ON : WAS_ALARM_TYPE::OFF)})
        .OnSuccess({this, [callback] { callback(); }})
        .OnNetErrorInstead({this, giveUp})
        .Send();
}

void PushMessageManager::SetGeneralEnabled(bool enabled)
{
    _GeneralEnabled = enabled;
    ZantoPlayerPrefs::SetBool(ZantoPlayerPrefs::General_Notification, enabled);
}

void PushMessageManager::SetNightEnabled(bool enabled)
{
    _NightEnabled = enabled;
    ZantoPlayerPrefs::SetBool(ZantoPlayerPrefs::Night_Notification, enabled);
}

// An id without a table row is ignored. The refusal check comes before the cancel, and the cancel
// before the new schedule, since both use the row's category as the notification id.
void PushMessageManager::CreateLocalPush(NOTIFICATIONS_ID id, int baseSec)
{
    const auto row = RowOf(id);
    if (!row)
        return;
    // The sum is formed in double, so the addition itself cannot overflow an int. A base of 600
    // and a row delay of 60 give 660 seconds.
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

// Judges the hour at which the reminder would appear, not the present hour. At 20:30 a delay of
// 3600 seconds lands at 21:30, so hour is 21 and a reminder bound to the day is refused unless
// night reminders are on. The general switch overrules everything else.
bool PushMessageManager::CheckAvailablePush(NOTIFICATIONS_ID pushType, int sec) const
{
    if (!_GeneralEnabled)
        return false;
    const int hour = DateTime::Now().AddSeconds(sec).Hour();
    const bool hourIsFine = _NightEnabled || (hour >= kMorningHour && hour < kNightHour);

    switch (pushType) {
    case VENDETTAL_ALL_FINISHED:
    case VENDETTAL_ALL_IDLE: return hourIsFine && IsCleared(TutorialID::VENDETTAL);
    case FAMILY_DONATION:
    case FAMILY_NO_ACTION: return hourIsFine && IsCleared(TutorialID::FAMILY);
    case SPONSOR_BAC:
    case SPONSOR_NEXTELECTOR:
    case SPONSOR_CHEATERCLUB:
    case SPONSOR_SMOLTHERARM: return hourIsFine && IsCleared(TutorialID::SPONSOR_LEAGUE_OPEN);
    case BOX_STORY:
        // Besides the tutorial, the player needs at least one star, or there is no reminder about
        // the story box.
        return hourIsFine && IsCleared(TutorialID::STORY_MODE) && ScenarioManager::Instance()->StarCount() > 0;
    case BOX_PVP_WIN:
    case BOX_PVP_ALL_IDLE:
    case BOX_PVP_STAR: return hourIsFine;
    // Not bound to the day: only the tutorial counts here. The default case below, which covers
    // the GAME_EXIT reminders, ignores the hour as well.
    case NEW_SEASON: return IsCleared(TutorialID::BATTLE_04);
    default: return true;
    }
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

// Leaves the badge as it is, unlike CancelAll, but forgets the received notifications too.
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
    // Both switches count as on until the player has stored a choice.
    _GeneralEnabled = ZantoPlayerPrefs::GetBool(ZantoPlayerPrefs::General_Notification, true);
    _NightEnabled = ZantoPlayerPrefs::GetBool(ZantoPlayerPrefs::Night_Notification, true);
    Notifier().Initialize({.registered = {this, &PushMessageManager::SendRegistrationId},
                           .clicked = {this, &PushMessageManager::OnNotificationClicked},
                           .received = {this, &PushMessageManager::OnNotificationsReceived}},
                          kFirstPushId);
    // The reminders scheduled at the last pause are meant for a player who is away, so they are
    // dropped now that the game runs.
    CancelAll();

    NotificationAllowed = Notifier().IsAllowed();
    if (!NotificationAllowed) {
        // Without permission nobody should wait for a registration id, so the set-up counts as
        // finished at once. The setters below also store both switches as off.
        _initalizedDone = true;
        SetGeneralEnabled(false);
        SetNightEnabled(false);
    }
}

// Also called by OnAppQuit with true. Coming back to the foreground does nothing here, so pending
// reminders stay until they are replaced or cancelled.
void PushMessageManager::OnAppPause(bool paused)
{
    if (!paused)
        return;
    Notifier().SetEnabled(PushEnable());
    // Base 0 leaves the whole delay to the table row.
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
    // Appends, so batches add up until CancelAll or HideAll empties the list.
    m_receivedNotifications.insert(m_receivedNotifications.end(), received.begin(), received.end());
}

// LOCAL posts at once and SCHEDULED fires once after triggerPerSec. REPEATING uses that value both
// as first delay and as interval, and PUSH does nothing here.
void PushMessageManager::_CreateNotification(engine::Notification notification, int triggerPerSec,
                                             NOTIFICATION_TYPE type)
{
    // try_emplace keeps a "user" entry that the caller has set already.
    notification.userData.try_emplace("user", "data");
    if (type == NOTIFICATION_TYPE::LOCAL)
        Notifier().Post(notification);
    else if (type != NOTIFICATION_TYPE::PUSH)
        Notifier().Schedule(notification, triggerPerSec, type == NOTIFICATION_TYPE::REPEATING ? triggerPerSec : 0);
}

void PushMessageManager::_RefreshStoryBox()
{
    const std::optional<DateTime> lastOpened = ScenarioManager::Instance()->LastOpenDateTime();
    if (!lastOpened)
        return;
    // Opened at 12:00 with a cooldown of 3600 seconds, the box can be opened at 13:00. A pause at
    // 12:20 then gives a base of 2400 seconds. Once that time has passed, nothing new is
    // scheduled.
    const DateTime openable = lastOpened->AddSeconds(GlobalValue::Instance()->story_box_cooltime_sec);
    if (!Util::CheckTimePass(openable))
        CreateLocalPush(BOX_STORY, SecondsUntil(openable));
}

// Keeps the "win" and "all idle" reminders exclusive: a box being opened calls for the first,
// boxes that merely wait for the second, and having no box cancels both.
void PushMessageManager::_RefreshPvPBoxes()
{
    const auto user = LocalUserData::Instance();
    if (!user->IsContainPvPBox()) {
        CancleLocalPush(BOX_PVP_ALL_IDLE);
        return CancleLocalPush(BOX_PVP_WIN);
    }

    const auto opening = user->GetOpeningPvPBox();
    const NOTIFICATIONS_ID kind = opening ? BOX_PVP_WIN : BOX_PVP_ALL_IDLE;
    CancleLocalPush(opening ? BOX_PVP_ALL_IDLE : BOX_PVP_WIN);

    const auto row = RowOf(kind);
    const auto starRow = RowOf(BOX_PVP_STAR);
    const auto& starBox = user->league_star_box;
    // The star box may be missing. cmp_equal compares the two counts by value even if one is
    // signed and the other is not.
    const bool starsAreFull =
        starBox && std::cmp_equal(starBox->LastStarCount(), GlobalValue::Instance()->league_star_box_open_star_count);
    // The star reminder takes the place of the box reminder only if its row delay is the longer
    // one: 7200 against 3600 picks the stars, equal delays pick the box. Both rows must exist for
    // the comparison.
    if (starsAreFull && row && starRow && starRow->DelaySec > row->DelaySec)
        CreateLocalPush(BOX_PVP_STAR, 0);
    else
        CreateLocalPush(kind, opening ? SecondsUntil(opening->league_pvp_box_openable_datetime) : 0);
}

// Reminds once for all jobs, at the end of the one that runs longest. Jobs ending in 300 and 900
// seconds give a base of 900 for "all finished".
void PushMessageManager::_RefreshJobs()
{
    const auto& jobs = LocalUserData::Instance()->job();
    if (jobs.empty())
        return;
    int longest = 0;
    for (const auto& job : jobs) {
        const std::optional<DateTime> end = DateTime::Parse(job->job_end_datetime);
        // Jobs that are not started or have an unreadable end time are skipped, and one whose end
        // has passed cannot raise the maximum. If longest stays 0, the jobs count as idle.
        if (job->job_status == kJobStarted && end)
            longest = std::max(longest, SecondsUntil(*end));
    }
    // The opposite reminder may still be pending from an earlier pause and would now be untrue.
    CancleLocalPush(longest > 0 ? VENDETTAL_ALL_IDLE : VENDETTAL_ALL_FINISHED);
    CreateLocalPush(longest > 0 ? VENDETTAL_ALL_FINISHED : VENDETTAL_ALL_IDLE, longest);
}

void PushMessageManager::_RefreshDonation()
{
    const DateTime nextRequest = LocalUserData::Instance()->family_donation_request_datetime;
    if (!Util::CheckTimePass(nextRequest))
        CreateLocalPush(FAMILY_DONATION, SecondsUntil(nextRequest));
}
