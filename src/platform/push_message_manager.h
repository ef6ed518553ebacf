#pragma once

#include "core/singleton.h"
#include "engine/device/notifications.h"

/// The kinds of reminder. Each is a group of the local-push table.
ENGINE_ENUM(NOTIFICATIONS_ID, INVAILD, VENDETTAL_ALL_FINISHED, VENDETTAL_ALL_IDLE, FAMILY_DONATION, FAMILY_NO_ACTION,
            SPONSOR_BAC, SPONSOR_NEXTELECTOR, SPONSOR_CHEATERCLUB, SPONSOR_SMOLTHERARM, BOX_STORY, BOX_PVP_WIN,
            BOX_PVP_ALL_IDLE, BOX_PVP_STAR, GAME_EXIT_SHORT, GAME_EXIT_LONG, NEW_SEASON, COUNT);

enum class NOTIFICATION_TYPE { LOCAL, SCHEDULED, REPEATING, PUSH };

/// Connects the game to the device's notifications: keeps the id for the server's pushes and the player's switches,
/// and schedules the game's reminders whenever it leaves the screen.
class PushMessageManager : public Singleton<PushMessageManager> {
public:
    /// The registration id has arrived, or notifications are not allowed.
    bool InitalizedDone() const { return _initalizedDone; }
    /// A credential of the device: never log it.
    std::string PushRegisterID() const { return NotificationAllowed ? _pushRegisterID : "NotAllowed"; }
    bool PushEnable() const { return !_initalizedDone || _GeneralEnabled || KexEnabled(); }
    /// Whether the account wants the server's pushes, and can get them.
    bool KexEnabled() const;
    void UpdateServerPushState(bool enabled, Callback<> callback = {});

    /// All reminders, and those that would come at night. Both are stored.
    bool GeneralEnabled() const { return _GeneralEnabled; }
    void SetGeneralEnabled(bool enabled);
    bool NightEnabled() const { return _NightEnabled; }
    void SetNightEnabled(bool enabled);

    /// Schedules the reminder for `baseSec` plus its row's delay from now, in place of any other of that kind.
    void CreateLocalPush(NOTIFICATIONS_ID id, int baseSec);

    void CancelAll();
    void HideNotification(int id);
    void HideAll();
    void IncrementBadge();

    /// By the operating system.
    bool NotificationAllowed = false;

private:
    void CancleLocalPush(NOTIFICATIONS_ID id);
    /// Whether that reminder may be shown `sec` seconds from now.
    bool CheckAvailablePush(NOTIFICATIONS_ID pushType, int sec) const;
    void OnFirstFrame() override;
    void OnAppPause(bool paused) override;
    void OnAppQuit() override { OnAppPause(true); }

    void SendRegistrationId(const std::string& providerName, const std::string& registrationId);
    void OnNotificationClicked(const engine::Notification& notification) { m_clickedNotification = notification; }
    void OnNotificationsReceived(const std::vector<engine::Notification>& received);

    static void _CreateNotification(engine::Notification notification, int triggerPerSec, NOTIFICATION_TYPE type);
    void _RefreshStoryBox();
    void _RefreshPvPBoxes();
    void _RefreshJobs();
    void _RefreshDonation();

    std::optional<engine::Notification> m_clickedNotification;
    std::vector<engine::Notification> m_receivedNotifications;
    bool _GeneralEnabled = true;
    bool _NightEnabled = true;
    bool _initalizedDone = false;
    std::string _pushRegisterID = "EditorNotUsingPush";

    ENGINE_COMPONENT(PushMessageManager, Component)
};
