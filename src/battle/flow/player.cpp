#include "battle/flow/player.h"

#include "battle/flow/battle_player_manager.h"
#include "battle/guns/gun_base.h"
#include "battle/hud/gauges/player_ui_controller.h"
#include "battle/hud/markers/player_focus_ui.h"
#include "battle/units/health_system.h"
#include "battle/units/shooters/shooter.h"
#include "battle/units/shooters/shooter_state_commander.h"
#include "battle/units/unit.h"

namespace ZANTO {

ENGINE_REGISTER(Player)

bool Player::IsDead() const
{
    // TODO(unbuilt): every unit of the player, once units are seated.
    return mainShooter && mainShooter->health && mainShooter->health->dead;
}

void Player::Emoji(int32_t emoji_id)
{
    if (UIController)
        UIController->ShowEmoji(emoji_id);
}

} // namespace ZANTO

Ref<ZANTO::Player> BattlePlayerManager::GetUserPlayer()
{
    for (const auto& player : *_players)
        if (player && player->playerInfo && player->playerInfo->playerData && player->playerInfo->playerData->localUser)
            return player;
    return nullptr;
}

Ref<ZANTO::Player> BattlePlayerManager::GetFirstEnemyPlayer()
{
    const auto me = GetUserPlayer();
    for (const auto& player : *_players)
        if (player && player != me && player->playerInfo && player->playerInfo->playerData &&
            (!me || player->playerInfo->playerData->team != me->playerInfo->playerData->team))
            return player;
    return nullptr;
}

std::vector<Ref<ZANTO::Player>> BattlePlayerManager::Players()
{
    return *_players;
}

void BattlePlayerManager::AddPlayer(const Ref<ZANTO::Player>& player)
{
    _players->push_back(player);
}

void BattlePlayerManager::Clear()
{
    _players->clear();
}
