#pragma once

#include "core/zones.h"
#include "engine/device/application.h"
#include "engine/net/recording.h"
#include "support/player.h"
#include "support/with_sandbox.h"

/// What the lobby may offer by itself on the way in. Journeys leave these out unless they are about them.
struct LobbyArrivals {
    /// Today's login reward is still to be claimed, so its popup opens once the lobby's dialogs are done.
    bool dailyReward = false;
};

/// A player who knows the way into this game.
class JourneyPlayer : public Player {
public:
    JourneyPlayer(engine::Application& application, sandbox::Sandbox& sandbox) : Player(application), _sandbox(sandbox)
    {
    }

    /// From the launch to the lobby, as the sandbox's prepared account and with no banners or notices on the way.
    Player& EnterLobby(LobbyArrivals arrivals = {});
    /// Takes the day's login reward, whose popup the first visit of a day to the lobby opens by itself.
    Player& TakeTheDailyReward();
    /// Taps whatever leads on until the lobby shows, as whoever the client signs in as.
    Player& TapThroughUntilLobby();
    /// Taps whatever leads on (the download, the title, banners, notices, the community page) until that shows.
    Player& TapThroughTo(std::string_view query);

    /// A Korean device's terms, from the way in to their acceptance and the notice of the consent that it records.
    JourneyPlayer& AcceptTheTerms();

    /// Taps whatever leads on until the condition holds.
    void TapThroughUntil(const std::function<bool()>& arrived);
    /// Plays on until the client shows that zone.
    Player& WaitForZone(GAME_ZONE_TYPE zone, float seconds = kPatience);

private:
    sandbox::Sandbox& _sandbox;
};

/// Whether the client shows that zone now.
bool InZone(GAME_ZONE_TYPE zone);

/// Whether the client plays the tutorials. Journeys about something else skip them: the first login then clears them
/// all at the server, as a client with tutorials switched off does.
enum class Tutorials { Skipped, Played };

/// The whole client, without a window and with empty folders, against a sandbox of its own. It has been launched but
/// has not run a frame, so a test can still prepare the sandbox.
///
/// A recorded journey writes down its run from the launch on and, once the test has passed, plays it again headless
/// in empty folders with no sandbox at all: the replay must reach every scene hash that the run wrote. All that the
/// test does to the client must therefore come through its input or the servers; a test that relaunches the client
/// has the run up to the relaunch replayed, since the launch after it starts from the files that the first one left.
class Journey : public WithSandbox {
protected:
    struct Recorded {
        /// A run in a window keeps its virtual clock to real time, and its connections then wait for nothing.
        engine::net::FramePace pace = engine::net::FramePace::AheadOfRealTime;
    };

    explicit Journey(engine::Path content = sandbox::Options{}.content, Tutorials tutorials = Tutorials::Skipped)
        : WithSandbox(std::move(content)), _tutorials(tutorials)
    {
        _Launch();
    }
    explicit Journey(Tutorials tutorials) : Journey(sandbox::Options{}.content, tutorials) {}
    explicit Journey(Recorded recorded, engine::Path content = sandbox::Options{}.content,
                     Tutorials tutorials = Tutorials::Skipped);

    void TearDown() override;

    /// Quits the client and starts it again. Its files and the sandbox stay as they are.
    void Relaunch();
    /// As `--set debugMode=true` on the command line, before the first frame: the developer's buttons show.
    void AsDeveloper();

    /// Writes down no more of the run, and plays none of it again: for runs too long to be worth a replay.
    void StopRecording();
    /// Plays a record from its launch on, in empty folders, and gives the first difference, if any.
    std::string Replay(engine::RunRecord record);
    /// Ends the client's world and starts the virtual clock again at that time.
    void Restart(engine::DateTime now, engine::TimeSpan zone,
                 engine::net::FramePace pace = engine::net::FramePace::AheadOfRealTime);

    engine::Application application;
    JourneyPlayer player{application, sandbox};

private:
    void _Launch();
    /// Replays the run recorded so far, if this journey records, and records no more.
    void _ReplayRecord();

    Tutorials _tutorials;
    engine::net::FramePace _pace = engine::net::FramePace::AheadOfRealTime;
    bool _recording = false;
    bool _developer = false;
};

/// A journey that is recorded and replayed once the test has passed (see Journey).
class RecordedJourney : public Journey {
protected:
    explicit RecordedJourney(engine::Path content = sandbox::Options{}.content, Recorded recorded = {})
        : Journey(recorded, std::move(content))
    {
    }
};
