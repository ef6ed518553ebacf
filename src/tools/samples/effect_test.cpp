/*
 * Polls `state` each frame, so setting it is the whole request, and nothing is searched while it
 * rests at NONE.
 */
#include "tools/samples/effect_test.h"

#include "engine/render/particle_system.h"

ENGINE_REGISTER(EffectTEst)

void EffectTEst::OnFrame()
{
    if (state == EFFECT_STATE_TEST::NONE)
        return;
    const Ref<SceneObject> parent = particle->Parent();
    for (const Ref<engine::ParticleSystem>& system : parent->GetComponentsInChildren<engine::ParticleSystem>(true)) {
        if (&system->GetObject() == parent.Get())
            continue;
        if (state == EFFECT_STATE_TEST::START)
            system->Play();
        else
            system->Stop();
    }
    // Without this reset the request would be repeated every frame.
    state = EFFECT_STATE_TEST::NONE;
}
