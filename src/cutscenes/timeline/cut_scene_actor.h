#pragma once

#include "core/prelude.h"

/// Something that a screen's timeline plays on a target: shows an object, moves a node, plays a sound.
class CutSceneActor : public Component {
public:
    /// Once, before the first run; a template actor is prepared as its copy is made.
    virtual void Prepare() {}
    /// The target may be empty.
    virtual void Play(const OptionalRef<SceneObject>& target) = 0;
    virtual void Stop() {}

    ENGINE_COMPONENT(CutSceneActor, Component)
};

/// Picks, by its key, which actor of a condition checker plays on this object.
class CutSceneActorConditionData : public Component {
public:
    std::string conditionKey;

    ENGINE_COMPONENT(CutSceneActorConditionData, Component, conditionKey)
};
