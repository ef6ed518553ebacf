#include "battle/ai/track/material_surface.h"

namespace track {

void TakeGroundMaterial(const Ref<ZANTO::Player>& /*player*/, const SceneObject& /*ground*/)
{
    // TODO(unbuilt): read the ground's MaterialType into the car's ground material, once surfaces say what they are.
}

} // namespace track
