/*
 * Looks the league up once, fills whichever optional widgets are present, then shows or hides its
 * own object by the player's progress.
 */
#include "modes/league/league_lock.h"

#include "data/master/master_table.h"
#include "data/master/rows/league.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "net/web/local_user_data.h"

ENGINE_REGISTER(LeagueLock)

bool LeagueLock::SetLock(uint32_t leagueID)
{
    const auto league = MasterTable::Instance()->GetMasterLeagueInfo(leagueID);
    if (league && labelLeague)
        labelLeague->SetText(league->LocalLeagueNameNoColor());
    if (league && spriteLeague)
        spriteLeague->SetImage(league->Icon);

    // An id without a league row counts as not locked, so the badge hides.
    const bool locked = league && !LocalUserData::Instance()->CheckLeagueUnlock(leagueID);
    SetActive(locked);
    return locked;
}
