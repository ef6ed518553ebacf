/*
 * Registers for push messages and records scheduled notifications in place of a phone.
 */
#include "engine/device/desktop/desktop_notifications.h"

#include "engine/base/format.h"
#include "engine/base/log.h"
#include "engine/device/desktop/stand_in.h"

namespace engine {

void DesktopNotifications::Initialize(Listener newListener, int)
{
    // Set before registering, because the answer calls it.
    listener = std::move(newListener);
    _Register();
}

void DesktopNotifications::SetEnabled(bool value)
{
    enabled = value;
    if (enabled)
        _Register();
}

void DesktopNotifications::Schedule(Notification notification, int afterSeconds, int intervalSeconds)
{
    Log::Info(Format("A phone would show \"{0}\" in {1} s", notification.title, afterSeconds));
    // Scheduling an id again replaces its earlier entry.
    scheduled[notification.id] = {notification, afterSeconds, intervalSeconds};
}

void DesktopNotifications::_Register()
{
    // Permission is read here, when the answer is queued; without it the listener hears nothing.
    if (allowed)
        AnswerLater({this, [this] { listener.registered("desktop", "stand-in-push-id"); }});
}

} // namespace engine
