/*
 * Steers a battle player's tracker as the player enters play. The entry states choose a track
 * movement, wait if they must, and hand over with NextState; PLAY and DIE wait one frame and name
 * no successor, so leaving them is up to other code. Owner has to be set before a routine runs,
 * since the routines read the record and tracker through it.
 */
#include "battle/roster/player_state.h"

#include "battle/ai/track/car_path_runner.h"
#include "battle/ai/track/tracker.h"
#include "battle/roster/player.h"
#include "data/battle/player_info.h"

namespace {

using ZANTO::BATTLE_TRACK_MOVEMENT_TYPE;

// Does nothing without a player or a tracker, so the calling state still moves on.
void SetMovement(const Ref<ZANTO::Player>& owner, BATTLE_TRACK_MOVEMENT_TYPE type)
{
    if (owner && owner->tracker)
        owner->tracker->SetBehaviour(type);
}

} // namespace

ENGINE_REGISTER(PlayerState)
ENGINE_REGISTER(UserPlayerState, DISABLE_State, SPAWN_State, PLAY_State, DIE_State, WAVE_State)
ENGINE_REGISTER(MinionPlayerState, DISABLE_State, SPAWN_State, PLAY_State, DIE_State)
ENGINE_REGISTER(PlayerHolder)

Ref<PlayerState> PlayerState::Create(const Ref<ZANTO::Player>& owner)
{
    const Ref<SceneObject> object = SceneObject::Create("state", owner->GetObject());
    const Ref<PlayerState> machine = object->AddComponent<UserPlayerState>();
    machine->Owner = owner;
    return machine;
}

Routine UserPlayerState::DISABLE_State()
{
    co_await engine::NextFrame();
    // The movement is chosen before PLAY is entered, because PLAY itself sets none.
    const bool controlled = Owner->playerInfo->playerData->controlledTarget;
    SetMovement(Owner, controlled ? BATTLE_TRACK_MOVEMENT_TYPE::PATH : BATTLE_TRACK_MOVEMENT_TYPE::SQUID);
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
    // Tracker and runner are looked up again each frame; losing either ends the wait.
    SetMovement(Owner, BATTLE_TRACK_MOVEMENT_TYPE::SQUID);
    // A runner that has arrived is waiting for the move that brings the player in.
    while (Owner->tracker && Owner->tracker->runner && Owner->tracker->runner->IsArrived())
        co_await engine::NextFrame();
    NextState(STATE_PAYER::PLAY);
}

Routine MinionPlayerState::DISABLE_State()
{
    co_await engine::NextFrame();
    NextState(Owner->playerInfo->playerData->team == BATTLE_TEAM::ENEMY ? STATE_PAYER::SPAWN : STATE_PAYER::PLAY);
}

Routine MinionPlayerState::SPAWN_State()
{
    SetMovement(Owner, BATTLE_TRACK_MOVEMENT_TYPE::SQUID);
    // Holds SPAWN until the tracker itself reports SQUID; without a tracker PLAY follows at once.
    while (Owner->tracker && Owner->tracker->trackMoveType != BATTLE_TRACK_MOVEMENT_TYPE::SQUID)
        co_await engine::NextFrame();
    NextState(STATE_PAYER::PLAY);
}

Routine MinionPlayerState::PLAY_State()
{
    co_await engine::NextFrame();
}

Routine MinionPlayerState::DIE_State()
{
    co_await engine::NextFrame();
}
