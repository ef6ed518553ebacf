#pragma once

#include "core/singleton.h"

class RTTCheckor;

/// Watches the application's life: its going to the background and back, and an hour without input. The checks that
/// involve a server begin once the login is complete.
class AppStatusChecker : public Singleton<AppStatusChecker> {
public:
    void ComepleteLogin();
    /// The battle server's echo of the round-trip probe.
    void RecvRTTCheck();

    /// Runs the publisher's service check, which shows any maintenance or required update.
    void CheckUDW();

private:
    void CheckStatus();
    /// Sets the server's clock anew, and restarts the game after an hour or more away.
    void CheckGameTime();
    static constexpr float _noResponseRange = 3600;

    void OnCreate() override;
    void OnActivate() override { _activated = false; }
    void OnFrame() override;
    void OnAppFocus(bool focused) override;
    void OnAppPause(bool paused) override;

    void BackgroundApplication();
    void ForgroundApplication();
    bool _RejoinServers();
    void _CheckTimeAway();
    void _CheckRTT();
    void _ResetCheckResponse();
    Routine _CheckResponse();

    OptionalRef<RTTCheckor> checkor4RTT;
    bool _activated = false;
    bool _isPaused = false;
    /// Empty once the time away has been checked.
    std::optional<DateTime> _backgroundStartTime;
    RoutineHandle _checkResponseRoutine;

    ENGINE_COMPONENT(AppStatusChecker, Component, checkor4RTT)
};
