/*
 * Creates a player's state machine and defines what each state does on the way to PLAY. For a
 * user, DISABLE, SPAWN and WAVE each wait a frame and then ask for PLAY, while PLAY and DIE
 * request no further state. A minion's first step depends on its team.
 */
#include "battle/flow/player_state.h"

#include "battle/flow/player.h"

ENGINE_REGISTER(PlayerState)
ENGINE_REGISTER(UserPlayerState, DISABLE_State, SPAWN_State, PLAY_State, DIE_State, WAVE_State)
ENGINE_REGISTER(MinionPlayerState, DISABLE_State, SPAWN_State, PLAY_State, DIE_State)
ENGINE_REGISTER(PlayerHolder)

Ref<PlayerState> PlayerState::Create(const Ref<ZANTO::Player>& owner)
{
    const Ref<SceneObject> object = SceneObject::Create("state", owner->GetObject());
    const Ref<PlayerState> machine = object->AddComponent<UserPlayerState>();
    // Set before the machine is returned, as Player::Setup calls InitState right after and a state
    // may read Owner.
    machine->Owner = owner;
    return machine;
}

Routine UserPlayerState::DISABLE_State()
{
    co_await engine::NextFrame();
    // TODO(unbuilt): the owner's track movement: PATH for the controlled player, else SQUID.
    NextState(STATE_PAYER::PLAY);
}

Routine UserPlayerState::SPAWN_State()
{
    co_await engine::NextFrame();
    NextState(STATE_PAYER::PLAY);
}

Routine UserPlayerState::PLAY_State()
{
    co_await engine::NextFrame();
}

Routine UserPlayerState::DIE_State()
{
    co_await engine::NextFrame();
}

Routine UserPlayerState::WAVE_State()
{
    // TODO(unbuilt): SQUID movement, then PLAY once the runner's zone move is under way.
    co_await engine::NextFrame();
    NextState(STATE_PAYER::PLAY);
}

Routine MinionPlayerState::DISABLE_State()
{
    co_await engine::NextFrame();
    // An ENEMY minion goes DISABLE, SPAWN, PLAY; one of another team goes straight from DISABLE to
    // PLAY.
    NextState(Owner->playerInfo->playerData->team == BATTLE_TEAM::ENEMY ? STATE_PAYER::SPAWN : STATE_PAYER::PLAY);
}

Routine MinionPlayerState::SPAWN_State()
{
    // TODO(unbuilt): SQUID movement first.
    NextState(STATE_PAYER::PLAY);
    // With no co_await in the body, this is what makes the function a coroutine.
    co_return;
}

Routine MinionPlayerState::PLAY_State()
{
    co_await engine::NextFrame();
}

Routine MinionPlayerState::DIE_State()
{
    co_await engine::NextFrame();
}
