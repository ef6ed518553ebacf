/*
 * Reads how many samples a camera asks for; a disabled component counts the same as a missing one.
 */
#include "engine/render/antialiasing.h"

#include "engine/scene/scene_object.h"

namespace engine {

ENGINE_REGISTER(Antialiasing)

int Antialiasing::SamplesFor(const Component& camera)
{
    const Ref<Antialiasing> smoothing = camera.GetComponent<Antialiasing>();
    return smoothing && smoothing->IsEnabled() ? smoothing->samples : 0;
}

} // namespace engine
