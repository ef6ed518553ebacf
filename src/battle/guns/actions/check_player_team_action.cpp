/*
 * Compares a player's team number with the lowest or highest in the battle and sends the matching
 * graph event on entry.
 */
#include "battle/guns/actions/check_player_team_action.h"

#include "battle/roster/battle_player_manager.h"
#include "battle/roster/player.h"
#include "data/battle/player_info.h"

ENGINE_REGISTER(CheckPlayerTeamAction)

bool CheckPlayerTeamAction::CheckTeam(const ZANTO::Player& player, CheckType checkTeamType)
{
    std::vector<int32_t>& teams = BattlePlayerManager::Instance()->teamNum;
    if (teams.empty() || !player.playerInfo || !player.playerInfo->playerData)
        return false;
    // Sorting through the reference reorders the manager's own list: 3, 1, 2 becomes 1, 2, 3, so
    // lowest is 1 and highest 3.
    std::ranges::sort(teams);
    int32_t team = 0;
    if (checkTeamType == CheckType::Lowest_teamNum)
        team = teams.front();
    else if (checkTeamType == CheckType::Highest_teamNum)
        team = teams.back();
    else
        return false;
    return team == player.playerInfo->playerData->teamNum;
}

void CheckPlayerTeamAction::OnEnter()
{
    const Ref<SceneObject> owner = ValueOf(ownerPlayer);
    _OwnerPlayer = owner ? owner->GetComponent<ZANTO::Player>() : nullptr;
    // Without an owner object or a Player on it, isFalse is sent.
    SendEvent(_OwnerPlayer && CheckTeam(*_OwnerPlayer, checkTeamNum) ? isTrue : isFalse);
}
