#pragma once

#include "core/prelude.h"

namespace engine {
class Slider;
}

/// The charging gauge of guns that charge before they fire: it fills in steps and shakes harder as it fills.
class ChargingUI : public Component {
public:
    void StartCharging(float duration);
    void EndCharging();
    /// Shown only while a charge runs.
    void ShowUI(bool show);

    int32_t chargingStep = 10;
    Ref<engine::Slider> chargingGauage;
    OptionalRef<SceneObject> maxEffect;
    float movementX = 2;
    float movementY = 2;
    float ratio = 5;
    float startRatio = 0.5f;
    Vec3 initLocalPosition{};

    bool charging() const { return _charging; }

private:
    void OnActivate() override;
    void OnDeactivate() override;
    void _Step();
    Routine _Shake();

    bool _charging = false;
    float _repeatingTime = 1;
    bool _shakeStarted = false;

    ENGINE_COMPONENT(ChargingUI, Component, chargingStep, chargingGauage, maxEffect, movementX, movementY, ratio,
                     startRatio)
};
