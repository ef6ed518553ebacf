#pragma once

#include "core/prelude.h"

class UnitCar;

/// The dust, skid marks and squeal of one tyre of a battle car.
// TODO(unbuilt): the run and drift particles, skid marks and the squeal; only the car's calls are kept here.
class TireEffect : public Component {
public:
    void Drift() { drifting = true; }
    void DriftSoundOff() { drifting = false; }
    void DriftEnd() { drifting = false; }
    void ShowRunEffect(bool show) { running = show; }
    void UpdateEffPosition() {}

    Ref<UnitCar> Owner;
    bool frontTire = false;
    bool drifting = false;
    bool running = false;

    ENGINE_COMPONENT(TireEffect, Component, frontTire)
};
