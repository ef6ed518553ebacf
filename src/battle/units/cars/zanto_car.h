#pragma once

#include "battle/units/car_base_stat.h"
#include "battle/units/cars/car_damage_types.h"
#include "battle/units/cars/unit_car.h"
#include "engine/render/material.h"

namespace engine {
class StateGraph;
struct Ray;
struct RaycastHit;
} // namespace engine
namespace ZantoTriggerEvent {
class TriggerEventActivator;
}
class CarPinpoint;
class Driver;
class EngineSoundController3;
class StateParts;
class ZantoCarAnimator;

/// The car that every player drives, and the base of the gold truck. It shows the damage the server reports as three
/// levels, each reached once, turns its wheels from the track mover, and explodes when its player dies.
class ZantoCar : public UnitCar {
public:
    ZantoCar() = default;

    BATTLE_OBJECT_TYPE GetBattleObjectType() const override { return BATTLE_OBJECT_TYPE::CAR; }
    void SetHPGauge(const Ref<ZantoHPGauge>& gauge, bool isLocal) override;
    void SetInfo(const Shared<cUnitBaseInfo>& info) override;
    /// The weak spot that faces the opponents.
    Ref<SceneObject> GetTargetCoreTranform() override;
    void Init() override;
    void OnStart() override;
    void OnEndBattle() override;
    void Die() override {}
    /// Plays the death, whose explosion moment blows the car up.
    void OnDie() override;
    void Disable() override;
    /// Throws the whole car as a body; nothing in the game starts it.
    void _ExplosionCar(Vec3 velocity);
    void StartPartsPhysics(const Ref<SceneObject>& g) override;
    void Explosion() override;
    void ResetExplosion() override;

    void SetTracker(const Ref<Tracker>& t);
    /// The player that owns the car is the local user's.
    bool IsPlayerCar() const;

    /// After each server record, with the record's hit points over the maximum.
    void DamagedCar(float hpRatio);
    /// A local bullet hit one of its parts.
    void CarPartHitted(const Ref<HitBox>& hitbox, Vec3 point, float pinpointDamageRatio);
    float GetPinpointDamageRatio(const engine::Ray& ray, const engine::RaycastHit& hit, const Ref<HitBox>& hitbox);
    void PlayShaking();

    void EndFlickFlack();
    void ChangeLayer();
    /// The car spun too far and flips over.
    void FlickFlack();
    void HideShadow();
    void ShowShadow();
    void HideParts();
    /// The engine of the car's sound id, rising with its speed.
    void StartEngineSound();
    void StopEngineSound();

    void ChangeMaterialNotResearched();
    void InitStand() { UnitCar::Init(); }
    void CreateHitBox();
    void OnSplashDamage(const Ref<HitBox>& hitbox, float damage, float maxHp);
    void PinpointFlashStart(float ratio);
    void ReserveAddForceByGrenadeBoom(float ratio);
    void AddForceByGrenadeBoom();

    DamagedLevel StateCarDamage() const { return _curDamageLevel; }
    bool DisableWheelUpdate() const { return disableWheelUpdate; }

    Shared<cCarInfo> carInfo;
    CarBaseStat carStat;
    Ref<Driver> playerDriver;
    Ref<CarPinpoint> pinpoint_front;
    Ref<CarPinpoint> pinpoint_back;
    std::vector<Ref<StateParts>> partsList;
    float maxWheelAngle = 35;
    engine::Material notResearchedMaterial;
    OptionalRef<ZantoTriggerEvent::TriggerEventActivator> triggerEventActivator;
    OptionalRef<SceneObject> carFirePivot;
    OptionalRef<SceneObject> flameEffect;
    Ref<SceneObject> _flameEffect;
    OptionalRef<SceneObject> shadowProjector;
    OptionalRef<ZantoCarAnimator> carAnimator;
    bool firstFrame = true;
    Ref<SceneObject> crash1BoomEffect, crash2BoomEffect, crash3BoomEffect, endBoomEffect;
    bool disableWheelUpdate = false;
    Ref<engine::StateGraph> fsmCarBrokenState;
    std::vector<Ref<engine::Collider>> _colliders;
    OptionalRef<EngineSoundController3> soundController;
    float forwardRot = 0;
    float grenadeBoomRatio = 0;

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;

    virtual void _WheelUpdate(float dt);
    void _UpdateCar();

private:
    void _MakeDamageLooks();
    void _ShowCrashEffect(const Ref<SceneObject>& effect);
    void _Reaction(DamagedLevel level);
    bool _IsLocalUsersCar() const;
    bool _IsControlledCar() const;

    DamagedLevel _curDamageLevel = DamagedLevel::NonDamaged;
    std::vector<float> _damageLevels;

    ENGINE_COMPONENT(ZantoCar, UnitCar, maxWheelAngle, notResearchedMaterial, carFirePivot, flameEffect,
                     shadowProjector)
};
