#pragma once

#include "core/prelude.h"
#include "engine/anim/curve.h"

namespace engine {
class Light;
}

/// A flash: switches a light on at each activation, for `duration`, or with 0 for good with its curve repeating.
class LightReseter : public Component {
public:
    void LightOff();

private:
    void OnActivate() override;
    void OnDeactivate() override { CancelCall(&LightReseter::LightOff); }
    void OnFrame() override;

    Ref<engine::Light> pointLight;
    float duration = 0;
    engine::Curve intensityCurve;
    bool usingCurve = false;
    float _curveTime = 0;

    ENGINE_COMPONENT(LightReseter, Component, pointLight, duration, intensityCurve, usingCurve)
};
