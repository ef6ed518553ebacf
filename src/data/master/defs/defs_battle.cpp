/*
 * Sorts battle types into families by fixed lists, and a type in none of them gets false from all
 * three tests.
 */
#include "data/master/defs/defs_battle.h"

namespace DefsBattle {

using enum BattleType;

bool IsPvPBattle(BattleType battleType)
{
    return battleType == PVP_User || battleType == PVP_AI || battleType == PVP_FriendlyBattle ||
           battleType == PVP_AI_Test || battleType == PVP_CoOp;
}

bool IsStoryBattle(BattleType battleType)
{
    // `PVE_Sponsor` is left out because it forms a family of its own.
    return battleType == PVE_TableBattle || battleType == PVE_Story || battleType == PVE_Test ||
           battleType == PVE_Local_Test;
}

bool IsSponsorBattle(BattleType battleType)
{
    return battleType == PVE_Sponsor;
}

} // namespace DefsBattle
