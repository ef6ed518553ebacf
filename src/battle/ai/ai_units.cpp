/*
 * Small queries about units, shooters and players that spare the AI from walking the links between
 * them. The unit queries answer with an empty optional or null when a link is missing. The player
 * queries read the InGamePlayers of BattlePlayerManager afresh on each call, so nothing is cached
 * here.
 */
#include "battle/ai/ai_units.h"

#include "battle/roster/battle_player_manager.h"
#include "battle/roster/player.h"
#include "battle/skills/zq_skill_manager.h"
#include "battle/units/shooters/shooter_base.h"
#include "battle/units/shooters/shooter_state_commander.h"
#include "battle/units/type_converter.h"

namespace AIUnits {

std::optional<int32_t> TeamOf(const Unit& unit)
{
    const Ref<ZANTO::Player>& player = unit.player();
    if (!player || !player->playerInfo || !player->playerInfo->playerData)
        return std::nullopt;
    return player->playerInfo->playerData->teamNum;
}

const SHOOTER_STATE* StateOf(const ShooterBase& shooter)
{
    if (!shooter.shooterCommander)
        return nullptr;
    return dynamic_cast<const SHOOTER_STATE*>(shooter.shooterCommander->GetState());
}

const SHOOTER_STATE* SubStateOf(const ShooterBase& shooter)
{
    if (!shooter.shooterCommander || !shooter.shooterCommander->sub())
        return nullptr;
    return dynamic_cast<const SHOOTER_STATE*>(shooter.shooterCommander->sub()->GetState());
}

// Compares addresses, not contents: the state passed in must be the very object the commander
// holds, such as SHOOTER_STATE::STAND. A shooter without a commander gives null and so matches no
// state.
bool IsIn(const ShooterBase& shooter, const SHOOTER_STATE& state)
{
    return StateOf(shooter) == &state;
}

bool IsShooter(const Unit& unit)
{
    return zqTypeConverter::ConvertShooterType(unit.GetBattleObjectType()) == ZANTO::SHOOTER_TYPE::SHOOTER;
}

bool IsStandingShooter(const Unit& unit)
{
    const auto* shooter = dynamic_cast<const ShooterBase*>(&unit);
    return shooter && IsShooter(unit) && IsIn(*shooter, SHOOTER_STATE::STAND);
}

// Players without player data are left out, since their team is unknown. With teamNum 1 and
// players of teams 1, 2 and 3, the result holds those of 2 and 3.
std::vector<Ref<ZANTO::Player>> OtherPlayersInPlay(int32_t teamNum)
{
    std::vector<Ref<ZANTO::Player>> others;
    for (const auto& [id, player] : BattlePlayerManager::Instance()->InGamePlayers)
        if (player && player->playerInfo && player->playerInfo->playerData &&
            player->playerInfo->playerData->teamNum != teamNum)
            others.push_back(player);
    return others;
}

// Stops at the first match. Unlike OtherPlayersInPlay it does not check playerInfo, so the test
// must cope with a player that has none.
bool AnyPlayerInPlay(const std::function<bool(const ZANTO::Player&)>& test)
{
    for (const auto& [id, player] : BattlePlayerManager::Instance()->InGamePlayers)
        if (player && test(*player))
            return true;
    return false;
}

std::vector<Ref<Unit>> UnitsOf(const ZANTO::Player& player)
{
    return player.unitList;
}

Ref<Unit> MainDriverOf(const ZANTO::Player& player)
{
    return player.GetMainDriver();
}

Ref<zqSkillManager> SkillManagerOf(const ZANTO::Player& player)
{
    return player.skillManager;
}

} // namespace AIUnits
