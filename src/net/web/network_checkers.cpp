/*
 * Two routines keep an eye on the connection. One compares the reachability at intervals and
 * raises an event on each change. The other starts only on a usable network with a ping address
 * set, and sends one request after another until one goes unanswered too long, which ends it.
 */
#include "net/web/network_checkers.h"

#include "core/ceo.h"
#include "core/settings.h"
#include "engine/net/http.h"

using engine::NetworkReachability;

ENGINE_REGISTER(NetworkStateChecker)
ENGINE_REGISTER(NetworkChecker)

void NetworkStateChecker::StartCheck()
{
    // Read before polling starts, so the state at the start is not reported as a change.
    _lastNetworkReachability = *engine::internetReachability;
    StartRoutine(_Poll());
}

Routine NetworkStateChecker::_Poll()
{
    while (true) {
        const NetworkReachability now = *engine::internetReachability;
        if (std::exchange(_lastNetworkReachability, now) != now)
            OnNetworkStateChanged.Raise(now);
        co_await engine::Seconds(timeCheckTerm);
    }
}

void NetworkChecker::InternetIsNotAvailable()
{
    CEO::Instance()->ShowLowNetworkSignal();
}

void NetworkChecker::OnFirstFrame()
{
    const NetworkReachability reachability = *engine::internetReachability;
    const bool usable = reachability == NetworkReachability::ViaLocalAreaNetwork ||
                        (allowCarrierDataNetwork && reachability == NetworkReachability::ViaCarrierDataNetwork);
    if (!usable) {
        InternetIsNotAvailable();
    } else if (!Settings::Current().pingAddress.empty()) {
        _SendPing();
        StartRoutine(_Check());
    }
}

void NetworkChecker::_SendPing()
{
    ping = engine::Http::Start({.url = Settings::Current().pingAddress, .method = "HEAD", .timeout = waitingTime});
    pingStartTime = engine::Time::RealNow();
}

Routine NetworkChecker::_Check()
{
    while (true) {
        co_await engine::Seconds(chekDelayTime);
        // The answer is tested before the clock, so a late one still counts if it is here by the
        // time of the look.
        if (ping->Status() != 0) {
            _SendPing();
        } else if (engine::Time::RealNow() - pingStartTime > waitingTime) {
            InternetIsNotAvailable();
            co_return;
        }
        co_await engine::NextFrame();
    }
}
