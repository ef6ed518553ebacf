/*
 * Copies the surface type of a ground object to a player's car; if player, surface or car is
 * absent, the car's last ground material stays.
 */
#include "battle/ai/track/material_surface.h"

#include "battle/ai/track/track_battle.h"
#include "battle/guns/effects/gun_effects.h"
#include "battle/roster/player.h"
#include "battle/units/cars/zanto_car.h"

namespace track {

void TakeGroundMaterial(const Ref<ZANTO::Player>& player, const SceneObject& ground)
{
    const Ref<MaterialType> surface = ground.GetComponent<MaterialType>();
    const Ref<ZantoCar> car = player && surface ? CarOf(*player) : nullptr;
    if (car)
        car->groundMaterial = surface->materialType;
}

} // namespace track
