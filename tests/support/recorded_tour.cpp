#include "support/recorded_tour.h"

#include "app/game.h"
#include "core/settings.h"
#include "engine/base/binary.h"
#include "engine/scene/world.h"

using namespace engine;

RecordedTour::~RecordedTour()
{
    Recording::Stop();
}

void RecordedTour::LaunchRecorded(bool developer)
{
    const DateTime now = DateTime::UtcNow();
    const TimeSpan zone = Clock::LocalOffset();
    Restart(now, zone);
    ConnectToSandbox();
    Settings::Current().deviceLanguage = "en";
    Settings::Current().debugMode = developer;
    // A tour is about the lobby, which a new account reaches only past the tutorials: it skips them as journeys do.
    Settings::Current().TutorialActive = false;
    Recording::StartRecording(
        {.settings = ToBinary(Settings::Current()), .startUtcTicks = now.Ticks(), .localOffsetTicks = zone.ticks});
    StartGame();
}

RunRecord RecordedTour::RecordTour()
{
    LaunchRecorded();
    player.EnterLobby();
    for (const Stop& stop : Stops()) {
        if (stop.name == "armory" || stop.name == "characters" || stop.name == "mail" || stop.name == "options")
            Visit(stop, 1);
    }
    return Recording::Stop();
}
