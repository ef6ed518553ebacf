// The actors that a screen's timeline plays. Each acts on the target of its entry, or on its own parent, the pivot.
#pragma once

#include "core/plugin_util.h"
#include "cutscenes/timeline/cut_scene_actor.h"
#include "engine/assets/asset.h"

namespace engine {
class ParticleSystem;
class SoundClip;
} // namespace engine

class CutSceneActorObjectEnabler : public CutSceneActor {
public:
    void Play(const OptionalRef<SceneObject>& target) override;

    bool onOff = false;

    ENGINE_COMPONENT(CutSceneActorObjectEnabler, CutSceneActor, onOff)
};

/// Enables or disables the target's button.
class CutSceneActorButtonEnabler : public CutSceneActor {
public:
    void Play(const OptionalRef<SceneObject>& target) override;

    bool onOff = false;

    ENGINE_COMPONENT(CutSceneActorButtonEnabler, CutSceneActor, onOff)
};

/// Carries the pivot to where the target is, in a straight line.
class CutSceneActorObjectMove : public CutSceneActor {
public:
    void Play(const OptionalRef<SceneObject>& target) override;

    float timeDuration = 0;

private:
    Routine _Move(Vec3 to);

    ENGINE_COMPONENT(CutSceneActorObjectMove, CutSceneActor, timeDuration)
};

/// Puts the pivot back where it stood when the timeline was prepared.
class CutSceneActorObjectPositionInit : public CutSceneActor {
public:
    void Prepare() override;
    void Play(const OptionalRef<SceneObject>& target) override;

    Vec3 originPosition{};

    ENGINE_COMPONENT(CutSceneActorObjectPositionInit, CutSceneActor, originPosition)
};

/// Plays a copy of its particles, for `duration` seconds or, when that is not positive, until stopped.
class CutSceneActorParticle : public CutSceneActor {
public:
    void Prepare() override;
    void Play(const OptionalRef<SceneObject>& target) override;
    void Stop() override;

    OptionalRef<engine::ParticleSystem> particle;
    float duration = -1;

private:
    OptionalRef<engine::ParticleSystem> loadedParticle;

    ENGINE_COMPONENT(CutSceneActorParticle, CutSceneActor, particle, duration)
};

/// Swells the pivot towards `scale` and back, `countCycle` times over `timeDuration`, or grows it there again and
/// again; it ends at its own scale.
class CutSceneActorScaleAnimation : public CutSceneActor {
public:
    void Prepare() override;
    void Play(const OptionalRef<SceneObject>& target) override;

    Vec3 scale{1, 1, 1};
    float timeDuration = 0;
    int countCycle = 1;
    PluginUtil::RepeatType animType = PluginUtil::RepeatType::Pingpong;
    Vec3 originScale{1, 1, 1};

private:
    Routine _Animate();

    ENGINE_COMPONENT(CutSceneActorScaleAnimation, CutSceneActor, scale, timeDuration, countCycle, animType, originScale)
};

/// Calls a method by name on the target's components; none need have it.
class CutSceneActorSendMessage : public CutSceneActor {
public:
    void Play(const OptionalRef<SceneObject>& target) override;

    std::string nameMethod;

    ENGINE_COMPONENT(CutSceneActorSendMessage, CutSceneActor, nameMethod)
};

class CutScenePlaySoundClip : public CutSceneActor {
public:
    void Play(const OptionalRef<SceneObject>& target) override;

    engine::Asset<engine::SoundClip> audioClip;

    ENGINE_COMPONENT(CutScenePlaySoundClip, CutSceneActor, audioClip)
};

/// An actor for the targets that carry a condition key.
struct ActorCondition {
    std::string key;
    OptionalRef<CutSceneActor> actor;

    ENGINE_RECORD(ActorCondition, key, actor)
};

/// Plays, of its actors, the one whose key the target carries.
class CutSceneActorConditionChecker : public CutSceneActor {
public:
    void Prepare() override;
    void Play(const OptionalRef<SceneObject>& target) override;
    void Stop() override;

    std::vector<ActorCondition> conditionList;

private:
    OrderedMap<std::string, Ref<CutSceneActor>> loadedActorList;

    ENGINE_COMPONENT(CutSceneActorConditionChecker, CutSceneActor, conditionList)
};
