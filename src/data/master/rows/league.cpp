/*
 * Resolves league rows into display text, grades and box models. Boxes get their name and model
 * from a matching reward row, mission conditions get their wording from skill or gun rows, and
 * season rewards get their grade from the league row. When a related row is absent, each of these
 * falls back to a default value.
 */
#include "data/master/rows/league.h"

#include "data/master/master_table.h"
#include "data/master/rows/columns.h"
#include "data/master/rows/guns.h"
#include "data/master/rows/rewards.h"
#include "data/master/rows/skills.h"
#include "engine/base/text.h"

namespace MasterData {
namespace {

Shared<MasterRewardTable> RewardKindOf(const MasterLeaguePvPBox& box)
{
    // Reward rows are found by type and id together, so the box id serves as the id within the
    // PVP_BOX type.
    return MasterTable::Instance()->GetMasterRewardInfo(static_cast<uint32_t>(DefsReward::RewardType::PVP_BOX), box.ID);
}

} // namespace

std::string MasterLeagueInfo::LocalLeagueName() const
{
    return Localize(LeagueName);
}

std::string MasterLeagueInfo::LocalLeagueNameNoColor() const
{
    return Localize(LeagueNameNoColor);
}

std::string MasterLeagueInfo::LocalLeagueGradeName() const
{
    // The key is built from the raw column: "Gold" gives "Label_GoldLeague".
    return Localize(Format("Label_{0}League", League));
}

DefsLeague::LeagueGrade MasterLeagueInfo::Grade() const
{
    return EnumColumn<DefsLeague::LeagueGrade>(League);
}

std::string MasterLeaguePvPBox::GetBoxName() const
{
    const Shared<MasterRewardTable> kind = RewardKindOf(*this);
    return kind ? kind->GetRewardName() : "";
}

uint32_t MasterLeaguePvPBox::PvPBoxIndex() const
{
    if (const Shared<MasterRewardTable> kind = RewardKindOf(*this))
        return kind->RewardGrade - 1;
    Debug::LogErrorFormat("MasterLeaguePvPBox - Invalid Reward PvPBox ID : {0}", ID);
    return 0;
}

std::string MasterLeaguePvPMissionCondition::LocalConditionName() const
{
    using enum DefsBattleMission::BattleMissionCondition1;
    const auto textOf = [this](std::string_view value) {
        // The keys in the text table must match this spelling. Condition 2 with value "0" looks up
        // "Lable_BMission_Condition_2_0".
        return Localize(Format("Lable_BMission_Condition_{0}_{1}", Condition1, value));
    };
    const MasterTable& tables = *MasterTable::Instance();
    // Empty or non-numeric text becomes 0, which stands for any skill or gun.
    const uint32_t id = engine::ParseNumber<uint32_t>(Condition2).value_or(0);

    switch (static_cast<DefsBattleMission::BattleMissionCondition1>(Condition1)) {
    case SkillID:
        // An id of 0 and an id without a row both end at the general "0" text below.
        if (const Shared<MasterSkill> skill = id != 0 ? tables.GetMasterSkill(id) : nullptr)
            return Localize("Lable_BMission_Condition_Etc_Skill", Localize(skill->LocalName));
        return textOf("0");
    case GunID:
        if (const Shared<MasterGunInfo> gun = id != 0 ? tables.GetMasterGunInfo(id) : nullptr)
            return Localize("Lable_BMission_Condition_Etc_Gun", gun->GetLocalName());
        return textOf("0");
    case GunCompany:
    // Here Condition2 goes into the key as text, not as a parsed id; empty counts as "0".
    case GunCategory: return textOf(Condition2.empty() ? "0" : Condition2);
    default: return "Invalid Condition";
    }
}

std::string MasterLeaguePvPMissionCondition::LocalMissionName() const
{
    // The condition's wording is passed as the argument of the mission's own text.
    return Localize(LocalName, LocalConditionName());
}

DefsLeague::LeagueGrade MasterLeagueSeasonReward::LeagueGrade() const
{
    const Shared<MasterLeagueInfo> league = MasterTable::Instance()->GetMasterLeagueInfo(LeagueID);
    return league ? league->Grade() : DefsLeague::LeagueGrade::None;
}

bool MasterLeagueDummy::WinType() const
{
    // Anything but "win", even an empty column, counts as a losing streak.
    return engine::EqualsIgnoringCase(Type, "win");
}

} // namespace MasterData
