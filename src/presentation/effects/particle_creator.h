#pragma once

#include "core/singleton.h"

namespace engine {
class ParticleSystem;
}

/// Removes its object once its particles have all died.
class ParticleAutoDestructor : public Component {
public:
    void SetParticle(const Ref<engine::ParticleSystem>& system) { particle = system; }

    Ref<engine::ParticleSystem> particle;

private:
    void OnFirstFrame() override;
    void OnFrame() override;

    ENGINE_COMPONENT(ParticleAutoDestructor, Component)
};

/// Makes particle effects from their templates.
class ParticleCreator : public Singleton<ParticleCreator> {
public:
    /// A copy under `parent`, in its place, that removes itself when its particles have died.
    Ref<SceneObject> CreateParticleOnce(const Ref<SceneObject>& templateObject, const Ref<SceneObject>& parent) const;

    ENGINE_COMPONENT(ParticleCreator, Component)
};
