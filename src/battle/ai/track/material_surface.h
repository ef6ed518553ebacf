#pragma once

#include "core/prelude.h"

namespace ZANTO {
class Player;
}

namespace track {

/// The player's car takes the surface of the ground object, when that object says what it is made of.
void TakeGroundMaterial(const Ref<ZANTO::Player>& player, const SceneObject& ground);

} // namespace track
