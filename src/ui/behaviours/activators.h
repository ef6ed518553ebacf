// Components that show and hide objects.
#pragma once

#include "core/prelude.h"

/// The target is active exactly while this is, or with `invert` while this is not.
class ActivateOtherObject : public Component {
    void OnCreate() override { _Mirror(true); }
    void OnActivate() override { _Mirror(true); }
    void OnDeactivate() override { _Mirror(false); }
    void _Mirror(bool active);

    Ref<SceneObject> objectTarget;
    bool invert = false;

    ENGINE_COMPONENT(ActivateOtherObject, Component, objectTarget, invert)
};

/// Shows or hides the target a while after its own activation.
class ZantoObjectActivator : public Component {
public:
    void Activate() { activeTarget->SetActive(activeState); }

private:
    void OnActivate() override { CallAfter(activeTime, &ZantoObjectActivator::Activate); }
    void OnDeactivate() override { CancelAllCalls(); }

    Ref<SceneObject> activeTarget;
    bool activeState = false;
    float activeTime = 1;

    ENGINE_COMPONENT(ZantoObjectActivator, Component, activeTarget, activeState, activeTime)
};

/// Shows and hides its own object, now or in a moment. The last request wins.
class Closer : public Component {
public:
    void Open() { _Show(true); }
    void Close() { _Show(false); }
    void Toggle() { _Show(!IsActiveSelf()); }
    void DelayOpen() { _Reserve(true); }
    void DelayClose() { _Reserve(false); }

private:
    void Delay() { _Show(reservedShow); }
    void _Show(bool show);
    void _Reserve(bool show);

    bool reservedShow = true;

    ENGINE_COMPONENT(Closer, Component)
};

/// Of all objects with one, only the first activation in a run of the program stays active.
class RunOnlyOnce : public Component {
    void OnActivate() override;

    static inline Global<bool> run;

    ENGINE_COMPONENT(RunOnlyOnce, Component)
};

/// Gives the target, with all in it, another layer a while after its own activation.
class ChangeLayer : public Component {
public:
    void SetLayer() { target->SetLayerOfAll(layerName); }

private:
    void OnActivate() override;
    void OnDeactivate() override;

    Ref<SceneObject> target;
    engine::Layer layerName;
    float time = 0;
    bool rollbackWhenDisable = true;
    engine::Layer lastLayer;

    ENGINE_COMPONENT(ChangeLayer, Component, target, layerName, time, rollbackWhenDisable)
};

/// Plays an effect from its start, by switching its object off and on again; or stops it. A missing effect is passed
/// over.
void RestartEffect(const OptionalRef<SceneObject>& effect, bool enable);
