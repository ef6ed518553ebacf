/*
 * Checks whether a player's team number is the lowest or the highest in the battle. CheckTeam
 * compares the number in the player's data with the ends of BattlePlayerManager's list, which it
 * sorts on the way.
 */
#include "battle/guns/actions/check_player_team_action.h"
#include "battle/roster/battle_player_manager.h"
#include "battle/roster/player.h"
#include "data/battle/player_info.h"

#include <gtest/gtest.h>

namespace {

Ref<ZANTO::Player> PlayerOfTeam(int32_t team)
{
    const Ref<ZANTO::Player> player = SceneObject::Create("Player")->AddComponent<ZANTO::Player>();
    // The team number sits two objects deep, so both have to be made before it can be set.
    player->playerInfo = Make<cPlayerInfo>();
    player->playerInfo->playerData = Make<cPlayerData>();
    player->playerInfo->playerData->teamNum = team;
    return player;
}

} // namespace

TEST(CheckPlayerTeam, APlayerIsOnTheLowestOrHighestTeamOfTheBattle)
{
    using Check = CheckPlayerTeamAction::CheckType;
    // This is the manager's own list, not a copy, so it is emptied at the start and again at the
    // end.
    std::vector<int32_t>& teams = BattlePlayerManager::Instance()->teamNum;
    teams.clear();
    EXPECT_FALSE(CheckPlayerTeamAction::CheckTeam(*PlayerOfTeam(3), Check::Lowest_teamNum)) << "no team known yet";

    teams = {7, 3, 5};
    // Sorting turns 7, 3, 5 into 3, 5, 7, so 7 is highest, 3 is lowest and 5 is neither.
    EXPECT_TRUE(CheckPlayerTeamAction::CheckTeam(*PlayerOfTeam(7), Check::Highest_teamNum));
    EXPECT_EQ(teams, (std::vector<int32_t>{3, 5, 7})) << "the list is sorted in place";
    EXPECT_TRUE(CheckPlayerTeamAction::CheckTeam(*PlayerOfTeam(3), Check::Lowest_teamNum));
    EXPECT_FALSE(CheckPlayerTeamAction::CheckTeam(*PlayerOfTeam(5), Check::Lowest_teamNum));
    EXPECT_FALSE(CheckPlayerTeamAction::CheckTeam(*PlayerOfTeam(5), Check::Highest_teamNum));
    teams.clear();
}
