/*
 * Keeps a list of waiting banners, sorted by priority and then by time, and polls its front once a
 * second until that banner may be shown. The methods that add alarms look up a master table row,
 * build an entry from it and end in _Add, which sorts the list and restarts the polling unless a
 * banner is up. Showing a banner removes its entry and stops the polling, so a restart such as
 * ResetAlarmSchedule is needed before the next entry is looked at. While the disable flag is set,
 * alarms are collected but not shown.
 */
#include "lobby/shell/system_alarm_manager.h"

#include "core/ceo.h"
#include "core/util.h"
#include "data/assets/zanto_player_prefs.h"
#include "data/master/global_value.h"
#include "data/master/master_table.h"
#include "data/master/rows/guns.h"
#include "data/master/rows/lobby.h"
#include "engine/ui/localization.h"
#include "lobby/shell/system_alarm_popup.h"
#include "modes/story/scenario_manager.h"
#include "net/web/local_user_data.h"
#include "net/web/reply_keys.h"
#include "ui/popup_manager.h"

#include <algorithm>

ENGINE_REGISTER(SystemAlarmManager, StartAlarmSchedule, ResetAlarmSchedule)

namespace {
// The constant exists for its initialiser, which registers the handler for this reply key.
[[maybe_unused]] const bool kKeys = AddReplyKeys({
    {"league_pvp_box",
     [](const boost::json::value& value) {
         ReplyKeys::Store<LocalUserData, &LocalUserData::league_pvp_box>(value);
         // Has to follow the store, because the refresh reads the box back from LocalUserData.
         SystemAlarmManager::Instance()->RefreshPVPBoxRewardAlarm();
     }},
});
} // namespace

using engine::Localize;

namespace {

bool BannerIsUp()
{
    return PopupManager::IsOpendPopup<SystemAlarmPopup>();
}

} // namespace

void SystemAlarmManager::StartAlarmSchedule()
{
    _disable = false;
    // Alarms added while the flag was set are still in the list; this starts the checks for them.
    _ResetAlarmSchedule();
    RefreshStoryBoxRewardAlarm();
    CheckUserUserFamilyInfo();
}

void SystemAlarmManager::SetDisableAlarm(bool disable)
{
    // Disabling neither stops the timer nor drops alarms: _CheckAlarm just returns early while the
    // flag is set.
    _disable = disable;
    if (!disable)
        _ResetAlarmSchedule();
}

void SystemAlarmManager::ResetAlarmSchedule()
{
    if (const Ref<SystemAlarmPopup> banner = PopupManager::Find<SystemAlarmPopup>(); banner && !banner->IsClosing)
        banner->StartClosing();
    if (!_alarmList.empty())
        _StartCheck();
}

void SystemAlarmManager::RefreshStoryBoxRewardAlarm()
{
    const std::optional<DateTime> lastOpen = ScenarioManager::Instance()->LastOpenDateTime();
    if (!lastOpen)
        return;
    const DateTime due = *lastOpen + TimeSpan::FromSeconds(GlobalValue::Instance()->story_box_cooltime_sec);
    // Only a cooldown that is still running gets an alarm. With a cooldown of 3600 seconds and a
    // box opened at 10:00, a call at 10:20 schedules the banner for 11:00, while a call at 11:05
    // adds nothing.
    if (Util::GetTimeDiffFromServer(due).TotalSeconds() <= 0)
        return;
    AddAlarm(kStoryBox, 0, 0, due);
}

void SystemAlarmManager::RefreshPVPBoxRewardAlarm()
{
    // A nonzero id marks a league box's alarm, as the other alarms made here leave it at 0. The
    // old one goes first, so that a new reply replaces it instead of adding a second.
    std::erase_if(_alarmList, [](const AlarmSchedule& alarm) { return alarm.id != 0; });
    if (const auto box = LocalUserData::Instance()->GetOpeningPvPBox())
        AddAlarm(kPvpBox, box->league_pvp_box_grade, box->league_pvp_box_idx, box->league_pvp_box_openable_datetime);
}

void SystemAlarmManager::AddSystemServerAlarm(uint32_t type2, const std::string& message)
{
    const auto row =
        MasterTable::Instance()->GetMasterSystemAlarm(static_cast<uint32_t>(SystemAlarmType::System), type2);
    if (!row)
        return;
    // The current server time makes the alarm due at once, so only its priority and the game's
    // state can hold it back.
    _Add({.priority = row->Priority,
          .iconName = row->IconName,
          .content = message.empty() ? Localize(row->Local_txt01) : message,
          .duration = static_cast<float>(row->Duration),
          .time = Util::GetServerTime()});
}

void SystemAlarmManager::AddDonationAlarm(uint32_t gunID, uint32_t count, const std::string& from)
{
    const auto row = MasterTable::Instance()->GetMasterSystemAlarm(static_cast<uint32_t>(SystemAlarmType::Donation), 0);
    const auto gun = MasterTable::Instance()->GetMasterGunInfo(gunID);
    if (!row || !gun)
        return;
    // The alarm's text has colour markup, and a name never has brackets: whatever came with it is left out, so
    // that the name shows as it stands.
    std::string name = from;
    // Only the bracket characters go, not what stands between them: "[b]Ann" becomes "bAnn".
    std::erase_if(name, [](char c) { return c == '[' || c == ']'; });
    _Add({.priority = row->Priority,
          .iconName = row->IconName,
          .content = Localize(row->Local_txt01, gun->GetLocalName(), count, name),
          .duration = static_cast<float>(row->Duration),
          .time = Util::GetServerTime()});
}

void SystemAlarmManager::CheckUserUserFamilyInfo()
{
    if (ZantoPlayerPrefs::GetULong(ZantoPlayerPrefs::FamilyID, 0) == 0 || LocalUserData::Instance()->family)
        return;
    AddAlarm(SystemAlarmType::KickedFromFamily, 0);
    // Clearing the saved ID makes this a one-time alarm; otherwise each later call without a
    // family would add it again.
    ZantoPlayerPrefs::SetULong(ZantoPlayerPrefs::FamilyID, 0);
}

void SystemAlarmManager::AddAlarm(SystemAlarmType type1, uint32_t type2)
{
    AddAlarm(static_cast<uint32_t>(type1), type2, 0, Util::GetServerTime());
}

void SystemAlarmManager::AddAlarm(uint32_t type1, uint32_t type2, uint32_t id, DateTime time)
{
    const auto row = MasterTable::Instance()->GetMasterSystemAlarm(type1, type2);
    // A pair of types without a row in the master table adds no alarm.
    if (!row)
        return;
    _Add({.priority = row->Priority,
          .iconName = row->IconName,
          .content = Localize(row->Local_txt01),
          .duration = static_cast<float>(row->Duration),
          .id = id,
          .time = time});
}

void SystemAlarmManager::_Add(AlarmSchedule alarm)
{
    _alarmList.push_back(std::move(alarm));
    _ResetAlarmSchedule();
}

bool SystemAlarmManager::_CompPriority(const AlarmSchedule& a, const AlarmSchedule& b)
{
    // The smaller number comes first: priority 1 due at 12:05 goes before priority 2 due at 12:00,
    // and between two of priority 2 the one due at 12:00 goes before the one due at 12:10.
    return a.priority != b.priority ? a.priority < b.priority : a.time < b.time;
}

void SystemAlarmManager::_ResetAlarmSchedule()
{
    if (_alarmList.empty())
        return;
    // Sorts even while a banner is up, so that the order is right when the checks resume.
    std::ranges::stable_sort(_alarmList, _CompPriority);
    if (BannerIsUp())
        return;
    _StartCheck();
}

void SystemAlarmManager::_StartCheck()
{
    // Cancelling first makes a restart replace the running timer, with the next check due after a
    // delay of 0.
    _StopCheck();
    CallEvery(0, kCheckPeriod, &SystemAlarmManager::_CheckAlarm);
}

void SystemAlarmManager::_StopCheck()
{
    CancelCall(&SystemAlarmManager::_CheckAlarm);
}

void SystemAlarmManager::_CheckAlarm()
{
    if (_disable || _alarmList.empty())
        return;
    const AlarmSchedule& first = _alarmList.front();
    remainTime = Util::GetTimeDiffFromServer(first.time);
    if (remainTime.TotalSeconds() > 0)
        return;
    Debug::LogFormat("[SysAlarm]", "real time : {0}  message : {1} ", remainTime.TotalSeconds(), first.iconName);
    // Outside the idle state only priorities 0 and 1 pass; an alarm of priority 2 stays in the
    // list.
    if (CEO::Instance()->state == GlobalState::Idle || first.priority <= _ingameAlarmable) {
        PopupManager::UpdateData<SystemAlarmPopup>(first.ToPopupData());
        // ToPopupData has already copied the texts, which matters because the erase invalidates
        // `first`.
        _alarmList.erase(_alarmList.begin());
        // Without this the next due alarm would replace the banner a second later.
        _StopCheck();
    } else if (const Ref<SystemAlarmPopup> banner = PopupManager::Find<SystemAlarmPopup>()) {
        // A due alarm that may not show now still sends away the banner that is up, unless it is
        // already on its way out.
        if (!banner->IsClosing)
            banner->StartClosing();
        _StopCheck();
    }
}
