#include "data/master/global_value.h"
#include "data/master/master_table.h"
#include "data/master/rows/crew.h"
#include "lobby/crew/members/member_list_grid.h"
#include "net/web/local_user_data.h"
#include "net/web/records/crew_records.h"
#include "support/master_data.h"
#include "support/widget_fixture.h"

#include <gtest/gtest.h>

namespace {

using namespace ZANTO::Member;
using MasterData::Member;

/// Three grades, and one member of each that is held at some level.
void LoadCrew()
{
    LoadMasterTable("master_member", "ID,Name,Grade\n1,A,Common\n2,B,Rare\n3,C,Epic\n4,D,Rare\n");
    LoadMasterTable("master_member_level", "Level,GoldPerHour_Common,GoldPerHour_Rare,GoldPerHour_Epic\n1,10,20,150\n");
    IndexMasterData();
}

Shared<Member> MakeMember(uint32_t id, uint32_t level, uint32_t status = DefsMember::MEMBER_STATUS_JOB_READY,
                          uint32_t goldPerHour = 0)
{
    auto member = Make<Member>();
    member->member_master_id = id;
    member->member_level = level;
    member->member_status = status;
    member->member_job_reward_gold_per_hour = goldPerHour;
    return member;
}

MemberListGridCellData Held(uint32_t id, uint32_t level, uint32_t goldPerHour = 0)
{
    return {MakeMember(id, level, DefsMember::MEMBER_STATUS_JOB_READY, goldPerHour), MemberListGridCellData::kNoJob};
}

MemberListGridCellData NotHeld(uint32_t id)
{
    return MemberListGridCellData{MasterTable::Instance()->GetMasterMember(id)};
}

std::vector<uint32_t> Sorted(MemberListSort sort, std::vector<MemberListGridCellData> list)
{
    std::ranges::sort(list, [sort](const auto& a, const auto& b) { return MemberListOrder(sort, a, b); });
    std::vector<uint32_t> ids;
    for (const auto& entry : list)
        ids.push_back(entry.member ? entry.member->member_master_id : entry.masterMember->ID);
    return ids;
}

TEST(MemberList, SortsByEachOrderWithItsTieBreak)
{
    LoadCrew();
    const std::vector list{Held(1, 5, 40), Held(2, 2, 90), Held(4, 7, 90), NotHeld(3)};
    const struct {
        MemberListSort sort;
        std::vector<uint32_t> ids;
    } cases[] = {
        // Grade up, then the higher level first; a member not held has no level.
        {MemberListSort::Rarity, {1, 4, 2, 3}},
        {MemberListSort::RarityInverse, {3, 4, 2, 1}},
        // Members not held come first going up, last going down.
        {MemberListSort::Level, {3, 2, 1, 4}},
        {MemberListSort::LevelInverse, {4, 1, 2, 3}},
        // One not held earns what its grade earns at level 1; equal earnings go by level.
        {MemberListSort::GoldPerHour, {3, 4, 2, 1}},
    };
    for (const auto& [sort, ids] : cases)
        EXPECT_EQ(Sorted(sort, list), ids) << engine::EnumName(sort);
}

using MemberListScreen = WidgetTest;

TEST_F(MemberListScreen, ListsTheFreeMembersPaddedToWholeRowsAndReportsSelections)
{
    LoadCrew();
    GlobalValue::Instance()->member_max_level = 10;
    auto& members = LocalUserData::Instance()->members;
    for (uint32_t id = 1; id <= 4; ++id)
        members.push_back(
            MakeMember(id, 1, id == 3 ? DefsMember::MEMBER_STATUS_JOB_START : DefsMember::MEMBER_STATUS_JOB_READY));
    const auto root = Show(R"(<Column size="700 600"><MemberList columns="4"/></Column>)");
    const auto grid = Get<MemberListGrid>("MemberListGrid");
    grid->UpdateCell(1.5f, root);
    player.Step();

    // The member on a job is left out; the rest is filled up to twelve cells.
    const auto cells = grid->Cells<MemberListGridCell>();
    ASSERT_EQ(std::ranges::count_if(cells, [](const auto& cell) { return cell->GetObject().IsActive(); }), 12);
    EXPECT_EQ(std::ranges::count_if(cells, [](const auto& cell) { return bool(cell->OwnedMember()); }), 3);

    // Only two may be picked: a third is refused, while a picked one can still be let go.
    cells[0]->OnClickCell();
    EXPECT_TRUE(cells[0]->IsSelected());
    cells[1]->OnClickCell();
    EXPECT_TRUE(cells[1]->IsSelected());
    EXPECT_FALSE(cells[0]->IsSelected()) << "a single-choice list lets one go when another is picked";
    grid->SetAvailableSelect(false);
    cells[2]->OnClickCell();
    EXPECT_FALSE(cells[2]->IsSelected());
    cells[1]->OnClickCell();
    EXPECT_FALSE(cells[1]->IsSelected());
    cells[11]->OnClickCell();
    EXPECT_FALSE(cells[11]->IsSelected()) << "a placeholder cannot be picked";
}

} // namespace
