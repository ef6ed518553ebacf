#pragma once

#include "core/prelude.h"

namespace engine {
class ParticleSystem;
}

/// A one-shot explosion: it spawns its effect, on a target when given one, and removes itself.
class Boomable : public Component {
public:
    void SetIsBackRunner(bool value) { isBackRunner = value; }
    void Boom(const Ref<SceneObject>& target);

    OptionalRef<SceneObject> eff;
    bool isBackRunner = false;
    Ref<engine::ParticleSystem> particleSystem;

private:
    void OnCreate() override;

    ENGINE_COMPONENT(Boomable, Component, eff, isBackRunner)
};

namespace ZantoTriggerEvent {

ENGINE_ENUM(TriggerEventType, None = 0, TriggerEnter = 1, TriggerExit = 2);
ENGINE_ENUM(TriggerEventAction, ActivateTarget = 0, DeactivateTarget = 1, PlayAnimation = 2, PlayAnimator = 3,
            PlaySound = 4, PlayParticle = 5, DestroyTarget = 6, ForceToRigidBody = 7, Avoid = 8, SelectSubPath = 9,
            ChangePos = 10);

/// A trigger of the map and what it does; the map's graph actions carry it out.
struct TriggerEventBase {
    /// Launchable at once.
    void SetReady();
    void OnLaunched();
    /// The cool-down is over and, for a trigger that fires once, it has not fired.
    bool IsLaunchable() const;

    TriggerEventType type = TriggerEventType::None;
    TriggerEventAction action = TriggerEventAction::ActivateTarget;
    std::vector<Ref<SceneObject>> Targets;
    std::string args;
    float coolTime = 0;
    bool isInstance = false;
    float lastLaunchedTime = 0;
    bool launched = false;

    ENGINE_RECORD(TriggerEventBase, type, action, Targets, args, coolTime, isInstance)
};

struct TriggerEventForLauncher : TriggerEventBase {
    float delay = 0;
    int32_t count = 0;

    ENGINE_RECORD(TriggerEventForLauncher, type, action, Targets, args, coolTime, isInstance, delay, count)
};

/// Keeps the object that sets the map's triggers off on the physics layer. The car makes its player the owner.
class TriggerEventActivator : public Component {
public:
    Ref<SceneObject> owner;

private:
    void OnCreate() override;
    void OnFrame() override;

    engine::Layer _layerOrigin;

    ENGINE_COMPONENT(TriggerEventActivator, Component)
};

} // namespace ZantoTriggerEvent
