#pragma once

#include "core/singleton.h"

/// Schedules the banners that slide over the lobby.
class SystemAlarmManager : public Singleton<SystemAlarmManager> {
public:
    // TODO(unbuilt): the schedule and its banners.
    /// An empty message shows the text of the alarm's row.
    void AddSystemServerAlarm(uint32_t type2, const std::string& message) {}
    void AddDonationAlarm(uint32_t gunID, uint32_t count, const std::string& from) {}
    void CheckUserUserFamilyInfo() {}
    void RefreshPVPBoxRewardAlarm() {}
    void StartAlarmSchedule() {}
    void SetDisableAlarm(bool disable) {}
    void ResetAlarmSchedule() {}

private:
    ENGINE_COMPONENT(SystemAlarmManager, Component)
};
