#pragma once

#include "engine/net/client.h"

/// What the game's real-time connections run on: TLS that trusts what the settings say, timed by the engine's clock.
struct GameNetwork {
    static engine::net::Network Current();

    /// Gives the connections made from now on another transport, such as one in memory.
    static void SetTransport(std::shared_ptr<engine::net::Transport> transport);

    /// On a virtual clock that runs ahead of real time a connection waits, in real time, for its server's answers.
    /// Whoever runs that server on this thread hands in a function that lets it work meanwhile, and one that says
    /// whether it holds back what it has written, which no wait within the frame would see.
    static void SetWhileWaiting(std::function<void()> runServers, std::function<bool()> holdsBack = {});
};
