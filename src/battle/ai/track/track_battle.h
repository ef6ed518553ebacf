#pragma once

#include "core/prelude.h"

class CarPathManager;
class Tracker;
class ZantoCar;
namespace ZANTO {
class Player;
}

// What the track asks of the battle's players, in one place.
namespace track {

/// The battle's one track manager, while one is open.
Ref<CarPathManager> OpenManager();
void SetOpenManager(const Ref<CarPathManager>& manager);

/// The tuning panel's factor on the track clock: 1 unless it changed it.
float TrackSpeed();

/// The server's id of the player, 0 before it has its record.
int32_t PlayerId(const ZANTO::Player& player);
/// This client steers the player.
bool IsControlled(const ZANTO::Player& player);
bool IsLocalUser(const ZANTO::Player& player);
/// The team number as the server counts teams, or none before the player has its record.
std::optional<int32_t> TeamNum(const ZANTO::Player& player);
/// The player drives behind the centre of the field.
bool IsBackPos(const ZANTO::Player& player);
/// Tells the player that it drives behind the centre, or not.
void SetBackRunner(ZANTO::Player& player, bool back);
/// The local user's player, or empty.
Ref<ZANTO::Player> MyPlayer();
/// The first player of another team than this one's, or empty.
Ref<ZANTO::Player> FirstOtherTeamPlayer(const ZANTO::Player& player);
/// The player is driving in as a wave.
bool IsWaving(const ZANTO::Player& player);

/// The tracker on the player's object, or empty.
Ref<Tracker> TrackerOf(const ZANTO::Player& player);
/// The player's battle car, or empty.
Ref<ZantoCar> CarOf(const ZANTO::Player& player);

} // namespace track
