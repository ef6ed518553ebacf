/*
 * Implements the crew sort orders as strict comparisons, which sorting requires: two equal entries
 * give false both ways round.
 */
#include "data/master/defs/defs_member.h"

#include "data/master/rows/crew.h"
#include "net/web/local_user_data.h"

namespace DefsMember {

using MasterData::MasterMember;
using MasterData::Member;

namespace {

// Read from the profile at every comparison, so the profile must not change during a sort.
uint32_t OwnedLevel(const MasterMember& row)
{
    const Shared<Member> owned = LocalUserData::Instance()->GetMemberInfo(row.ID);
    return owned ? owned->member_level : 0;
}

} // namespace

bool MasterMemberComparerColor(const Shared<MasterMember>& first, const Shared<MasterMember>& second)
{
    // Pairs compare the group first: group 3, id 5 goes before group 2, id 9. Within one group, id
    // 9 goes before id 5.
    return std::pair{first->ColorGroup, first->ID} > std::pair{second->ColorGroup, second->ID};
}

bool MasterMemberComparerLevel(const Shared<MasterMember>& first, const Shared<MasterMember>& second)
{
    return std::pair{OwnedLevel(*first), first->ID} > std::pair{OwnedLevel(*second), second->ID};
}

bool MemberComparerColor(const Shared<Member>& first, const Shared<Member>& second)
{
    return MasterMemberComparerColor(first->Master(), second->Master());
}

bool MemberComparerLevel(const Shared<Member>& first, const Shared<Member>& second)
{
    if (first->member_level != second->member_level)
        return first->member_level > second->member_level;
    // Ids rise here while levels fall, so one pair comparison would not do.
    return first->member_master_id < second->member_master_id;
}

} // namespace DefsMember
