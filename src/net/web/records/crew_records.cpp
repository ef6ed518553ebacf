/*
 * Completes crew members, their collections and talents with data from the master tables. A
 * member's row is cached by id alone, so it stays right when SyncInfo brings in a new level from
 * the profile.
 */
#include "net/web/records/crew_records.h"

#include "data/master/defs/defs_string.h"
#include "data/master/global_value.h"
#include "data/master/master_table.h"
#include "data/master/rows/crew.h"
#include "net/web/local_user_data.h"

namespace MasterData {

Shared<MasterMember> Member::Master() const
{
    if (!masterData)
        masterData = MasterTable::Instance()->GetMasterMember(member_master_id);
    return masterData;
}

DefsMember::MemberGrade Member::MemberGrade() const
{
    // The grade comes from the master row, not from the record's member_grade text.
    return Master() ? Master()->MemberGrade() : DefsMember::MemberGrade::None;
}

std::string Member::MemberName() const
{
    return DefsString::ToLevelAndNameString(member_level, Master() ? Master()->MemberName() : "");
}

bool Member::IsMaxLevel() const
{
    // One limit from GlobalValue holds for all members, whatever their grade.
    return member_level >= GlobalValue::Instance()->member_max_level;
}

void Member::SyncInfo()
{
    const auto current = LocalUserData::Instance()->GetMemberInfo(member_master_id);
    // A member the profile does not know keeps the values it has.
    if (!current)
        return;
    // These are the values copied over; the status and the bingo card ids stay as they were.
    member_level = current->member_level;
    member_count = current->member_count;
    member_max_count = current->member_max_count;
    member_job_reward_gold_per_hour = current->member_job_reward_gold_per_hour;
    member_need_dm = current->member_need_dm;
}

Shared<MasterMemberCollection> WASObject_MemberCollection::MasterData() const
{
    return MasterTable::Instance()->GetMasterMemberCollection(collection_master_id);
}

bool WASObject_Talent::CheckTalentType(TalentType talentType) const
{
    const auto row = MasterTable::Instance()->GetMasterTalent(talent_master_id);
    // The row's number is cast directly, so a Type of 2 matches CharacterType. An unknown talent
    // matches no type.
    return row && TalentType(row->Type) == talentType;
}

} // namespace MasterData
