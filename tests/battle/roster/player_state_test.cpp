/*
 * Follows a player's state from DISABLE or WAVE into PLAY by running frames, and checks which way
 * of moving its tracker was given. A controlled player goes on PATH, the other on SQUID. Changes
 * of state are looked for after frames have run, not straight after the call that leads to them.
 */
#include "battle/ai/track/car_path_runner.h"
#include "battle/ai/track/tracker.h"
#include "battle/roster/player.h"
#include "battle/roster/player_state.h"
#include "data/battle/player_info.h"
#include "support/frames.h"

#include <gtest/gtest.h>

namespace {

using ZANTO::BATTLE_TRACK_MOVEMENT_TYPE;

struct Entering {
    bool controlled;
    BATTLE_TRACK_MOVEMENT_TYPE movement;
};

Ref<ZANTO::Player> MakePlayer(bool controlled)
{
    const Ref<SceneObject> object = SceneObject::Create("Player");
    const Ref<ZANTO::Player> player = object->AddComponent<ZANTO::Player>();
    player->playerInfo = Make<cPlayerInfo>();
    player->playerInfo->playerData = Make<cPlayerData>();
    player->playerInfo->playerData->controlledTarget = controlled;
    player->tracker = object->AddComponent<Tracker>();
    return player;
}

} // namespace

TEST(PlayerState, APlayerComesIntoPlayAFrameAfterItsSetUpOnItsWayOfMoving)
{
    for (const Entering entering :
         {Entering{true, BATTLE_TRACK_MOVEMENT_TYPE::PATH}, Entering{false, BATTLE_TRACK_MOVEMENT_TYPE::SQUID}}) {
        const Ref<ZANTO::Player> player = MakePlayer(entering.controlled);
        const Ref<PlayerState> state = PlayerState::Create(player);
        state->InitState();
        // No frame has run yet, so InitState() alone must not bring the player into play.
        EXPECT_EQ(state->GetState(), STATE_PAYER::DISABLE);
        RunFrames(2);
        EXPECT_EQ(state->GetState(), STATE_PAYER::PLAY) << entering.controlled;
        EXPECT_EQ(player->tracker->trackMoveType, entering.movement) << entering.controlled;
    }
}

TEST(PlayerState, AWavingPlayerPlaysOnlyOnceItsCarIsOnItsWay)
{
    const Ref<ZANTO::Player> player = MakePlayer(false);
    player->tracker->runner = SceneObject::Create("Runner")->AddComponent<CarPathRunner>();
    const Ref<PlayerState> state = PlayerState::Create(player);
    player->tracker->runner->SetTrackPosition(1);
    RunFrames(1);
    state->NextState(STATE_PAYER::WAVE);
    // Three frames are more than the two that are enough in the test above, so it is the car
    // standing at its position that holds the player in WAVE.
    RunFrames(3);
    EXPECT_EQ(state->GetState(), STATE_PAYER::WAVE);
    // The way of moving is already set while the player still waves.
    EXPECT_EQ(player->tracker->trackMoveType, BATTLE_TRACK_MOVEMENT_TYPE::SQUID);

    player->tracker->runner->MoveToTrackPosition(2, 3, {});
    RunFrames(2);
    EXPECT_EQ(state->GetState(), STATE_PAYER::PLAY);
}
