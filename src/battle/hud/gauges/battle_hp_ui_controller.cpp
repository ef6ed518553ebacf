/*
 * Connects the HUD's HP gauges to the units of the players they show. Once the battle has loaded,
 * the controller passes the call to the PvP panel, which binds the local player and, in PvP, the
 * first enemy. Each side hands its gauges to the player's car and main shooter.
 * ChangeEnemyHpTarget later moves the enemy side to another player by the same path.
 */
#include "battle/hud/gauges/battle_hp_ui_controller.h"

#include "battle/flow/game_manager.h"
#include "battle/hud/gauges/hp_gauge.h"
#include "battle/hud/status_effects/status_effect_icon_manager.h"
#include "battle/roster/battle_player_manager.h"
#include "battle/roster/player.h"
#include "battle/units/cars/zanto_car.h"
#include "battle/units/health_system.h"
#include "battle/units/shooters/shooter.h"
#include "battle/units/shooters/shooter_state_commander.h"
#include "engine/ui/label.h"

ENGINE_REGISTER(BattlePlayerHPUI)
ENGINE_REGISTER(BattlePvpHPManager)
ENGINE_REGISTER(BattleHpUIController)

namespace {

// Clears the unit's link to its gauge; a missing unit or one without health is passed over.
void Unlink(const Ref<Unit>& unit)
{
    if (unit && unit->health)
        unit->health->hpGauge = nullptr;
}

} // namespace

void BattlePlayerHPUI::SetPlayer(const Ref<ZANTO::Player>& hpTargetPlayer)
{
    // The old units must let go before new ones are linked, or two units would hold the same
    // gauge. This also makes it harmless to set the same player again.
    if (hpPlayer) {
        Unlink(hpPlayer->GetCar());
        Unlink(hpPlayer->GetMainShooter());
    }
    // Remembered even when nothing gets linked below, so the next call knows whose units to
    // unlink.
    hpPlayer = hpTargetPlayer;
    // Null just clears the side's links. A player without a main shooter gets no gauges either,
    // not even for the car.
    if (!hpTargetPlayer || !hpTargetPlayer->GetMainShooter())
        return;
    const bool local = ZANTO::IsLocalUser(hpTargetPlayer);
    if (const auto car = hpTargetPlayer->GetCar())
        car->SetHPGauge(carHPGauge, local);
    hpTargetPlayer->GetMainShooter()->SetHPGauge(shooterHPGauge, local);
    if (Name && hpTargetPlayer->playerInfo && hpTargetPlayer->playerInfo->playerData)
        Name->SetText(hpTargetPlayer->playerInfo->playerData->playerName);
}

void BattlePvpHPManager::OnLoaded_Battle()
{
    // The icon managers finish their own loading step before SetControlledPlayer and
    // SetEnemyPlayer give them a player.
    if (userStatusEffectUI)
        userStatusEffectUI->OnLoadEnd_Battle();
    if (enemyStatusEffectUI)
        enemyStatusEffectUI->OnLoadEnd_Battle();
    SetControlledPlayer(BattlePlayerManager::Instance()->GetUserPlayer());
    if (GameManager::Instance()->battleSceneManagerHolder->IsPvpBattle())
        SetEnemyPlayer(BattlePlayerManager::Instance()->GetFirstEnemyPlayer());
}

void BattlePvpHPManager::SetControlledPlayer(const Ref<ZANTO::Player>& player)
{
    userHP->SetPlayer(player);
    if (userStatusEffectUI)
        userStatusEffectUI->SetPlayer(player);
}

// Gauges and status icons switch together, so both describe the same enemy.
void BattlePvpHPManager::SetEnemyPlayer(const Ref<ZANTO::Player>& enemy)
{
    enemyHP->SetPlayer(enemy);
    if (enemyStatusEffectUI)
        enemyStatusEffectUI->SetPlayer(enemy);
}

void BattleHpUIController::OnLoaded_Battle()
{
    if (pvpHP)
        pvpHP->OnLoaded_Battle();
}

void BattleHpUIController::ShowUI(bool show)
{
    // Each panel is optional, and a missing one does not keep the others from switching.
    if (carHPGauge)
        carHPGauge->SetActive(show);
    if (shooterHPGauge)
        shooterHPGauge->SetActive(show);
    if (pvpHP)
        pvpHP->SetActive(show);
}

void BattleHpUIController::ChangeEnemyHpTarget(const Ref<ZANTO::Player>& target)
{
    if (pvpHP)
        pvpHP->SetEnemyPlayer(target);
}
