#include "battle/units/cars/unit_car.h"

#include "battle/units/health_system.h"

ENGINE_REGISTER(ZantoCarBase)
ENGINE_REGISTER(UnitCar, Explosion, ResetExplosion)
ENGINE_REGISTER(CarSit)

void UnitCar::OnCreate()
{
    Unit::OnCreate();
    // TODO(unbuilt): the first rigid body below the car, once bodies exist.
}

void UnitCar::SetInfo(const Shared<cUnitBaseInfo>& info)
{
    unitBaseInfo = info;
}

Ref<SceneObject> UnitCar::GetTargetTranform(UNIT_TRANSFORM_TYPE type)
{
    switch (type) {
    case UNIT_TRANSFORM_TYPE::UNIT_BODY: return carModel;
    case UNIT_TRANSFORM_TYPE::UNIT_CORE: {
        const Ref<HitBox> core = health ? health->GetCoreHitBox() : nullptr;
        return core ? Ref<SceneObject>{core->GetObject()} : body;
    }
    default: return {};
    }
}

void UnitCar::Init()
{
    Unit::Init();
    body = GetObject().FindDescendant("Body");
    // TODO(unbuilt): the headlights and the engine sound.
    bufferBodyAngle.fill(Vec2{});
}

void UnitCar::OnDie()
{
    Explosion();
    SoundOff();
    Unit::OnDie();
}

void UnitCar::Disable()
{
    SoundOff();
    Unit::Disable();
}

void UnitCar::Explosion()
{
    // TODO(unbuilt): colliders, the passengers' ragdolls and the loose parts.
}

void UnitCar::ResetExplosion()
{
    // TODO(unbuilt): colliders, loose parts and ragdolls back.
}

Ref<ZantoCarBase> UnitCar::BaseCar()
{
    if (!baseCar && ZantoBaseCarTemplate) {
        const Ref<SceneObject> copy = engine::Instantiate(ZantoBaseCarTemplate, Ref<SceneObject>{GetObject()});
        baseCar = copy ? copy->GetComponent<ZantoCarBase>() : nullptr;
    }
    return baseCar;
}

void UnitCar::SetCulling(bool controlledUnit)
{
    // TODO(unbuilt): the near-camera hiding, once it exists.
}

void UnitCar::SoundOff()
{
    // TODO(unbuilt): fade the engine out.
}

Vec3 UnitCar::_RunnerVelocity() const
{
    // TODO(unbuilt): the runner's velocity, once trackers exist.
    return {};
}
