/*
 * Copies a particle template under a parent and gives the copy a component that destroys it when
 * its particles are dead.
 */
#include "presentation/effects/particle_creator.h"

#include "core/plugin_util.h"
#include "engine/render/particle_system.h"

ENGINE_REGISTER(ParticleAutoDestructor)
ENGINE_REGISTER(ParticleCreator)

void ParticleAutoDestructor::OnFirstFrame()
{
    if (!particle)
        particle = GetComponent<engine::ParticleSystem>();
}

void ParticleAutoDestructor::OnFrame()
{
    // An object without a particle system is removed as well, on its first check.
    if (!particle || !particle->IsAlive())
        GetObject().Destroy();
}

Ref<SceneObject> ParticleCreator::CreateParticleOnce(const Ref<SceneObject>& templateObject,
                                                     const Ref<SceneObject>& parent) const
{
    if (!templateObject)
        return {};
    const Ref<SceneObject> copy = engine::Instantiate(templateObject, parent);
    // Handing the system over here spares the destructor its own look-up.
    copy->AddComponent<ParticleAutoDestructor>()->SetParticle(copy->GetComponent<engine::ParticleSystem>());
    PluginUtil::InitLocalTransform(copy);
    return copy;
}
