/*
 * Holds notifications in two maps by id, one for those scheduled and one for those posted, where
 * the program or a test can look at them. No timer runs here, so a scheduled entry stays until it
 * is cancelled.
 */
#pragma once

#include "engine/device/notifications.h"

namespace engine {

/// Keeps the list of what a phone would show, and writes it to the log. Nothing appears on the desktop.
class DesktopNotifications : public Notifications, public Object {
public:
    struct Scheduled {
        Notification notification;
        int afterSeconds = 0;
        int intervalSeconds = 0;
    };

    void Initialize(Listener newListener, int firstPushId) override;
    bool IsAllowed() const override { return allowed; }
    void SetEnabled(bool value) override;

    // Posting an id again replaces what it showed. Cancel leaves this map alone, and Hide leaves
    // the schedule alone.
    void Post(Notification notification) override { shown[notification.id] = notification; }
    void Schedule(Notification notification, int afterSeconds, int intervalSeconds) override;
    void Cancel(int id) override { scheduled.erase(id); }
    void CancelAll() override { scheduled.clear(); }
    void Hide(int id) override { shown.erase(id); }
    void HideAll() override { shown.clear(); }

    int Badge() const override { return _badge; }
    void SetBadge(int number) override { _badge = number; }

    bool allowed = true;
    // Only remembered: Post and Schedule work the same when it is false.
    bool enabled = true;
    Listener listener;
    std::map<int, Scheduled> scheduled;
    std::map<int, Notification> shown;

private:
    void _Register();

    int _badge = 0;
};

} // namespace engine
