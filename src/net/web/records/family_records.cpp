/*
 * Works out family levels and member grades, turning a stored grade number into a localized label
 * or into the neighbouring grade. Promotion and demotion share one clamp, so neither can yield
 * Leader or None.
 */
#include "net/web/records/family_records.h"

#include "data/master/global_value.h"
#include "engine/ui/localization.h"

namespace MasterData {

namespace {

using ZANTO::Family::FamilyGrade;

// Takes a signed 64-bit number so that a stored grade of 0 minus one is -1 and clamps to Member,
// instead of wrapping round to a huge value that would clamp to CoLeader.
FamilyGrade BelowLeader(int64_t grade)
{
    return FamilyGrade(std::clamp(grade, int64_t(FamilyGrade::Member), int64_t(FamilyGrade::CoLeader)));
}

} // namespace

bool WASObject_Family::IsMaxLevel() const
{
    return family_level == GlobalValue::Instance()->family_max_level;
}

std::string WASObject_FamilyMember::LocalGrade() const
{
    switch (Grade()) {
    case FamilyGrade::Member: return engine::Localization::Get("Label_Family_Member");
    case FamilyGrade::Elder: return engine::Localization::Get("Label_Family_Elder");
    case FamilyGrade::CoLeader: return engine::Localization::Get("Label_Family_CoLeader");
    case FamilyGrade::Leader: return engine::Localization::Get("Label_Family_Leader");
    default: return "";
    }
}

FamilyGrade WASObject_FamilyMember::PromoteGrade() const
{
    // Elder becomes CoLeader, and CoLeader stays CoLeader.
    return BelowLeader(int64_t(family_member_grade) + 1);
}

FamilyGrade WASObject_FamilyMember::DemoteGrade() const
{
    return BelowLeader(int64_t(family_member_grade) - 1);
}

} // namespace MasterData
