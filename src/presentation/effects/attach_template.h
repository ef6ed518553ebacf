#pragma once

#include "core/prelude.h"

/// Makes sure that one copy of a template hangs under a pivot of its object, reusing a copy already there.
class AttachTemplate : public Component {
public:
    virtual void Attach();

    OptionalRef<SceneObject> template_;
    OptionalRef<SceneObject> pivot;

protected:
    void OnCreate() override { Attach(); }

    OptionalRef<SceneObject> _attachedObject;

    ENGINE_COMPONENT(AttachTemplate, Component, template_, pivot)
};

/// The same for an effect, which must end up with a copy.
class AttachEffect : public AttachTemplate {
public:
    void Attach() override;

    ENGINE_COMPONENT(AttachEffect, AttachTemplate)
};

/// One sky that a scene may wear.
struct AtmosphereSky {
    Color zenith;
    Color horizon;

    ENGINE_RECORD(AtmosphereSky, zenith, horizon)
};

/// Picks one of its skies at random when the scene starts.
class Atmosphere : public Component {
public:
    std::vector<Color> fogColor;
    std::vector<AtmosphereSky> skys;
    int32_t index = 0;

private:
    void OnCreate() override;

    ENGINE_COMPONENT(Atmosphere, Component, fogColor, skys)
};
