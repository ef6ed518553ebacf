#pragma once

#include "battle/flow/player.h"

/// What a test that builds a battle player by hand needs of the battle: its gunner on the first seat, and the player
/// in the battle's registry and in play.
namespace BattlePlayers {

/// The component of that type on the player's child of that name becomes the gunner on the first seat.
template <class T>
Ref<T> SeatMainShooter(const Ref<ZANTO::Player>& player, std::string_view child = "Shooter")
{
    const Ref<T> shooter = player->GetObject().Find(child)->GetComponent<T>();
    player->passengers_charType[ZANTO::CharType::Shooter00].shooter = shooter;
    return shooter;
}

/// Registers the player under its record's id and puts it in play.
void Register(const Ref<ZANTO::Player>& player);

} // namespace BattlePlayers
