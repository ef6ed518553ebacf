/*
 * Measures quest goals against the local user's present state. Goals that count something share
 * _Current, which supplies the number both for the check and for the progress text, so the two
 * agree. The remaining goals are answered directly in the public methods.
 */
#include "lobby/shell/quest_function.h"

#include "data/master/master_table.h"
#include "data/master/rows/league.h"
#include "engine/ui/localization.h"
#include "net/web/local_user_data.h"

using enum QuestFunctionType;

// An empty result means that the goal is not a count, which is different from a count of 0.
std::optional<uint32_t> QuestFunction::_Current(QuestFunctionType type)
{
    const LocalUserData& me = *LocalUserData::Instance();
    switch (type) {
    case CarCount: return static_cast<uint32_t>(me.car.size());
    case UserLevel: return me.user_level;
    case MemberCount: return static_cast<uint32_t>(me.members.size());
    case GunCompanyFriendship: return me.GetHighestCompanyLevel();
    case JobLevel: return me.user_job_level;
    case CostumeCount: return static_cast<uint32_t>(me.costume.size());
    default: return std::nullopt;
    }
}

bool QuestFunction::CheckQuestFunction(QuestFunctionType type, uint32_t value1, const std::string& /*value2*/)
{
    const LocalUserData& me = *LocalUserData::Instance();
    switch (type) {
    case StoryClear: return true;
    case JoinFamily: return static_cast<bool>(me.family);
    case League: return me.CheckLeagueUnlock(value1);
    default: {
        const std::optional<uint32_t> current = _Current(type);
        // Reaching the number exactly is enough: with a goal of 5, five cars pass and four don't.
        // A type that _Current doesn't know is never reached.
        return current && *current >= value1;
    }
    }
}

std::string QuestFunction::GetQuestFunctionGoalState(QuestFunctionType type, uint32_t value1,
                                                     const std::string& /*value2*/)
{
    if (type == League) {
        // Shows the highest league the player has reached by name, or an empty name if the table
        // has no row for it; value1 plays no part.
        const auto league =
            MasterTable::Instance()->GetMasterLeagueInfo(LocalUserData::Instance()->user_highest_league_master_id);
        return engine::Localize("Label_QuestFunc_Goal_League", league ? league->LocalLeagueName() : "");
    }
    const std::optional<uint32_t> current = _Current(type);
    return current ? engine::Localize("Label_QuestFunc_Goal_Default", *current, value1) : "";
}
