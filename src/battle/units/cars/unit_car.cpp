/*
 * Finds the pieces of a battle car's model at Init, blows the car up and puts it back together.
 * Death runs the virtual Explosion, so a derived car's version is used, then silences the car and
 * passes on to Unit. Explosion throws ragdolls and loose parts from one common blast point;
 * ResetExplosion, also reached through Deactivate, ends that physics and relies on the ragdoll
 * list that Explosion filled.
 */
#include "battle/units/cars/unit_car.h"

#include "battle/ai/track/car_path_runner.h"
#include "battle/ai/track/tracker.h"
#include "battle/camera/camera_helpers.h"
#include "battle/units/cars/car_body_effects.h"
#include "battle/units/cars/explosion_rigid_body.h"
#include "battle/units/cars/zanto_car_audio.h"
#include "battle/units/health_system.h"
#include "battle/units/ragdoll_character.h"
#include "engine/base/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/renderer.h"

ENGINE_REGISTER(ZantoCarBase)
ENGINE_REGISTER(UnitCar, Explosion, ResetExplosion)
ENGINE_REGISTER(CarSit)

void UnitCar::OnCreate()
{
    Unit::OnCreate();
    bodyRigidbody = GetComponentInChildren<engine::RigidBody>();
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
    for (const Ref<engine::Halo>& flare : GetObject().GetComponentsInChildren<engine::Halo>()) {
        // A flare that already has a controller is passed over, so running Init again neither adds
        // a second one nor lists the first twice.
        if (flare->GetComponent<HeadlightController>())
            continue;
        headlightList.push_back(flare->GetObject().AddComponent<HeadlightController>());
    }
    bufferBodyAngle.fill(Vec2{});
    carAudio = GetComponent<ZantoCarAudio>();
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
    const Vec3 velocity = _RunnerVelocity();
    const float x = engine::Random::Range(-1.0f, 1.0f);
    const float z = engine::Random::Range(-1.0f, 1.0f);
    // The point lies 3 below the car and up to 1 aside on both axes, so the blast pushes upwards
    // and the offset varies the direction of the throw.
    const Vec3 point = GetObject().Position() + Vec3{x, -3, z};

    const engine::Layer board{"BulletBoard"};
    const engine::Layer ignored{"Ignore Raycast"};
    colliders = GetObject().GetComponentsInChildren<engine::Collider>();
    for (const Ref<engine::Collider>& collider : colliders) {
        // Colliders on these two layers become triggers and are switched off; the others turn
        // solid, so the wreck and its pieces can collide.
        const bool off = collider->GetObject().layer == board || collider->GetObject().layer == ignored;
        collider->isTrigger = off;
        if (off)
            collider->GetObject().SetActive(false);
    }
    ragdollShooters = GetObject().GetComponentsInChildren<RagdollCharacter>();
    // With the default values the ragdolls get 40 * 1.5 = 60 of force and one and a half times the
    // car's velocity, while the loose parts get 40 and the plain velocity.
    for (const Ref<RagdollCharacter>& ragdoll : ragdollShooters)
        ragdoll->Expolsion(explosionForce * explosionRagdollForceRation, point, explosionForceRadius, velocity * 1.5f,
                           1, engine::ForceMode::Impulse);
    if (explosionRigidBody)
        explosionRigidBody->Expolsion(true, explosionForce, point, explosionForceRadius, velocity, 1,
                                      engine::ForceMode::Impulse);
}

void UnitCar::ResetExplosion()
{
    colliders = GetObject().GetComponentsInChildren<engine::Collider>();
    for (const Ref<engine::Collider>& collider : colliders)
        collider->isTrigger = true;
    if (explosionRigidBody)
        explosionRigidBody->SetActivate(true, false);
    // The list is empty until an explosion has filled it, so a reset before that leaves the
    // ragdolls alone.
    for (const Ref<RagdollCharacter>& ragdoll : ragdollShooters)
        if (ragdoll)
            ragdoll->SetActivateRagdoll(false);
}

Ref<ZantoCarBase> UnitCar::BaseCar()
{
    // The copy is kept and later calls return it. Without a template the result is null, which
    // callers have to check.
    if (!baseCar && ZantoBaseCarTemplate) {
        const Ref<SceneObject> copy = engine::Instantiate(ZantoBaseCarTemplate, Ref<SceneObject>{GetObject()});
        baseCar = copy ? copy->GetComponent<ZantoCarBase>() : nullptr;
    }
    return baseCar;
}

void UnitCar::SetCulling(bool controlledUnit)
{
    for (const Ref<TurnOffIfItIsTooCloseToCamera>& hiding :
         GetObject().GetComponentsInChildren<TurnOffIfItIsTooCloseToCamera>()) {
        hiding->SetControlletUnit(controlledUnit);
        if (const Ref<engine::MeshRenderer> renderer = hiding->GetComponent<engine::MeshRenderer>())
            renderer->SetEnabled(true);
    }
}

void UnitCar::SoundOff()
{
    if (carAudio)
        carAudio->SoundOff(2);
}

Vec3 UnitCar::_RunnerVelocity() const
{
    return tracker && tracker->runner ? tracker->runner->velocity : Vec3{};
}

bool UnitCar::IsBackRunner() const
{
    return tracker && tracker->runner && tracker->runner->isBackRunner;
}
