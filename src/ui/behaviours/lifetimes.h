// Components that end their object, or hand it back to its pool, after a while.
#pragma once

#include "core/prelude.h"

/// Counts down from each activation; then the object returns to its pool, or without one is deactivated.
class AutoDeactivate : public Component {
public:
    float activeTime = 1;

private:
    void OnActivate() override { CallAfter(activeTime, &AutoDeactivate::_Deactivate); }
    void OnDeactivate() override { CancelAllCalls(); }
    void _Deactivate();

    ENGINE_COMPONENT(AutoDeactivate, Component, activeTime)
};

/// Counts from its activation. Code that adds one to a live object sets `activeTime` before the next frame.
class AutoDestroy : public Component {
public:
    float activeTime = 1;

private:
    void OnActivate() override { CallAfter(0, &AutoDestroy::_Doom); }
    void _Doom() { GetObject().Destroy(activeTime - engine::Time::Delta()); }

    ENGINE_COMPONENT(AutoDestroy, Component, activeTime)
};

/// Lasts as long as the longest particle system in it.
class AutoDestroyParticle : public Component {
    void OnFirstFrame() override;

    ENGINE_COMPONENT(AutoDestroyParticle, Component)
};

class AutoDestroyUI : public Component {
public:
    void SelfDestroy() { GetObject().Destroy(); }

    float duration = 2;

private:
    void OnFirstFrame() override { CallAfter(duration, &AutoDestroyUI::SelfDestroy); }

    ENGINE_COMPONENT(AutoDestroyUI, Component, duration)
};

/// Does nothing to an object that is not from a pool.
class DespawnOnTime : public Component {
public:
    float lifeTime = 1;

private:
    void OnActivate() override;

    ENGINE_COMPONENT(DespawnOnTime, Component, lifeTime)
};

class DestroyOnTime : public Component {
public:
    float lifeTime = 2;

private:
    void OnFirstFrame() override { GetObject().Destroy(lifeTime); }

    ENGINE_COMPONENT(DestroyOnTime, Component, lifeTime)
};
