#pragma once

#include "battle/flow/player_info.h"

class BulletBoard;
class ShooterBase;
class Unit;
class PlayerUIController;
class PlayerFocusUI;

namespace ZANTO {

/// One side of a battle: a car with its driver and shooters.
// TODO(unbuilt): seating units, the player state machine, spawning and the battle steps.
class Player : public Component {
public:
    /// The shooter in the first gunner's seat, or empty.
    Ref<ShooterBase> GetMainShooter() const { return mainShooter; }
    /// The car, or empty.
    Ref<Unit> GetCar() const { return car; }
    /// True when any of its units has died.
    bool IsDead() const;
    /// Plays the emote of that index in the player's bubble.
    void Emoji(int32_t emoji_id);

    Shared<cPlayerInfo> playerInfo;
    OptionalRef<ShooterBase> mainShooter;
    OptionalRef<Unit> car;
    OptionalRef<PlayerUIController> UIController;
    OptionalRef<PlayerFocusUI> focusUI;
    OptionalRef<BulletBoard> bulletBoard;

    ENGINE_COMPONENT(Player, Component, mainShooter, car, UIController, focusUI, bulletBoard)
};

} // namespace ZANTO
