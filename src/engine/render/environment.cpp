/*
 * Keeps lists of the active lights and environments, from which cameras take their light, sky and
 * fog; components join on activation and leave on deactivation.
 */
#include "engine/render/environment.h"

#include "engine/render/camera.h"
#include "engine/scene/active_list.h"

namespace engine {
namespace {

Global<Ambience> defaultAmbience;

} // namespace

ENGINE_REGISTER(Environment)
ENGINE_REGISTER(Light)

Ambience& Environment::OfScene()
{
    const std::vector<Environment*>& environments = ActiveList<Environment>::All();
    return environments.empty() ? *defaultAmbience : *environments.back();
}

void Environment::OnActivate()
{
    // An environment beside a camera stays out of the list, so OfScene never returns it.
    if (!GetComponent<Camera>())
        ActiveList<Environment>::Add(this);
}

void Environment::OnDeactivate()
{
    ActiveList<Environment>::Remove(this);
}

const std::vector<Light*>& Light::All()
{
    return ActiveList<Light>::All();
}

void Light::OnActivate()
{
    ActiveList<Light>::Add(this);
}

void Light::OnDeactivate()
{
    ActiveList<Light>::Remove(this);
}

} // namespace engine
