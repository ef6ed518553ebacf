#pragma once

#include "engine/device/application.h"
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

    /// Taps whatever leads on until the condition holds.
    void TapThroughUntil(const std::function<bool()>& arrived);

private:
    sandbox::Sandbox& _sandbox;
};

/// Whether the client plays the tutorials. Journeys about something else skip them: the first login then clears them
/// all at the server, as a client with tutorials switched off does.
enum class Tutorials { Skipped, Played };

/// The whole client, without a window and with empty folders, against a sandbox of its own. It has been launched but
/// has not run a frame, so a test can still prepare the sandbox.
class Journey : public WithSandbox {
protected:
    explicit Journey(engine::Path content = sandbox::Options{}.content, Tutorials tutorials = Tutorials::Skipped)
        : WithSandbox(std::move(content)), _tutorials(tutorials)
    {
        _Launch();
    }
    explicit Journey(Tutorials tutorials) : Journey(sandbox::Options{}.content, tutorials) {}

    /// Quits the client and starts it again. Its files and the sandbox stay as they are.
    void Relaunch();

    engine::Application application;
    JourneyPlayer player{application, sandbox};

private:
    void _Launch();

    Tutorials _tutorials;
};
