/*
 * Answers questions about crew rows by reading their text and id columns. A member's grade is
 * parsed from text and then picks one of three parallel columns in the level rows, so earnings,
 * card counts and prices share one selection rule. Member and level rows meet only through the
 * master table, which must be filled before earnings are asked for.
 */
#include "data/master/rows/crew.h"

#include "data/master/master_table.h"
#include "data/master/rows/columns.h"

namespace MasterData {
namespace {

uint32_t ByGrade(DefsMember::MemberGrade grade, uint32_t common, uint32_t rare, uint32_t epic)
{
    // Grades other than Epic and Rare, including unexpected values, read the common column.
    switch (grade) {
    case DefsMember::MemberGrade::Epic: return epic;
    case DefsMember::MemberGrade::Rare: return rare;
    default: return common;
    }
}

} // namespace

std::string MasterMember::MemberName() const
{
    return Localize(Name);
}

DefsMember::MemberGrade MasterMember::MemberGrade() const
{
    return EnumColumn<DefsMember::MemberGrade>(Grade);
}

uint32_t MasterMember::GoldPerHour() const
{
    const Shared<MasterMemberLevel> firstLevel = MasterTable::Instance()->GetMasterMemberLevelInfo(1);
    // Without a row for level 1 the member earns 0 instead of failing.
    return firstLevel ? firstLevel->GetGoldPerHour(MemberGrade()) : 0;
}

uint32_t MasterMemberLevel::GetGoldPerHour(DefsMember::MemberGrade grade) const
{
    return ByGrade(grade, GoldPerHour_Common, GoldPerHour_Rare, GoldPerHour_Epic);
}

uint32_t MasterMemberLevel::GetNeedCount(DefsMember::MemberGrade grade) const
{
    return ByGrade(grade, NeedCount_Common, NeedCount_Rare, NeedCount_Epic);
}

uint32_t MasterMemberLevel::GetLevelUpPrice(DefsMember::MemberGrade grade) const
{
    return ByGrade(grade, NeedDM_Common, NeedDM_Rare, NeedDM_Epic);
}

std::vector<MemberRequirement> MasterMemberCollection::GetMemberList() const
{
    std::vector<MemberRequirement> members = {{MemberID1, MemberLevel1},
                                              {MemberID2, MemberLevel2},
                                              {MemberID3, MemberLevel3},
                                              {MemberID4, MemberLevel4},
                                              {MemberID5, MemberLevel5}};
    // Unused slots are dropped and the rest keep their order, so an index here need not match the
    // column number: with only slots 1 and 3 filled, slot 3 comes back at index 1.
    std::erase_if(members, [](const MemberRequirement& member) { return member.memberID == DefsMember::MemberNone; });
    return members;
}

DefsMember::MemberCollectionType MasterMemberCollection::CollectionType() const
{
    return EnumColumn<DefsMember::MemberCollectionType>(Func);
}

bool MasterMemberCollection::CheckMemberCollectionBuffType(DefsMember::MemberCollectionBuffType buffType) const
{
    return static_cast<uint32_t>(buffType) == Type;
}

} // namespace MasterData
