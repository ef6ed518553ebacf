#pragma once

#include "battle/guns/effects/gun_effects.h"
#include "core/singleton.h"

namespace engine {
class ParticleSystem;
}

/// Removes its object once its particles have all died.
class ParticleAutoDestructor : public Component {
public:
    void SetParticle(const Ref<engine::ParticleSystem>& system) { particle = system; }

    OptionalRef<engine::ParticleSystem> particle;

private:
    void OnFirstFrame() override;
    void OnFrame() override;

    ENGINE_COMPONENT(ParticleAutoDestructor, Component)
};

/// Makes particle effects from their templates, or from those of a surface, picked at random.
class ParticleCreator : public Singleton<ParticleCreator> {
public:
    Ref<SceneObject> CreateParticle(MATERIAL_TYPE materialType, Vec3 pos, Quat rot, bool AutoDestruct,
                                    const Ref<SceneObject>& parent = {}) const;
    /// Placed in the world; under `parent`, or else under the creator.
    Ref<SceneObject> CreateParticle(const Ref<SceneObject>& templateObject, Vec3 pos, Quat rot, bool AutoDestruct,
                                    const Ref<SceneObject>& parent) const;
    /// A copy under `parent`, in its place, that removes itself when its particles have died.
    Ref<SceneObject> CreateParticleOnce(const Ref<SceneObject>& templateObject, const Ref<SceneObject>& parent) const;

    std::vector<MaterialTypeSet> enumMap;

private:
    Ref<SceneObject> _GetRandomTemplate(MATERIAL_TYPE materialType) const;

    ENGINE_COMPONENT(ParticleCreator, Component, enumMap)
};

/// Pulls every live particle towards a target; with a ratio of 1 each gets there as its life ends.
class ParticleAttractor : public Component {
public:
    float movementRatio = 1;
    OptionalRef<SceneObject> attractorTransform;

private:
    void OnFirstFrame() override;
    void OnLateFrame() override;

    OptionalRef<engine::ParticleSystem> _particleSystem;

    ENGINE_COMPONENT(ParticleAttractor, Component, movementRatio, attractorTransform)
};

/// Moves its particles on real time, so that they go on while the game is slowed or paused.
class ParticleIgnoreTimeScale : public Component {
public:
    bool includeChild = false;
    float ratio = 1;

private:
    float IgnoreTime() const { return Time::RealDelta() * ratio; }
    void OnCreate() override;
    void OnActivate() override { _Step(true); }
    void OnFrame() override { _Step(false); }
    void _Step(bool restart);

    OptionalRef<engine::ParticleSystem> _ps;
    std::vector<Ref<engine::ParticleSystem>> _pss;

    ENGINE_COMPONENT(ParticleIgnoreTimeScale, Component, includeChild, ratio)
};

/// Plays its particles from the start each time its object is shown.
class ParticleReseter : public Component {
    void OnActivate() override;

    ENGINE_COMPONENT(ParticleReseter, Component)
};

/// Plays a sprite sheet on the particles' texture, stepping through its tiles on real time.
class ParticleTextureAnimation : public Component {
public:
    int32_t xTile = 1;
    int32_t yTile = 1;
    /// Sheets a particle's lifetime.
    float cycle = 1;

private:
    void OnCreate() override;
    void OnFrame() override;

    int32_t _tileCount = 1;
    int32_t _tileIndex = 0;
    Vec2 _v{};
    Vec2 _s{1, 1};
    float _time = 0;
    float _lastTime = 0;
    OptionalRef<engine::ParticleSystem> renderer;

    ENGINE_COMPONENT(ParticleTextureAnimation, Component, xTile, yTile, cycle)
};

/// Marks a particle effect's grade; it does nothing.
class ParticleSystemGrade : public Component {
    ENGINE_COMPONENT(ParticleSystemGrade, Component)
};
