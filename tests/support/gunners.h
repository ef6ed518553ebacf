#pragma once

#include "core/prelude.h"

#include <vector>

class Shooter;
class Unit;

/// Gunners with real guns from the sample content (their graphs, models and fire actions) on players of their own,
/// outside a battle. Loads the sample tables and the packed bundles on first use.
namespace gunners {

/// A gunner of a player that this client drives, with the guns in slot order, started and in cover, aiming at a new
/// target of another player `targetDistance` ahead. `playerId` must differ between gunners.
Ref<Shooter> MakeGunner(const std::vector<uint32_t>& guns, int32_t playerId = 1, float targetDistance = 20);
/// A gunner of another player at that place, with full health out of 100.
Ref<Unit> MakeTarget(int32_t playerId, Vec3 position);

} // namespace gunners
