/*
 * Drives the whole client from launch to lobby, and records and replays its runs. JourneyPlayer
 * finds its way by tapping whichever known button can be tapped until a condition holds. Journey
 * launches the game, with recording started first if asked for; at teardown or relaunch the record
 * is stopped and played again in a fresh world. The settings, clock, world and recorder are shared
 * by the whole process, so the order in which they are reset and set matters throughout.
 */
#include "support/journey.h"

#include "app/game.h"
#include "core/ceo.h"
#include "core/settings.h"
#include "core/zq_scene_manager.h"
#include "engine/base/binary.h"
#include "engine/scene/world.h"
#include "sandbox/publisher/publisher.h"
#include "support/temporary_folder.h"
#include "ui/popup_manager.h"

#include <cstdlib>

Player& JourneyPlayer::EnterLobby(LobbyArrivals arrivals)
{
    // Changes the sandbox before the client signs in. A last claim dated now makes today's reward
    // count as taken, so its popup does not come up.
    _sandbox.EditPlayer([&](sandbox::World& world, sandbox::Account& me) {
        auto& publisher = world.State<sandbox::PublisherState>();
        publisher.hasBanners = publisher.hasLobbyNotice = false;
        if (!arrivals.dailyReward)
            me.State<sandbox::LoginRewards>().lastClaim = world.now;
    });
    return TapThroughUntilLobby();
}

Player& JourneyPlayer::TapThroughUntilLobby()
{
    TapThroughUntil([] { return InZone(GAME_ZONE_TYPE::Lobby); });
    WaitFor("LobbyMenuPopup");
    // The zone and the menu can be there while popups still move or the fade covers them, so taps
    // wait for both to end.
    return WaitUntil(
        [] { return CEO::Instance()->popupManager->IsSettled() && !PopupManager::IsOpendPopup("FadeInOutPopup"); });
}

JourneyPlayer& JourneyPlayer::AcceptTheTerms()
{
    TapThroughTo("TermsPopup/Label_Terms_Accept").Tap("TermsPopup/Label_Terms_Accept");
    Tap("InfoPopup/LABEL_OK").WaitForGone("TermsPopup");
    return *this;
}

Player& JourneyPlayer::TakeTheDailyReward()
{
    WaitFor("DailyRewardPopup");
    Tap("NotificationPopup/Rewards").WaitForGone("NotificationPopup");
    return Tap("DailyRewardPopup/Close").WaitForGone("DailyRewardPopup");
}

Player& JourneyPlayer::TapThroughTo(std::string_view query)
{
    TapThroughUntil([&] { return Sees(query); });
    return WaitFor(query);
}

void JourneyPlayer::TapThroughUntil(const std::function<bool()>& arrived)
{
    // Looking at the screen costs more than a frame does.
    constexpr int kFramesPerLook = 6;
    constexpr float kLongestWay = 60;
    constexpr std::string_view kWayOn[] = {
        "DownloadPopup/Download",    "DownloadPopup/Continue",
        "MainTitlePopup/Start",      "KexCrossPromotionPopup/Label_Promotion_Next",
        "KexNoticeBoardPopup/Close", "Sheet/Device_Close",
    };

    // Only bounds the loop; the wait after it does the reporting.
    const float deadline = Time::RealNow() + kLongestWay;
    while (!arrived() && Time::RealNow() < deadline) {
        // The list is in order of priority: the first button that can be tapped is taken, one per
        // look.
        const auto* button = std::ranges::find_if(kWayOn, [&](std::string_view query) { return CanTap(query); });
        if (button != std::end(kWayOn))
            Tap(*button);
        Step(kFramesPerLook);
    }
    // Passes at once on arrival. After the deadline the condition is still unmet, and a wait with
    // no time left reports that under this name.
    WaitUntil(arrived, "the end of the way into the game", 0);
}

Player& JourneyPlayer::WaitForZone(GAME_ZONE_TYPE zone, float seconds)
{
    return WaitUntil([zone] { return InZone(zone); }, Format("the zone {0}", EnumName(zone)), seconds);
}

bool InZone(GAME_ZONE_TYPE zone)
{
    return zqSceneManager::Instance()->NowZone() == zone;
}

// `_recording` and the pace must be set before _Launch, which reads both to start the record.
Journey::Journey(Recorded recorded, engine::Path content, Tutorials tutorials)
    : WithSandbox(std::move(content)), _tutorials(tutorials), _pace(recorded.pace), _recording(true)
{
    engine::net::SetFramePace(_pace);
    _Launch();
}

void Journey::_Launch()
{
    // Tests read the screen in English, whatever the machine's language.
    if (Settings::Current().deviceLanguage.empty())
        Settings::Current().deviceLanguage = "en";
    Settings::Current().TutorialActive = _tutorials == Tutorials::Played;
    if (_recording) {
        // The record takes a copy of the settings, so they must be final by now, and it must start
        // before StartGame to cover the launch.
        engine::Recording::StartRecording({.settings = engine::ToBinary(Settings::Current()),
                                           .startUtcTicks = engine::DateTime::UtcNow().Ticks(),
                                           .localOffsetTicks = engine::Clock::LocalOffset().ticks,
                                           .realTime = _pace == engine::net::FramePace::RealTime});
    }
    StartGame();
}

void Journey::TearDown()
{
    _ReplayRecord();
}

// The game has been launched already, so the running CEO needs the flag as well as the settings.
// `_developer` lets _ReplayRecord repeat this in the record.
void Journey::AsDeveloper()
{
    _developer = true;
    Settings::Current().debugMode = true;
    CEO::Instance()->debugMode = true;
}

void Journey::StopRecording()
{
    // Clearing the flag leaves TearDown with nothing to replay, and makes a second call do
    // nothing.
    if (std::exchange(_recording, false))
        engine::Recording::Stop();
}

void Journey::_ReplayRecord()
{
    if (!std::exchange(_recording, false))
        return;
    // Stops before looking for failures, so a failed test does not leave the recorder running; its
    // run is just not replayed.
    engine::RunRecord record = engine::Recording::Stop();
    if (HasFailure())
        return;
    // The developer's switch was thrown after the launch had read the settings; the replay reads it at its launch.
    if (_developer) {
        auto settings = engine::FromBinary<Settings>(record.settings);
        settings.debugMode = true;
        record.settings = engine::ToBinary(settings);
    }
    EXPECT_EQ(Replay(std::move(record)), "") << "the replay of the journey reaches every recorded hash";
}

// The start time, pace and settings are read before the record is moved into the recorder. An
// empty result means that no difference was found.
std::string Journey::Replay(engine::RunRecord record)
{
    Restart(engine::DateTime::FromTicks(record.startUtcTicks), engine::TimeSpan{record.localOffsetTicks},
            engine::Recording::PaceOf(record));
    TemporaryFolder folders;
    const char* given = std::getenv("XDG_DATA_HOME");
    // Copied, because setenv may invalidate the text that getenv points to. Afterwards `given`
    // only tells whether the variable was set, so that an unset one is removed again.
    const std::string dataHome = given ? given : "";
    setenv("XDG_DATA_HOME", (folders.Path() / "data").c_str(), 1);

    Settings::Current() = engine::FromBinary<Settings>(record.settings);
    engine::Recording::StartReplay(std::move(record));
    StartGame();
    while (!engine::Recording::IsReplayDone())
        application.Step();
    const std::string divergence = engine::Recording::Divergence();
    engine::Recording::Stop();
    if (given)
        setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    return divergence;
}

void Journey::Restart(engine::DateTime now, engine::TimeSpan zone, engine::net::FramePace pace)
{
    // The quit notices go out while the world's objects still exist; Reset then ends them. The
    // clock and pace are set afterwards, for the next launch.
    engine::World::NotifyQuit();
    engine::Application::quitting.Raise();
    engine::World::Reset();
    engine::Clock::UseVirtual(now, zone);
    engine::net::SetFramePace(pace);
    log.Listen();
}

void Journey::Relaunch()
{
    // Taken before the replay, which sets the virtual clock back to the start of the record.
    const engine::DateTime now = engine::DateTime::UtcNow();
    const engine::TimeSpan zone = engine::Clock::LocalOffset();
    // Also clears `_recording`, so the _Launch below starts no new record and the run after a
    // relaunch is not replayed.
    _ReplayRecord();
    Restart(now, zone, _pace);
    // The replay ran without the sandbox, so the client is pointed at it again before the launch.
    ConnectToSandbox();
    _Launch();
}
