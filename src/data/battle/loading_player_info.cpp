/*
 * Builds a loading-page row from a user's profile, checking for a family before reading its name.
 */
#include "data/battle/loading_player_info.h"

#include "net/web/records/family_records.h"
#include "net/web/user_data.h"

LoadingPlayerCellData LoadingPlayerCellData::Of(int32_t playerID, const UserData& profile, bool isAI)
{
    return {playerID, profile.character_master_id, profile.family ? profile.family->family_name : std::string{},
            profile.user_nickname(), isAI};
}
