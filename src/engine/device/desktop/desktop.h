#pragma once

#include "engine/device/desktop/desktop_notifications.h"
#include "engine/device/desktop/desktop_sign_in.h"
#include "engine/device/desktop/desktop_store.h"
#include "engine/device/desktop/desktop_system.h"

namespace engine {

/// The desktop's stand-ins for a phone's services. The program tells them their addresses, and tests script them,
/// through their public fields.
struct Desktop {
    static Desktop& Get();

    DesktopSystem system;
    DesktopNativeSide native;
    DesktopStore store;
    DesktopNotifications notifications;
    DesktopCommunityPage community;
    DesktopGameService androidGames{"android-games"};
    DesktopGameService iosGames{"ios-games"};
    DesktopSocialNetwork social{"social"};
    DesktopAnalytics events;
    DesktopAnalytics attribution;
    DesktopAnalytics socialEvents;
    DesktopAnalytics crashReports;
};

} // namespace engine
