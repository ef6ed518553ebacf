#pragma once

#include "battle/units/hit_box.h"
#include "battle/units/unit.h"
#include "data/battle/char_type.h"

namespace engine {
class Collider;
class RigidBody;
} // namespace engine
class ExplosionRigidBody;
class HeadlightController;
class RagdollCharacter;
class TireEffect;
class Tracker;
class ZantoCar;
class ZantoCarAudio;

/// The effects that every car of a kind shares: the final explosion and one per damage level.
class ZantoCarBase : public Component {
public:
    OptionalRef<SceneObject> endBoomEff;
    OptionalRef<SceneObject> crash1BoomEff;
    OptionalRef<SceneObject> crash2BoomEff;
    OptionalRef<SceneObject> crash3BoomEff;

    ENGINE_COMPONENT(ZantoCarBase, Component, endBoomEff, crash1BoomEff, crash2BoomEff, crash3BoomEff)
};

/// The unit kind of every battle car: its model, tires, headlights, hit boxes and seats, the mover that carries it, and
/// the explosion that throws its passengers and blows off its loose parts.
class UnitCar : public Unit {
public:
    ENGINE_NESTED_ENUM(CarType, Normal, Sidecar, Motocycle);

    BATTLE_OBJECT_TYPE GetBattleObjectType() const override { return BATTLE_OBJECT_TYPE::CAR; }
    void SetInfo(const Shared<cUnitBaseInfo>& info) override;
    Ref<SceneObject> GetTargetCoreTranform() override { return body; }
    Ref<SceneObject> GetTargetTranform(UNIT_TRANSFORM_TYPE type) override;
    void Init() override;
    void OnDie() override;
    void Disable() override;
    /// Puts the wreck back together.
    void Deactivate() override { ResetExplosion(); }

    virtual void StartPartsPhysics(const Ref<SceneObject>& g) {}
    virtual void Explosion();
    virtual void ResetExplosion();

    /// On first use, a copy of the base-car template under the car.
    Ref<ZantoCarBase> BaseCar();
    /// Whether the player that owns the car is the one this client controls.
    void SetCulling(bool controlledUnit);
    void SoundOff();

    float explosionForce = 40;
    float explosionForceRadius = 5;
    float explosionRagdollForceRation = 1.5f;
    CarType carType = CarType::Normal;
    Ref<Tracker> tracker;
    OptionalRef<SceneObject> carModel;
    Ref<SceneObject> body;
    Ref<engine::RigidBody> bodyRigidbody;
    std::vector<Ref<TireEffect>> tires, tires_front, tires_back;
    std::vector<Ref<HeadlightController>> headlightList;
    std::vector<Ref<engine::Collider>> colliders;
    std::vector<Ref<HitBox>> hitBoxes;
    std::vector<Ref<RagdollCharacter>> ragdollShooters;
    std::array<Vec2, 5> bufferBodyAngle{};
    Vec3 preVelocity{};
    float wheelRotation = 0;
    ZANTO::MATERIAL_TYPE groundMaterial = ZANTO::MATERIAL_TYPE::DEFAULT;
    OptionalRef<SceneObject> ZantoBaseCarTemplate;
    Ref<ZantoCarBase> baseCar;
    Ref<ZantoCarAudio> carAudio;
    OptionalRef<ExplosionRigidBody> explosionRigidBody;

    /// The velocity of the car's runner, zero without one.
    Vec3 _RunnerVelocity() const;
    /// Whether the car runs behind its opponents, so that its front faces them.
    bool IsBackRunner() const;

protected:
    void OnCreate() override;

    ENGINE_COMPONENT(UnitCar, Unit, explosionForce, explosionForceRadius, explosionRagdollForceRation, carType,
                     carModel, ZantoBaseCarTemplate, explosionRigidBody)
};

/// A seat of a car template, and who sits there.
class CarSit : public Component {
public:
    ZANTO::CharType type = ZANTO::CharType::Driver;

    ENGINE_COMPONENT(CarSit, Component, type)
};

namespace ZANTO {
/// A player's battle car and the object of its model.
struct CarSet {
    Ref<ZantoCar> zantoCar;
    Ref<SceneObject> avatarCar;
};
} // namespace ZANTO
