#include "support/journey.h"

#include "engine/scene/scenes.h"
#include "engine/scene/world.h"

Player& JourneyPlayer::EnterLobby()
{
    _sandbox.Account();
    // TODO(unbuilt): tap through the title, the download and the notices
    return WaitFor("LobbyMenuPopup");
}

void Journey::_Launch()
{
    engine::Scenes::Load("Bootstrap");
}

void Journey::Relaunch()
{
    const engine::DateTime now = engine::DateTime::UtcNow();
    const engine::TimeSpan zone = engine::Clock::LocalOffset();
    engine::World::NotifyQuit();
    engine::Application::quitting.Raise();
    engine::World::Reset();

    engine::Clock::UseVirtual(now, zone);
    log.Listen();
    ConnectToSandbox();
    _Launch();
}
