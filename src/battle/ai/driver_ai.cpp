/*
 * Sets up the AI of drivers and of units that need little more than a target. A DriverAI takes its
 * target from the sensor of its player's main gunner, and turns stand and crouch events into
 * changes of its aggro. EmptyAI uses plain data and a sensor that picks a target only while it has
 * none.
 */
#include "battle/ai/driver_ai.h"

#include "battle/roster/player.h"
#include "battle/units/shooters/driver.h"
#include "battle/units/shooters/shooter_base.h"
#include "engine/behaviour/behaviour_tree.h"

ENGINE_REGISTER(DriverAI)
ENGINE_REGISTER(EmptyAI)
ENGINE_REGISTER(CarAI)
ENGINE_REGISTER(HardAIController)

// DriverAISensor

void DriverAISensor::_UpdateTarget()
{
    // Tried again on each update until the main gunner has an AI with a sensor; from then on that
    // sensor is kept. While there is no sensor, or it has no target, the driver selects one
    // itself.
    if (!playerShooterAISensor && OwnerUnitAI && OwnerUnitAI->OwnerUnit)
        if (const Ref<ZANTO::Player>& player = OwnerUnitAI->OwnerUnit->player())
            if (const Ref<ShooterBase> shooter = player->GetMainShooter(); shooter && shooter->AI)
                playerShooterAISensor = shooter->AI->sensor;
    target = playerShooterAISensor ? playerShooterAISensor->GetTarget() : nullptr;
    if (!target)
        _SelectTarget_Temp();
}

// DriverAI

Ref<Driver> DriverAI::GetOwnerDriver()
{
    if (!Owner && AIObj && AIObj->Body())
        Owner = AIObj->Body()->GetComponent<Driver>();
    return Owner;
}

void DriverAI::Init()
{
    AIData = std::make_shared<UnitAIData>();
    driverAIPersonalData = std::make_shared<DriverAIPersonalData>();
    // Both pointers share one object, so values changed through driverAIPersonalData are also seen
    // through the base's AIPersonalData.
    AIPersonalData = driverAIPersonalData;
    sensor = std::make_shared<DriverAISensor>(this);
    AIData->aggro = 0;
    UnitAI::Init();
}

void DriverAI::AddEvent(ZANTO::AI_EVENT_TYPE type, float /*amount*/)
{
    if (GetObject().IsActive())
        StartRoutine(_ApplyEvent(type));
}

Routine DriverAI::_ApplyEvent(ZANTO::AI_EVENT_TYPE type)
{
    co_await engine::Seconds(0);
    if (!AIData)
        co_return;
    // Standing counts +1 and crouching -1, so one of each cancels out; other events pass on a
    // change of 0. The event's amount plays no part.
    const float change = type == ZANTO::AI_EVENT_TYPE::STAND    ? 1.0f
                         : type == ZANTO::AI_EVENT_TYPE::CROUCH ? -1.0f
                                                                : 0.0f;
    _AddData(AIData->aggro, change);
}

// EmptyAI

void EmptyAI::Init()
{
    AIData = std::make_shared<UnitAIData>();
    AIPersonalData = std::make_shared<UnitAIPersonalData>();
    sensor = std::make_shared<EmptyAISensor>(this);
    UnitAI::Init();
}

void EmptyAI::_UpdateTickAIData()
{
    _UpdateAggro();
    if (AIData)
        _AddData(AIData->aggro, AIData->aggro + 1);
}
