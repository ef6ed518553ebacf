#pragma once

#include "core/prelude.h"

namespace engine {
class Animator;
}

/// An animator parameter name and its id.
struct CarAnimationNameSet {
    int32_t hash = 0;
    std::string name;

    ENGINE_RECORD(CarAnimationNameSet, hash, name)
};

/// Drives a car's animator by named parameters: a shake when hit hard, and a death whose explosion moment calls back.
class ZantoCarAnimator : public Component {
public:
    void PlayShaking();
    /// `rand` in [0, 1] picks one of the death animations.
    void PlayFlickFlack(float rand);
    /// A name that is not registered matches nothing.
    void PlayAnimationByTrigger(const std::string& paramTriggerName);
    /// The death animation's explosion moment.
    void ExplosionCallbackFromAnimation();

    OptionalRef<engine::Animator> animator;
    OptionalRef<SceneObject> rootBone;
    /// The steps at the explosion moment; empty at first.
    Callback<> explosionCallback;
    std::vector<CarAnimationNameSet> parameterNameSet;

protected:
    void OnCreate() override;

    void _SetHash(const std::string& paramName);
    int32_t _GetHash(const std::string& paramName) const;

    ENGINE_COMPONENT(ZantoCarAnimator, Component, animator, rootBone, parameterNameSet)
};

/// The gold truck's animator, with its damage and break triggers for its graphs.
class ZantoGoldTruckAnimator : public ZantoCarAnimator {
public:
    virtual void Damage();
    virtual void Idle() {}
    virtual void Explosion();

    int32_t trigDamage = 0;
    int32_t trigBreak = 0;

protected:
    void OnCreate() override;

    ENGINE_COMPONENT(ZantoGoldTruckAnimator, ZantoCarAnimator)
};
