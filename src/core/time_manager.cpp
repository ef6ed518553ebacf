/*
 * Sets the game's time scale at once or through a routine that eases it frame by frame.
 */
#include "core/time_manager.h"

ENGINE_REGISTER(TimeManager)

void TimeManager::SetTimeScale(float toTimeSacle, float toTime)
{
    if (toTime <= 0)
        return SetTimeScale(toTimeSacle);
    // Two easings at once would overwrite each other's scale every frame.
    _ToTimeSacleRoutine.Stop();
    _ToTimeSacleRoutine = StartRoutine(_ToTimeSacle(toTimeSacle, toTime));
}

void TimeManager::ResetTimeScale()
{
    _ToTimeSacleRoutine.Stop();
    SetTimeScale(originTimeScale);
}

void TimeManager::ResetTime()
{
    ResetTimeScale();
    ResetFixedTimeStep();
}

void TimeManager::Init()
{
    originTimeScale = 1;
    ResetTime();
}

Routine TimeManager::_ToTimeSacle(float toTimeSacle, float toTime)
{
    // Real time keeps the easing moving even at scale 0. From 1 to 0 over 2 seconds, the scale is
    // 0.75 after half a second.
    const float startTime = Time::RealNow();
    const float startScale = Time::Scale();
    while (Time::RealNow() - startTime < toTime) {
        SetTimeScale(engine::Lerp(startScale, toTimeSacle, (Time::RealNow() - startTime) / toTime));
        co_await engine::NextFrame();
    }
    SetTimeScale(toTimeSacle);
}
