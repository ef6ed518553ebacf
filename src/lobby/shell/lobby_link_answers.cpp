/*
 * Answers LobbyLink calls by passing each one to the NotificationManager or SystemAlarmManager
 * singleton. The factory is registered during static initialisation, so callers need only
 * LobbyLink and not the lobby's own headers.
 */
#include "core/lobby_link.h"
#include "lobby/shell/notification_manager.h"
#include "lobby/shell/system_alarm_manager.h"

namespace {

/// The lobby's shell, as the zones ask it.
class LobbyAnswers final : public LobbyLink {
public:
    void SetNotificationStop(bool value) override { NotificationManager::Instance()->SetNotificationStop(value); }
    void CheckNotificationLoginExit() override { NotificationManager::Instance()->CheckNotificationLoginExit(); }
    void CheckNotificationBattleExit() override { NotificationManager::Instance()->CheckNotificationBattleExit(); }
    void StartAlarmSchedule() override { SystemAlarmManager::Instance()->StartAlarmSchedule(); }
};

[[maybe_unused]] const bool kLinked = LobbyLink::Register([]() -> LobbyLink& {
    // Made on the factory's first call rather than at registration, and kept until the program
    // ends, so the returned reference stays valid.
    static LobbyAnswers answers;
    return answers;
});

} // namespace
