#pragma once

#include "engine/base/callback.h"

#include <map>
#include <string>
#include <vector>

namespace engine {

struct Notification {
    int id = 0;
    std::string title;
    std::string text;
    std::map<std::string, std::string> userData;
    std::string profile;
    /// -1 leaves the badge alone.
    int badge = -1;
};

/// The device's push and local notifications.
class Notifications {
public:
    struct Listener {
        /// The provider's name, and the id under which a server can push to this device.
        Callback<const std::string&, const std::string&> registered;
        Callback<const Notification&> clicked;
        Callback<const std::vector<Notification>&> received;
    };

    virtual ~Notifications() = default;

    /// Pushed notifications are numbered upwards from `firstPushId`.
    virtual void Initialize(Listener listener, int firstPushId) = 0;
    /// Whether the player lets the game notify at all.
    virtual bool IsAllowed() const = 0;
    /// Switching on registers for pushes again.
    virtual void SetEnabled(bool enabled) = 0;

    virtual void Post(Notification notification) = 0;
    /// With an interval it repeats. It replaces a notification with the same id.
    virtual void Schedule(Notification notification, int afterSeconds, int intervalSeconds) = 0;
    virtual void Cancel(int id) = 0;
    virtual void CancelAll() = 0;
    virtual void Hide(int id) = 0;
    virtual void HideAll() = 0;

    virtual int Badge() const = 0;
    virtual void SetBadge(int number) = 0;
};

} // namespace engine
