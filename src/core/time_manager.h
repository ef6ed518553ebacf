#pragma once

#include "core/singleton.h"

/// Changes how fast game time runs and how long a physics step is, and puts both back.
class TimeManager : public Singleton<TimeManager> {
public:
    /// An easing in progress goes on, and overwrites this on its next frame.
    void SetTimeScale(float timeSacle) { Time::SetScale(timeSacle); }
    /// Eases there over `toTime` seconds of real time.
    void SetTimeScale(float toTimeSacle, float toTime);
    void ResetTimeScale();

    void ResetTime();
    /// Like ResetTime, with 1 as the scale to come back to from now on.
    void Init();

private:
    void SetFixedTimeStep(float fixedDeltime) { Time::SetFixedDelta(fixedDeltime); }
    void ResetFixedTimeStep() { SetFixedTimeStep(originFixedDeltaTime); }
    Routine _ToTimeSacle(float toTimeSacle, float toTime);

    float originTimeScale = Time::Scale();
    float originFixedDeltaTime = Time::FixedDelta();
    RoutineHandle _ToTimeSacleRoutine;

    ENGINE_COMPONENT(TimeManager, Component)
};
