#pragma once

#include "core/prelude.h"
#include "ui/motion/value_tweens.h"

class Unit;
class zqObjectPoolElement;

/// A pooled projectile that flies a visible body from a start point to a target point on an arc, following both as
/// they move, and shows an explosion on arrival. Its users act in its end callback.
class SkillProjectile : public Component {
public:
    /// Starts a flight at once. The anchors hang on `from` and `to` (the scene root for none) at the world positions.
    virtual void Fire(const Ref<SceneObject>& from, Vec3 fromPos, const Ref<SceneObject>& to, Vec3 toPos);
    /// Pools its body and its explosion ahead of the first flight.
    void ReadyPools() const;

    TweenVector3_Sin tween;
    Ref<Unit> targetUnit;
    Ref<SceneObject> startTransform;
    Ref<SceneObject> targetTransform;
    OptionalRef<SceneObject> projectileTemplate;
    OptionalRef<SceneObject> expolsionTemplate;
    /// The explosion hangs under the target anchor's parent rather than the projectile.
    bool explosionWorldPos = true;
    /// World units a second; 0 or less keeps `flyTime`.
    float speed = 1;
    float flyTime = 1;
    /// The arc's top above the straight line.
    float height = 0;
    TweenEaseType moveType = TweenEaseType::linear;
    bool started = false;
    /// Run after every arrival.
    Callback<> endCallBack;
    /// The blast's diameter, for the users' hit tests.
    float explosionSize = 1;

protected:
    virtual void _OnArrived();

private:
    void OnFrame() override;
    void _FireProjectile(const Ref<SceneObject>& from, Vec3 fromPos, const Ref<SceneObject>& to, Vec3 toPos);
    void _StartMove();
    void _EndMove();

    Ref<zqObjectPoolElement> projectileObj;

    ENGINE_COMPONENT(SkillProjectile, Component, startTransform, targetTransform, projectileTemplate, expolsionTemplate,
                     explosionWorldPos, speed, flyTime, height, moveType, explosionSize)
};

/// Keeps a projectile's target on a point of a moving object; it follows a target of its own.
class SkillProjectileMovementBehaviour {
public:
    /// A new target object under `transform`, at `localPos` there.
    void Follow(const Ref<SceneObject>& transform, Vec3 localPos);

    Callback<> callBackArrived;
    Ref<SceneObject> targetTransform;
    ToTweenValue targetValue;

private:
    void _Arrived();
};
