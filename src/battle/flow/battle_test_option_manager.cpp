#include "battle/flow/battle_test_option_manager.h"

#include "battle/flow/battle_player_manager.h"
#include "battle/flow/player.h"

ENGINE_REGISTER(BattleTestOptionManager)

void BattleTestOptionManager::SetActivate(bool on)
{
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
    // TODO(unbuilt): every graph-track car's movement (the value while on, kCarMovementOff while off).
}

void BattleTestOptionManager::carSpeed(float value)
{
    _carSpeed = value;
    // TODO(unbuilt): every graph-track car's speed (the value while on, kCarSpeedOff while off).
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
    if (!activate || zone == TRACK_POSITION_ZONE::NONE || zone == TRACK_POSITION_ZONE::CENTER)
        return;
    // TODO(unbuilt): every other player's path runner moves to the zone within kZoneMoveSeconds.
}
