#pragma once

#include "core/singleton.h"
#include "engine/net/reachability.h"

namespace engine {
class HttpTransfer;
}

/// Watches how the device reaches the network, and reports each change.
class NetworkStateChecker : public Singleton<NetworkStateChecker> {
public:
    void StartCheck();
    void StopCheck() { StopAllRoutines(); }

    Event<engine::NetworkReachability> OnNetworkStateChanged;
    float timeCheckTerm = 1;

private:
    Routine _Poll();

    engine::NetworkReachability _lastNetworkReachability{};

    ENGINE_COMPONENT(NetworkStateChecker, Component, timeCheckTerm)
};

/// Tells the player, and restarts the game, when the connection of its scene is too weak to play on.
class NetworkChecker : public Component {
public:
    void InternetIsNotAvailable();

private:
    static constexpr bool allowCarrierDataNetwork = false;
    /// The longest that a ping may take, and the pause between two looks at it.
    static constexpr float waitingTime = 2;
    static constexpr float chekDelayTime = 1;

    void OnFirstFrame() override;
    void _SendPing();
    Routine _Check();

    /// A HEAD request, since a real ping needs privileges. Any status is an answer.
    Shared<engine::HttpTransfer> ping;
    float pingStartTime = 0;

    ENGINE_COMPONENT(NetworkChecker, Component)
};
