#pragma once

#include "core/state_base.h"

namespace ZANTO {
class Player;

/// Where a battle player stands: waiting in the pool, entering, playing, dead, or driving in with a wave.
ENGINE_ENUM(STATE_PAYER, DISABLE, SPAWN, PLAY, DIE, WAVE);
} // namespace ZANTO

using ZANTO::STATE_PAYER;

/// A battle player's state machine, on a child object of the player. Entering a state runs its routine.
class PlayerState : public StateBase<STATE_PAYER> {
public:
    /// Makes the machine under the player, of the kind every built player has.
    static Ref<PlayerState> Create(const Ref<ZANTO::Player>& owner);

    void InitState() override { NextState(STATE_PAYER::DISABLE); }

    Ref<ZANTO::Player> Owner;

    ENGINE_COMPONENT(PlayerState, StateBase<STATE_PAYER>)
};

/// The machine of every player the battle builds: it moves on to PLAY one frame after it is started.
class UserPlayerState : public PlayerState {
public:
    Routine DISABLE_State();
    Routine SPAWN_State();
    Routine PLAY_State();
    Routine DIE_State();
    Routine WAVE_State();

    ENGINE_COMPONENT(UserPlayerState, PlayerState)
};

/// The machine of a minion template: an enemy passes through SPAWN on its way to PLAY.
class MinionPlayerState : public PlayerState {
public:
    Routine DISABLE_State();
    Routine SPAWN_State();
    Routine PLAY_State();
    Routine DIE_State();

    ENGINE_COMPONENT(MinionPlayerState, PlayerState)
};

/// Lets an object find its player.
class PlayerHolder : public Component {
public:
    OptionalRef<ZANTO::Player> player;

    ENGINE_COMPONENT(PlayerHolder, Component, player)
};
