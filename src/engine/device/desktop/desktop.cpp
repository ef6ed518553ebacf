#include "engine/device/desktop/desktop.h"

#include "engine/base/global.h"
#include "engine/device/device.h"

namespace engine {
namespace {
Global<Desktop> desktop;
}

Desktop& Desktop::Get()
{
    return *desktop;
}

System& Device::OperatingSystem()
{
    return desktop->system;
}

NativeBridge& Device::Native()
{
    return desktop->native;
}

Store& Device::AppStore()
{
    return desktop->store;
}

Notifications& Device::Notifier()
{
    return desktop->notifications;
}

CommunityPage& Device::Community()
{
    return desktop->community;
}

GameService& Device::AndroidGames()
{
    return desktop->androidGames;
}

GameService& Device::IosGames()
{
    return desktop->iosGames;
}

SocialNetwork& Device::Social()
{
    return desktop->social;
}

Analytics& Device::Events()
{
    return desktop->events;
}

Analytics& Device::Attribution()
{
    return desktop->attribution;
}

Analytics& Device::SocialEvents()
{
    return desktop->socialEvents;
}

Analytics& Device::CrashReports()
{
    return desktop->crashReports;
}

} // namespace engine
