#pragma once

#include "battle/skills/skill_relay.h"

namespace engine {
class Collider;
class Layer;
} // namespace engine

/// A thrown object that arcs onto its target while following it, explodes on touching the target's layer or on
/// arrival, shows its explosion and starts the skill steps that it names, which see the throwing skill's targets.
/// It only shows the throw: the skill's steps report what it did.
class ExplosionThowableObj : public Component {
public:
    /// Into the hand, at its place and turn.
    void SetHand(const Ref<SceneObject>& hand);
    void Throw();

    bool randomRot = true;
    /// Degrees per second of the tumble.
    float randomRotDamp = 10;
    Ref<SceneObject> followTarget;
    /// Seconds in flight.
    float followTime = 1;
    /// The arc's top above the straight line.
    float followHeight = 2;
    float nowTime = 0;
    OptionalRef<SceneObject> throwObject;
    OptionalRef<SceneObject> explosionEffect;
    OptionalRef<SceneObject> runAfterObject;
    std::vector<Ref<SceneObject>> runAfterObjects;
    Quat initRot{};
    /// The layer whose colliders make it explode; the throw step sets the target's.
    int32_t explosionLayerMaskNum = 0;
    Callback<> explosionCallback;
    bool explosion = false;
    Vec3 startPos{};
    Vec3 targetOldPos{};
    Shared<SkillBehaviourPacketPlayer> packetData = Make<SkillBehaviourPacketPlayer>();

private:
    void OnActivate() override;
    void OnContactEnter(const engine::Contact& contact) override;
    void OnTriggerEnter(engine::Collider& other) override;
    Routine UpdateByUsingRoutine();
    /// Whether touching this, on that layer, makes it explode before it arrives.
    bool _SetsOff(const SceneObject* touched, engine::Layer layer) const;
    void _Explosion(Vec3 point, const Ref<SceneObject>& collisionTransform);

    ENGINE_COMPONENT(ExplosionThowableObj, Component, randomRot, randomRotDamp, followTime, followHeight, throwObject,
                     explosionEffect, runAfterObject, runAfterObjects)
};

/// Hands a throwable from a hand into its flight.
class Thrower : public Component {
public:
    void Throw() { _Throw(); }
    void ThrowRHand() { _Throw(); }

    Ref<SceneObject> hand;
    Ref<ExplosionThowableObj> throwableObj;

private:
    void _Throw();

    ENGINE_COMPONENT(Thrower, Component)
};

/// A throwable in free flight under gravity, which goes off after its air time.
class Throwable : public Component {
public:
    void Throw(const Ref<SceneObject>& destination);

    float gravity = 7.5f;
    /// Seconds until it goes off.
    float airTime = 1.5f;
    Vec3 velocity{};
    Ref<SceneObject> destination;
    OptionalRef<SceneObject> trail;
    bool attached = true;
    /// Seconds in the hand.
    float handTime = 0.35f;

private:
    void OnCreate() override { attached = true; }
    void OnFrame() override;
    void GrenadeDetachFromHand();
    void ShowEffect();

    ENGINE_COMPONENT(Throwable, Component, gravity, airTime, trail, handTime)
};

/// Passes a trigger contact of a child collider on to its parent throwable.
class ThrowableObject : public Component {
public:
    OptionalRef<ThrowableObject> parent;

protected:
    virtual void OnTriggerContact(engine::Collider& other);

private:
    void OnTriggerEnter(engine::Collider& other) override { OnTriggerContact(other); }

    ENGINE_COMPONENT(ThrowableObject, Component, parent)
};
