/*
 * Resolves the master ids held by league records through the MasterTable singleton, and compares
 * two states of a battle mission. Only the league entry is remembered in its record; group names
 * and PvP boxes are looked up on each call.
 */
#include "net/web/records/league_records.h"

#include "data/master/master_table.h"

namespace MasterData {

Shared<MasterLeagueInfo> WASObjectLeague::MasterLeague() const
{
    // A null result is not remembered, so a later call asks the table again. Once found, the entry
    // stays even if league_master_id is changed, which suits records that are replaced rather than
    // edited.
    if (!loadedMasterInfo)
        loadedMasterInfo = MasterTable::Instance()->GetMasterLeagueInfo(league_master_id);
    return loadedMasterInfo;
}

std::string WASObjectLeague::LeagueGroupName() const
{
    return MasterTable::Instance()->GetMasterLeagueGroupNameInfo(
        league_group_name_master_id1, league_group_name_master_id2, league_group_name_master_id3);
}

Shared<MasterLeaguePvPBox> WasObject_LeaguePvPBox::MasterData() const
{
    return MasterTable::Instance()->GetMasterLeaguePvPBox(league_pvp_box_master_id);
}

bool WasObject_LeagueBattleMission::IsUpdated(const Shared<WasObject_LeagueBattleMission>& lastMisstion) const
{
    // Without an earlier record the answer is false. Going from complete_count 2 to 3 under the
    // same two ids gives true, and so does any fall in the count; a change of need_count alone
    // does not.
    return lastMisstion && lastMisstion->league_pvp_mission_idx == league_pvp_mission_idx &&
           lastMisstion->league_pvp_mission_master_id == league_pvp_mission_master_id &&
           lastMisstion->complete_count != complete_count;
}

} // namespace MasterData
