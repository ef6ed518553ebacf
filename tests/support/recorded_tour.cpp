#include "support/recorded_tour.h"

#include "app/game.h"
#include "core/settings.h"
#include "engine/base/binary.h"
#include "engine/scene/world.h"

#include <cstdlib>

using namespace engine;

RecordedTour::~RecordedTour()
{
    Recording::Stop();
}

void RecordedTour::LaunchRecorded(bool developer)
{
    const DateTime now = DateTime::UtcNow();
    const TimeSpan zone = Clock::LocalOffset();
    _Restart(now, zone);
    ConnectToSandbox();
    Settings::Current().deviceLanguage = "en";
    Settings::Current().debugMode = developer;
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

std::string RecordedTour::Replay(RunRecord record)
{
    _Restart(DateTime::FromTicks(record.startUtcTicks), TimeSpan{record.localOffsetTicks});
    TemporaryFolder folders;
    const char* given = std::getenv("XDG_DATA_HOME");
    const std::string dataHome = given ? given : "";
    setenv("XDG_DATA_HOME", (folders.Path() / "data").c_str(), 1);

    Settings::Current() = FromBinary<Settings>(record.settings);
    Recording::StartReplay(std::move(record));
    StartGame();
    while (!Recording::IsReplayDone())
        application.Step();
    const std::string divergence = Recording::Divergence();
    Recording::Stop();
    if (given)
        setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    return divergence;
}

void RecordedTour::_Restart(DateTime now, TimeSpan zone)
{
    World::NotifyQuit();
    Application::quitting.Raise();
    World::Reset();
    Clock::UseVirtual(now, zone);
    log.Listen();
}
