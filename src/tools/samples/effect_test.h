#pragma once

#include "core/prelude.h"

ENGINE_ENUM(EFFECT_STATE_TEST, STOP, START, NONE);

/// Starts or stops, once, every particle system beside and below `particle` (its parent's own excepted), as its
/// state asks; the state then goes back to NONE.
class EffectTEst : public Component {
public:
    Ref<SceneObject> particle;
    EFFECT_STATE_TEST state = EFFECT_STATE_TEST::NONE;

private:
    void OnFrame() override;

    ENGINE_COMPONENT(EffectTEst, Component, particle, state)
};
