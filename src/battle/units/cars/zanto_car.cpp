#include "battle/units/cars/zanto_car.h"

#include "battle/units/health_system.h"
#include "engine/graph/state_graph.h"

ENGINE_REGISTER(ZantoCar, EndFlickFlack, ChangeLayer, FlickFlack, HideShadow, ShowShadow, HideParts,
                ChangeMaterialNotResearched, CreateHitBox, PinpointFlashStart, ReserveAddForceByGrenadeBoom,
                AddForceByGrenadeBoom, StartPartsPhysics)

void ZantoCar::OnCreate()
{
    fsmCarBrokenState = GetComponent<engine::StateGraph>();
    UnitCar::OnCreate();
}

void ZantoCar::SetInfo(const Shared<cUnitBaseInfo>& info)
{
    UnitCar::SetInfo(info);
    carInfo = info.As<cCarInfo>();
    if (carInfo)
        carStat.InitData(carInfo->stat);
}

void ZantoCar::SetHPGauge(const Ref<ZantoHPGauge>& gauge, bool isLocal)
{
    UnitCar::SetHPGauge(gauge, isLocal);
    if (!carInfo) {
        Debug::LogError("Not Setting Damage Level");
        return;
    }
    _damageLevels = {carInfo->MalfunctionPoint1, carInfo->MalfunctionPoint2, 0};
    // TODO(unbuilt): the car gauge's malfunction markers.
}

Ref<SceneObject> ZantoCar::GetTargetCoreTranform()
{
    // TODO(unbuilt): the weak spot facing the opponents.
    return body;
}

void ZantoCar::Init()
{
    UnitCar::Init();
    // TODO(unbuilt): colliders, hit boxes, parts, pinpoints, effects and tires.
    CreateHealthSystem();
    if (carInfo)
        health->maxHP = carInfo->maxHP;
}

void ZantoCar::OnStart()
{
    UnitCar::OnStart();
    if (body)
        body->ResetLocalTransform();
    wheelRotation = 0;
}

void ZantoCar::OnEndBattle()
{
    UnitCar::OnEndBattle();
    StopEngineSound();
}

void ZantoCar::OnFirstFrame() {}

void ZantoCar::OnFrame()
{
    // TODO(unbuilt): tires and wheels from the tracker.
}

void ZantoCar::OnDie()
{
    // TODO(unbuilt): the death animation.
    EndFlickFlack();
}

void ZantoCar::EndFlickFlack()
{
    UnitCar::OnDie();
    HideShadow();
    StopEngineSound();
    if (_flameEffect)
        _flameEffect->SetActive(false);
}

void ZantoCar::Disable()
{
    UnitCar::Disable();
}

void ZantoCar::StartPartsPhysics(const Ref<SceneObject>& g)
{
    // TODO(unbuilt): loose parts fall.
}

void ZantoCar::Explosion()
{
    // TODO(unbuilt): the car's explosion.
    UnitCar::Explosion();
}

void ZantoCar::ResetExplosion()
{
    UnitCar::ResetExplosion();
}

void ZantoCar::SetTracker(const Ref<Tracker>& t)
{
    tracker = t;
    // TODO(unbuilt): parts' runner, tire effects and kinematic bodies.
}

bool ZantoCar::IsPlayerCar() const
{
    // TODO(unbuilt): compare with the local user's ids.
    return false;
}

void ZantoCar::DamagedCar(float hpRatio)
{
    // TODO(unbuilt): the damage levels.
}

void ZantoCar::CarPartHitted(const Ref<HitBox>& hitbox, Vec3 point, float pinpointDamageRatio)
{
    // TODO(unbuilt): flash and headlights.
}

float ZantoCar::GetPinpointDamageRatio(const engine::Ray& ray, const engine::RaycastHit& hit, const Ref<HitBox>& hitbox)
{
    // TODO(unbuilt): the pinpoints.
    return 0;
}

void ZantoCar::PlayShaking()
{
    // TODO(unbuilt): the car animator's shake.
}

// TODO(unbuilt): the bodies below.
void ZantoCar::ChangeLayer() {}

void ZantoCar::FlickFlack()
{
    disableWheelUpdate = true;
    Explosion();
}

void ZantoCar::HideShadow()
{
    if (shadowProjector)
        shadowProjector->SetActive(false);
}

void ZantoCar::ShowShadow()
{
    if (shadowProjector)
        shadowProjector->SetActive(true);
}

void ZantoCar::HideParts() {}

void ZantoCar::StopEngineSound() {}

void ZantoCar::ChangeMaterialNotResearched() {}

void ZantoCar::CreateHitBox() {}

void ZantoCar::OnSplashDamage(const Ref<HitBox>& hitbox, float damage, float maxHp) {}

void ZantoCar::PinpointFlashStart(float ratio) {}

void ZantoCar::ReserveAddForceByGrenadeBoom(float ratio) {}

void ZantoCar::AddForceByGrenadeBoom() {}

void ZantoCar::_WheelUpdate(float dt) {}

void ZantoCar::_UpdateCar() {}

void ZantoCar::_ShowCrashEffect(const Ref<SceneObject>& effect) {}

void ZantoCar::_Reaction() {}
