#pragma once

#include "battle/flow/battle_state.h"

#include <cstdint>
#include <string>

class BattlePeer;
class JourneyPlayer;
class Player;
class BattleSceneManagerBase;

namespace sandbox {
class Sandbox;
}
namespace ZANTO {
class Player;
}

namespace engine {
template <class T>
class Ref;
}

/// The battle open on this client, if any.
engine::Ref<BattleSceneManagerBase> OpenBattle();
/// Its state, or None.
BattleState OpenBattleState();
/// Plays on until the open battle is in that state.
Player& WaitForBattleState(Player& player, BattleState state, float seconds);
/// The hit points that the battle server holds for the player's units in that room, summed; a unit it does not know
/// counts as none.
float HitPointsOnTheServer(sandbox::Sandbox& sandbox, const std::string& room, const ZANTO::Player& player);

/// From the lobby, by the battle button and a search that the matchmaker, finding no one, answers with the computer,
/// until the duel. With every box slot full it fights for no box.
void StartBattleAgainstTheComputer(JourneyPlayer& player);
/// The duel rig: from the lobby straight into a duel against the computer by the developer's button, with no search,
/// for a journey about the duel rather than the way there. The journey must be `AsDeveloper()`.
void EnterDuelByTheDevelopersButton(JourneyPlayer& player);
/// From the lobby into the duel of the first story step, opened as such with no story being played, on this map
/// group and its waves.
void StartStoryBattleOnMap(JourneyPlayer& player, uint32_t mapGroup);
/// The same battle opened and its match asked for, with nothing waited for.
void OpenStoryBattleOnMap(uint32_t mapGroup);
/// From the lobby, by the battle button and a search that the matchmaker pairs with the peer's, until the duel. The
/// peer is pumped on every frame of the player from then on.
void StartDuelAgainst(JourneyPlayer& player, sandbox::Sandbox& sandbox, BattlePeer& peer);
/// Gives the sandbox's player these two guns and puts them in the shooter's hands, main and second.
void EquipShootersGuns(sandbox::Sandbox& sandbox, uint32_t main, uint32_t second);
/// Ends the open battle on the server with this client's side the winner or not, and taps through the result back
/// to the lobby.
void EndBattleAndReturnToLobby(JourneyPlayer& player, sandbox::Sandbox& sandbox, bool won);
/// Once the battle has ended, from its result by the way out to the lobby.
void LeaveTheResultForTheLobby(JourneyPlayer& player);
