#pragma once

#include "core/prelude.h"
#include "engine/scene/component.h"

/// Now and then measures the round trip to a battle server and reports it to the web API.
class RTTCheckor : public Component {
public:
    /// Starts a measurement unless one was reported within `checkHourPeriod`. The address is "host:port".
    void CheckRTT(const std::string& serverAddress);
    /// The server's echo.
    void RecvRTT();
    /// Gives the measurement up.
    void DisconnectBattleServer();

    bool enableRTT = true;
    int32_t checkHourPeriod = 12;
    float rttTimeOutSecond = 5;

private:
    bool _IsDue() const;
    void _SendRTT(const std::string& host, uint16_t port);
    void _OnJoined();

    /// Set while a probe is on its way.
    std::optional<DateTime> _sendRttCheckTime;

    ENGINE_COMPONENT(RTTCheckor, Component, enableRTT, checkHourPeriod, rttTimeOutSecond)
};
