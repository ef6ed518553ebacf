#pragma once

#include "sandbox/world.h"

namespace sandbox {

/// The stat blocks of what a player owns, under their reply keys: the base values from the tables, and what
/// friendship, add-ons, talents, collections and the family add to them.
JsonObject GunStats(World& world, const Account& account, const Gun& gun);
JsonObject CharacterStats(World& world, const Account& account, const Character& character);
JsonObject CarStats(World& world, const Account& account, const Car& car);

/// The sum of one stat over every block of such stats: the base and each kind of bonus.
float StatTotal(const JsonObject& stats, std::string_view key);

} // namespace sandbox
