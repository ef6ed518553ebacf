#pragma once

#include "core/singleton.h"

/// What a banner shows, and for how long.
struct SystemAlarmPopupData {
    static constexpr float kDefaultDuration = 2;

    std::string iconName;
    std::string content;
    float duration = kDefaultDuration;
};

/// One banner that waits for its time.
struct AlarmSchedule {
    SystemAlarmPopupData ToPopupData() const { return {iconName, content, duration}; }

    uint32_t priority = 0;
    std::string iconName;
    /// Already in the player's language.
    std::string content;
    float duration = 0;
    /// Only a league box's alarm has one: the box's index.
    uint32_t id = 0;
    DateTime time;
};

/// Schedules the banners that slide over the lobby: a box that can be opened, a message of the server, a gift of
/// the family. Once a second it looks at the first of them, by priority and then by time, and shows it when it is
/// due and the moment suits.
class SystemAlarmManager : public Singleton<SystemAlarmManager> {
public:
    ENGINE_NESTED_ENUM(SystemAlarmType, System = 10000, Donation = 10001, KickedFromFamily = 10002);

    /// Starts the banners, once the player has reached the lobby.
    void StartAlarmSchedule();
    void SetDisableAlarm(bool disable);
    /// Closes a banner that is up and looks again at once, without sorting.
    void ResetAlarmSchedule();

    void RefreshStoryBoxRewardAlarm();
    void RefreshPVPBoxRewardAlarm();
    /// An empty message shows the text of the alarm's row.
    void AddSystemServerAlarm(uint32_t type2, const std::string& message);
    void AddDonationAlarm(uint32_t gunID, uint32_t count, const std::string& from);
    /// The player has lost the family that it last belonged to.
    void CheckUserUserFamilyInfo();
    void AddAlarm(SystemAlarmType type1, uint32_t type2);
    void AddAlarm(uint32_t type1, uint32_t type2, uint32_t id, DateTime time);

    const std::vector<AlarmSchedule>& Alarms() const { return _alarmList; }

private:
    /// By priority, and the earlier first among equals.
    static bool _CompPriority(const AlarmSchedule& a, const AlarmSchedule& b);
    /// The kind of alarm of a story box and of a league box: the numbers of their rewards.
    static constexpr uint32_t kStoryBox = 27;
    static constexpr uint32_t kPvpBox = 21;
    /// The greatest priority that still shows during a battle.
    static constexpr uint32_t _ingameAlarmable = 1;
    static constexpr float kCheckPeriod = 1;

    void _Add(AlarmSchedule alarm);
    void _ResetAlarmSchedule();
    void _StartCheck();
    void _StopCheck();
    void _CheckAlarm();

    std::vector<AlarmSchedule> _alarmList;
    /// Until the player reaches the lobby.
    bool _disable = true;
    TimeSpan remainTime;

    ENGINE_COMPONENT(SystemAlarmManager, Component)
};
