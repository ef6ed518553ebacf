/*
 * Writes hand-built players and a bare battle manager into the game's shared singletons and reads
 * the players back from there.
 */
#include "support/battle_players.h"

#include "battle/flow/game_manager.h"
#include "battle/roster/battle_player_manager.h"
#include "battle/units/unit.h"
#include "data/battle/player_info.h"

void BattlePlayers::Register(const Ref<ZANTO::Player>& player)
{
    // The id comes from the player's own record, so that must be filled in before; both maps get
    // the same key.
    const int32_t id = player->playerInfo->playerData->player_id;
    const Ref<BattlePlayerManager> registry = BattlePlayerManager::Instance();
    registry->BattlePlayers.Add(id, player);
    registry->InGamePlayers.Add(id, player);
}

Ref<BattleSceneManagerBase> BattlePlayers::OpenBattle(BattleState state)
{
    const Ref<BattleSceneManagerBase> manager =
        SceneObject::Create("BattleManager")->AddComponent<BattleSceneManagerBase>();
    manager->battleState = state;
    GameManager::Instance()->battleSceneManagerHolder->selectedBattleManager = manager;
    return manager;
}

Ref<ZANTO::Player> BattlePlayers::Me()
{
    return BattlePlayerManager::Instance()->GetUserPlayer();
}

Ref<ZANTO::Player> BattlePlayers::Rival()
{
    // Needs Me() to have a record with its team, and at least one player on another team for
    // at(0).
    return BattlePlayerManager::Instance()->GetOtherPlayers(Me()->playerInfo->playerData->teamNum, true).at(0);
}

int32_t BattlePlayers::Id(const Unit& unit)
{
    return unit.GetIDs().unit_id;
}
