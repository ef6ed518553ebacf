#pragma once

#include "core/singleton.h"
#include "engine/base/geometry.h"

/// Where an effect is shown on a battle object.
ENGINE_ENUM(BATTLE_EFFECT_POSITION_TYPE, NONE, ROOT, HEAD, BODY, MUZZLE, MAX_COUNT);

/// The effect anchors of one battle object, over the effect managers of its models.
// TODO(unbuilt): the effect managers and their anchors.
class BattleObjectEffectManagerSet : public Component {
public:
    void AddManager(const Ref<Component>& manager)
    {
        if (manager && std::ranges::find(managers, manager) == managers.end())
            managers.push_back(manager);
    }
    /// The copies made at the anchors of that kind; none while no manager has anchors.
    std::vector<Ref<SceneObject>> CreateEffect(BATTLE_EFFECT_POSITION_TYPE position, const Ref<SceneObject>& effect)
    {
        return {};
    }

    /// The anchors of that kind over every manager.
    // TODO(unbuilt): the managers' anchors.
    std::vector<Ref<SceneObject>> GetPos(BATTLE_EFFECT_POSITION_TYPE /*position*/) const { return {}; }

    std::vector<Ref<Component>> managers;

    ENGINE_COMPONENT(BattleObjectEffectManagerSet, Component)
};

/// The hit sounds of an action on a material.
// TODO(unbuilt): the sound sets and their template.
class SoundEffectSet : public Component {
public:
    /// None while there is no template.
    static Ref<SoundEffectSet> PrepareTemplate() { return {}; }
    bool PlayEffect(int32_t actionType, int32_t materialType) { return false; }

    ENGINE_COMPONENT(SoundEffectSet, Component)
};

/// Plays the fly-by of a shot that passes the listener.
// TODO(unbuilt): the pooled sources and the catch radius.
class BattleEarSoundController : public Singleton<BattleEarSoundController> {
public:
    void PlayEarSound(const engine::Ray& /*ray*/) {}

    ENGINE_COMPONENT(BattleEarSoundController, Component)
};
