/*
 * Lights a light at activation and, if a curve is in use, drives its intensity from it each frame.
 */
#include "ui/effects/light_reseter.h"

#include "engine/render/environment.h"

ENGINE_REGISTER(LightReseter, LightOff);

using engine::Time;

void LightReseter::LightOff()
{
    pointLight->SetEnabled(false);
}

void LightReseter::OnActivate()
{
    _curveTime = 0;
    pointLight->SetEnabled(true);
    if (duration > 0)
        CallAfter(duration, &LightReseter::LightOff);
}

void LightReseter::OnFrame()
{
    if (!pointLight || !usingCurve)
        return;
    // With a duration of 2, half a second adds 0.25, so the flash spans 0 to 1 on the curve;
    // without one, time counts in seconds and wraps.
    _curveTime = duration > 0 ? _curveTime + Time::Delta() / duration
                              : engine::Repeat(_curveTime + Time::Delta(), intensityCurve.Length());
    pointLight->intensity = intensityCurve.Evaluate(_curveTime) * GetObject().Scale().x;
}
