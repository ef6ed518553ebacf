/*
 * Applies the battle tuning values that act on live objects: the movement and speed of cars on
 * graph tracks, the enemy units' AI, and the track zone of the other players' cars. Each setter
 * stores its value first, then uses the `activate` flag to decide what is in force and pushes that
 * to the objects found at that moment. Switching on replays the stored car factors and AI switch
 * through the same setters.
 */
#include "battle/developer/battle_test_option_manager.h"

#include "battle/ai/track/car_path_manager.h"
#include "battle/ai/track/car_path_runner.h"
#include "battle/ai/track/graph_position_maker.h"
#include "battle/ai/track/track_graph_path_behaviour.h"
#include "battle/ai/track/tracker.h"
#include "battle/flow/game_manager.h"
#include "battle/roster/battle_player_manager.h"
#include "battle/roster/player.h"

namespace {

/// Every car that weaves along a graph figure, by the maker of its figure.
template <class Apply>
void ForEachGraphCar(Apply apply)
{
    for (const auto& [id, player] : BattlePlayerManager::Instance()->GetPlayerAll()) {
        if (!player || !player->tracker)
            continue;
        const auto* graph = dynamic_cast<const TrackGraphPathBehaviour*>(player->tracker->trackBehaviour.get());
        if (graph && graph->GetGraphPositionMaker())
            apply(*graph->GetGraphPositionMaker());
    }
}

} // namespace

ENGINE_REGISTER(BattleTestOptionManager)

void BattleTestOptionManager::SetActivate(bool on)
{
    // The flag has to change before the setters run, as they read it to choose between the stored
    // and the fixed value.
    activate = on;
    if (!on || !testDebug)
        return;
    carMovement(_carMovement);
    carSpeed(_carSpeed);
    shooterAI(_shooterAI);
}

void BattleTestOptionManager::carMovement(float value)
{
    _carMovement = value;
    // With 1.5 stored, the cars get 1.5 while on and 2 while off; the stored 1.5 stays for the
    // next switching on.
    const float movement = activate ? _carMovement : kCarMovementOff;
    ForEachGraphCar([movement](GraphPositionMaker& maker) { maker.movement = movement; });
}

void BattleTestOptionManager::carSpeed(float value)
{
    _carSpeed = value;
    const float speed = activate ? _carSpeed : kCarSpeedOff;
    ForEachGraphCar([speed](GraphPositionMaker& maker) { maker.speed = speed; });
}

void BattleTestOptionManager::shooterAI(bool value)
{
    _shooterAI = value;
    const bool enable = activate ? _shooterAI : true;
    for (const auto& player : BattlePlayerManager::Instance()->GetPlayers(BATTLE_TEAM::ENEMY, false))
        player->EnableAllAI(enable);
}

void BattleTestOptionManager::dist(TRACK_POSITION_ZONE zone)
{
    _dist = zone;
    const Ref<CarPathManager> paths = GameManager::Instance()->carPathManager();
    // `NONE` and `CENTER` are stored but start no move.
    if (!activate || zone == TRACK_POSITION_ZONE::NONE || zone == TRACK_POSITION_ZONE::CENTER || !paths)
        return;
    for (const auto& [id, runner] : paths->pathRunners)
        if (runner && !runner->isLocalPlayer)
            runner->MoveToTrackPosition(static_cast<TrackPositionZone::Zone>(zone), kZoneMoveSeconds, {});
}
