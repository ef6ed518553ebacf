#pragma once

#include "core/prelude.h"

#include <functional>

class SHOOTER_STATE;
class ShooterBase;
class Unit;
class zqSkillManager;
namespace ZANTO {
class Player;
}

// What the AI asks of the units it knows, in one place.
namespace AIUnits {

/// The team number of the unit's player, or none when it has no player yet.
std::optional<int32_t> TeamOf(const Unit& unit);
/// The state of the shooter's main graph, or null.
const SHOOTER_STATE* StateOf(const ShooterBase& shooter);
/// The state of its sub graph (idle or a skill), or null.
const SHOOTER_STATE* SubStateOf(const ShooterBase& shooter);
bool IsIn(const ShooterBase& shooter, const SHOOTER_STATE& state);
/// A gunner standing in the open.
bool IsStandingShooter(const Unit& unit);
bool IsShooter(const Unit& unit);

// The battle's players, as the AI sees them.

/// The players of other team numbers than this, in play.
std::vector<Ref<ZANTO::Player>> OtherPlayersInPlay(int32_t teamNum);
/// Whether a player in play answers the test.
bool AnyPlayerInPlay(const std::function<bool(const ZANTO::Player&)>& test);
/// Every unit of the player: its seats, then its car.
std::vector<Ref<Unit>> UnitsOf(const ZANTO::Player& player);
Ref<Unit> MainDriverOf(const ZANTO::Player& player);
Ref<zqSkillManager> SkillManagerOf(const ZANTO::Player& player);

} // namespace AIUnits
