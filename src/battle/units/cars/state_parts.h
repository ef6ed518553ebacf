#pragma once

#include "core/prelude.h"

class CarPathRunner;
class ExplosionRigidBody;
class HitBox;
class StatePartsComponent;

/// One damage state of a part: shown while the part's remaining ratio r is in [damageRatioMin, damageRatioMax).
struct StatePartsData {
    float damageRatioMax = 0;
    float damageRatioMin = 0;
    OptionalRef<StatePartsComponent> component;

    ENGINE_RECORD(StatePartsData, damageRatioMax, damageRatioMin, component)
};

/// A damageable part of a car (a bumper, the trunk, the bonnet, a door) that shows one of its damage states as the
/// local hits on its hit boxes wear it down. The server never hears of it.
class StateParts : public Component {
public:
    /// Takes the hit boxes of the part's object and its direct children.
    void InitData();
    /// The first damage sums the part's hit points from its hit boxes.
    void Damage(float damage, float maxHp);
    void BreakParts();
    void Reset();

    OptionalRef<CarPathRunner> runner;
    OptionalRef<SceneObject> partsObj;
    /// Sorted by their maximum, highest first, when the part is created.
    std::vector<StatePartsData> damageState;
    bool initHPData = false;
    float nowDamageRatio = 1;
    float HPNow = 100;
    float HPMax = 100;
    std::vector<Ref<HitBox>> hitboxs;
    Vec3 initPos{};
    Vec3 initScale{1, 1, 1};
    Quat initRot{1, 0, 0, 0};
    /// The state shown now; none at first.
    std::optional<StatePartsData> nowState;

    /// The runner's velocity, zero without one.
    Vec3 RunnerVelocity() const;

private:
    void OnCreate() override;

    void _ChangeState();
    void _ActivateComponents(bool active);

    ENGINE_COMPONENT(StateParts, Component, partsObj, damageState)
};

/// One damage state: its own transform, animated by the template, is an offset on the part's rest pose.
class StatePartsComponent : public Component {
public:
    bool ready = true;
    Ref<StateParts> OwnerStateParts;
    Vec3 initLocalPos{};
    Vec3 initLocalScale{1, 1, 1};
    Quat initLocalRot{1, 0, 0, 0};

protected:
    void OnActivate() override;
    void OnDeactivate() override;
    void OnFrame() override;

    ENGINE_COMPONENT(StatePartsComponent, Component)
};

/// The state that blows its part off the car.
class StatePartsExplosion : public StatePartsComponent {
public:
    float power = 1;
    Ref<ExplosionRigidBody> explosionRigidBody;

protected:
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnFrame() override {}

    ENGINE_COMPONENT(StatePartsExplosion, StatePartsComponent, power)
};
