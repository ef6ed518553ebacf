#pragma once

#include "battle/flow/battle_state.h"
#include "battle/roster/player.h"

class BattleSceneManagerBase;
class Unit;

/// What a test that builds a battle player by hand needs of the battle: its gunner on the first seat, and the player
/// in the battle's registry and in play.
namespace BattlePlayers {

/// The component of that type on the player's child of that name becomes the gunner on the first seat, and one of the
/// player's units.
template <class T>
Ref<T> SeatMainShooter(const Ref<ZANTO::Player>& player, std::string_view child = "Shooter")
{
    const Ref<T> shooter = player->GetObject().Find(child)->GetComponent<T>();
    player->passengers_charType[ZANTO::CharType::Shooter00].shooter = shooter;
    player->AddUnit(shooter);
    return shooter;
}

/// This client's own player in the open battle.
Ref<ZANTO::Player> Me();

/// The first player of the other side in the open battle.
Ref<ZANTO::Player> Rival();

/// A bare battle manager in that state, open in the battle holder.
Ref<BattleSceneManagerBase> OpenBattle(BattleState state);

/// Registers the player under its record's id and puts it in play.
void Register(const Ref<ZANTO::Player>& player);

/// The id by which the battle and its servers name the unit.
int32_t Id(const Unit& unit);

} // namespace BattlePlayers
