/*
 * Ends objects after a delay counted from activation or from the first frame. Objects with a
 * zqObjectPoolElement are despawned where the component supports pooling; the other components
 * destroy theirs.
 */
#include "ui/behaviours/lifetimes.h"

#include "core/object_pool.h"
#include "engine/render/particle_system.h"

ENGINE_REGISTER(AutoDeactivate);
ENGINE_REGISTER(AutoDestroy);
ENGINE_REGISTER(AutoDestroyParticle);
ENGINE_REGISTER(AutoDestroyUI, SelfDestroy);
ENGINE_REGISTER(DespawnOnTime);
ENGINE_REGISTER(DestroyOnTime);

void AutoDeactivate::_Deactivate()
{
    // A pooled object has to go back through its element; merely deactivating it would not tell
    // the pool.
    if (const Ref<zqObjectPoolElement> pooled = GetComponent<zqObjectPoolElement>())
        pooled->Despawn();
    else
        SetActive(false);
}

void AutoDestroyParticle::OnFirstFrame()
{
    // Systems of 1 and 3 seconds give 3; with no system the delay stays 0.
    float longest = 0;
    for (const auto& system : GetObject().GetComponentsInChildren<engine::ParticleSystem>())
        longest = std::max(longest, system->duration);
    GetObject().Destroy(longest);
}

void DespawnOnTime::OnActivate()
{
    if (const Ref<zqObjectPoolElement> pooled = GetComponent<zqObjectPoolElement>())
        pooled->Despawn(lifeTime);
}
