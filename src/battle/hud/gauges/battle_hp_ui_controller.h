#pragma once

#include "core/prelude.h"

namespace engine {
class Label;
}
namespace ZANTO {
class Player;
}
class ZantoHPGauge;
class StatusEffectIconManager;

/// One side of the player-against-player HP panel: the player's car and shooter gauges and name.
class BattlePlayerHPUI : public Component {
public:
    /// Unlinks the previous player's units and links this player's car and main shooter.
    void SetPlayer(const Ref<ZANTO::Player>& hpTargetPlayer);

    Ref<ZantoHPGauge> shooterHPGauge;
    Ref<ZantoHPGauge> carHPGauge;
    OptionalRef<engine::Label> Name;

private:
    OptionalRef<ZANTO::Player> hpPlayer;

    ENGINE_COMPONENT(BattlePlayerHPUI, Component, shooterHPGauge, carHPGauge, Name)
};

/// Both sides' HP in a player-against-player battle.
class BattlePvpHPManager : public Component {
public:
    void OnLoaded_Battle();
    void SetEnemyPlayer(const Ref<ZANTO::Player>& enemy);

    Ref<BattlePlayerHPUI> userHP;
    Ref<BattlePlayerHPUI> enemyHP;
    OptionalRef<StatusEffectIconManager> userStatusEffectUI;
    OptionalRef<StatusEffectIconManager> enemyStatusEffectUI;

private:
    void SetControlledPlayer(const Ref<ZANTO::Player>& player);

    ENGINE_COMPONENT(BattlePvpHPManager, Component, userHP, enemyHP, userStatusEffectUI, enemyStatusEffectUI)
};

/// The HUD's fixed HP panels.
class BattleHpUIController : public Component {
public:
    void OnLoaded_Battle();
    void OnLoadEnd_Battle() {}
    void ShowUI(bool show);
    void ChangeEnemyHpTarget(const Ref<ZANTO::Player>& target);

    OptionalRef<ZantoHPGauge> carHPGauge;
    OptionalRef<ZantoHPGauge> shooterHPGauge;
    OptionalRef<BattlePvpHPManager> pvpHP;

    ENGINE_COMPONENT(BattleHpUIController, Component, carHPGauge, shooterHPGauge, pvpHP)
};
