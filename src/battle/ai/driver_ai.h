#pragma once

#include "battle/ai/unit_ai.h"

class Driver;

/// How a driver aims its gun.
struct DriverAIPersonalData : UnitAIPersonalData {
    /// Written into the driver gun's accuracy while it aims.
    float accuracy = 60;
    /// Sets the aim smoothing time, (1 - aimSpeed) * 0.5 s.
    float aimSpeed = 6;
};

/// A driver follows its own main gunner's choice of target.
class DriverAISensor : public UnitAISensor {
public:
    using UnitAISensor::UnitAISensor;

    void Init() override {}

    /// The sensor of its own player's main gunner, found on first use.
    std::shared_ptr<UnitAISensor> playerShooterAISensor;

protected:
    void _UpdateTarget() override;
};

/// The AI of a computer-driven or the local user's driver: it fires at its main gunner's target.
class DriverAI : public UnitAI {
public:
    Ref<Driver> GetOwnerDriver();
    void Init() override;
    void AddEvent(ZANTO::AI_EVENT_TYPE type, float amount) override;

    Ref<Driver> Owner;
    std::shared_ptr<DriverAIPersonalData> driverAIPersonalData;

private:
    Routine _ApplyEvent(ZANTO::AI_EVENT_TYPE type);

    ENGINE_COMPONENT(DriverAI, UnitAI)
};

/// Keeps a target once it has one.
class EmptyAISensor : public UnitAISensor {
public:
    using UnitAISensor::UnitAISensor;

    void Init() override {}

protected:
    void _UpdateTarget() override
    {
        if (!target)
            _SelectTarget_Temp();
    }
};

/// For units whose decisions are made elsewhere: it only keeps a target list and a target for whoever asks.
class EmptyAI : public UnitAI {
public:
    void Init() override;

protected:
    void _UpdateTickAIData() override;

    ENGINE_COMPONENT(EmptyAI, UnitAI)
};

/// The bare unit AI of a car.
class CarAI : public UnitAI {
    ENGINE_COMPONENT(CarAI, UnitAI)
};

/// Kept for the templates that carry it; it does nothing.
class HardAIController : public Component {
    ENGINE_COMPONENT(HardAIController, Component)
};
