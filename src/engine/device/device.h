#pragma once

#include "engine/device/analytics.h"
#include "engine/device/notifications.h"
#include "engine/device/sign_in.h"
#include "engine/device/store.h"
#include "engine/device/system.h"

/// The services of the device that the game runs on. Each answers on a later frame, on the main thread.
/// A port to another kind of device defines these functions anew; engine/device/desktop has the desktop's.
namespace engine::Device {

System& OperatingSystem();
NativeBridge& Native();
Store& AppStore();
Notifications& Notifier();
CommunityPage& Community();

GameService& AndroidGames();
GameService& IosGames();
SocialNetwork& Social();

Analytics& Events();
Analytics& Attribution();
Analytics& SocialEvents();
Analytics& CrashReports();

} // namespace engine::Device
