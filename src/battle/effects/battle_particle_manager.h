#pragma once

#include "battle/units/hit_box.h"
#include "core/singleton.h"
#include "engine/assets/asset.h"
#include "engine/audio/sound_clip.h"

#include <map>

namespace engine {
class AudioSource;
}

using ZANTO::EFFECT_ACTION_TYPE;
using ZANTO::MATERIAL_TYPE;

/// One candidate effect of an action on a surface: a particle, a clip to start with and a clip to loop.
struct ParticleObject {
    ParticleObject() = default;
    ParticleObject(Ref<SceneObject> particleObj, engine::Asset<engine::SoundClip> loopObj,
                   engine::Asset<engine::SoundClip> startObj)
        : particle(particleObj), soundClip(std::move(loopObj)), startClip(std::move(startObj))
    {
    }

    bool IsSame(const Ref<SceneObject>& particleObj, const Shared<engine::SoundClip>& loopSoundObj,
                const Shared<engine::SoundClip>& startSoundObj) const
    {
        return particle == particleObj && soundClip.Get() == loopSoundObj && startClip.Get() == startSoundObj;
    }

    OptionalRef<SceneObject> particle;
    engine::Asset<engine::SoundClip> soundClip;
    engine::Asset<engine::SoundClip> startClip;

    ENGINE_RECORD(ParticleObject, particle, soundClip, startClip)
};

struct ParticleTemplateList {
    std::vector<Shared<ParticleObject>> objs;
};

struct ParticleMaterialSet {
    std::map<MATERIAL_TYPE, ParticleTemplateList> materialSet;
};

struct ParticleDataSet {
    std::map<EFFECT_ACTION_TYPE, ParticleMaterialSet> actionSet;
};

/// An authored row of the table.
struct ParticleObjectSetForEditor {
    EFFECT_ACTION_TYPE actionType = EFFECT_ACTION_TYPE::NONE;
    MATERIAL_TYPE materialType = MATERIAL_TYPE::NONE;
    ParticleObject obj;

    ENGINE_RECORD(ParticleObjectSetForEditor, actionType, materialType, obj)
};

struct ParticleDataSetForEditor {
    /// By action, then material, then the particle's name.
    void Sort();

    std::vector<ParticleObjectSetForEditor> dataSet;

    ENGINE_RECORD(ParticleDataSetForEditor, dataSet)
};

/// The authored table, on the asset of that name.
class BattleParticleData : public Component {
public:
    ParticleDataSetForEditor particles_Editor;

    ENGINE_COMPONENT(BattleParticleData, Component, particles_Editor)
};

/// The particles and sounds of each action on each surface, filled each time a battle starts loading.
class BattleParticleManager : public Singleton<BattleParticleManager> {
public:
    /// Adds the rows of the authored table; the table is never emptied, so each load adds them again.
    void Prepare();
    void ConvertTo(const ParticleDataSetForEditor& rows);
    void Add(EFFECT_ACTION_TYPE actionType, MATERIAL_TYPE materialType, const ParticleObject& obj);
    /// None when the action or the surface has no list.
    const ParticleTemplateList* Get(EFFECT_ACTION_TYPE actionType, MATERIAL_TYPE materialType) const;
    /// One entry of the list at random; none for a missing or empty list.
    Shared<ParticleObject> GetRandom(EFFECT_ACTION_TYPE actionType, MATERIAL_TYPE materialType) const;
    void Remove(EFFECT_ACTION_TYPE actionType, MATERIAL_TYPE materialType, const Ref<SceneObject>& particle,
                const Shared<engine::SoundClip>& sound);
    /// Plays the start clip of a random entry once, or its loop clip when it has no start clip. False for no surface
    /// or when the entry has neither.
    bool CreateSound(EFFECT_ACTION_TYPE actionType, MATERIAL_TYPE materialType, const Ref<SceneObject>& parent,
                     Vec3 pos, Vec3 forward, Quat rot, const Ref<engine::AudioSource>& audio) const;
    /// Shows a random entry's particle there for a second, without its sound.
    bool CreateEffectNSound(EFFECT_ACTION_TYPE actionType, MATERIAL_TYPE materialType, const Ref<SceneObject>& parent,
                            Vec3 pos, Vec3 forward, Quat rot, const Ref<engine::AudioSource>& audio) const;

    ParticleDataSet particles;
    bool awake = true;

private:
    ParticleObjectSetForEditor addParticles;
    std::string battleParticleDataName = "BattleParticleData";

    ENGINE_COMPONENT(BattleParticleManager, Component)
};

/// The small pooled sound that a gun leaves at a hit point.
class SoundEffectSet : public Component {
public:
    /// The built-in template, or none.
    static Ref<SoundEffectSet> PrepareTemplate();
    bool PlayEffect(EFFECT_ACTION_TYPE actionType, MATERIAL_TYPE matType);

    OptionalRef<engine::AudioSource> audio;

private:
    void OnCreate() override;

    ENGINE_COMPONENT(SoundEffectSet, Component)
};
