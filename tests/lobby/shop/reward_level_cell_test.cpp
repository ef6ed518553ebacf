/*
 * Feeds season reward rows to one cell and reads back its rank text, first for bands of ranks and
 * then for a single top rank.
 */
#include "data/master/rows/league.h"
#include "support/master_data.h"
#include "support/widget_fixture.h"
#include "ui/rewards/reward_card.h"

namespace {

using RewardLevelCellTest = WidgetTest;

TEST_F(RewardLevelCellTest, ABandOfRanksReadsFromTheBetterRankToTheWorseWhicheverWayTheRowGivesIt)
{
    LoadSampleMasterData();
    struct Case {
        uint32_t from;
        uint32_t to;
        const char* shown;
    };
    // The smaller number is the better rank and comes first, so 10 to 2 also reads 2 - 10. A band
    // that reaches 99999999 is shown as open-ended, 101+, whichever end holds that value.
    const Case cases[] = {
        {2, 10, "2 - 10"},
        {10, 2, "2 - 10"},
        {101, 99999999, "101+"},
        {99999999, 101, "101+"},
    };
    Show(R"(<Column name="List"><SeasonRewardLine/></Column>)");
    const Ref<RewardLevelGridCell> cell =
        Get<engine::Widget>("List")->GetObject().GetComponentInChildren<RewardLevelGridCell>();
    for (const Case& band : cases) {
        auto row = Make<MasterData::MasterLeagueSeasonReward>();
        row->LeagueID = 1;
        row->RankFrom = band.from;
        row->RankTo = band.to;
        row->RewardType1 = 3;
        row->RewardAmount = 10;
        // The same cell takes all the rows in turn, so an update must replace what the previous
        // row left behind.
        cell->UpdateCellData(Any{row});
        player.Step();
        EXPECT_EQ(player.Reads("Band"), band.shown) << band.from << " to " << band.to;
    }

    // One rank alone is a top rank, shown by its number.
    auto first = Make<MasterData::MasterLeagueSeasonReward>();
    first->RankFrom = first->RankTo = 1;
    first->RewardType1 = 3;
    cell->UpdateCellData(Any{first});
    EXPECT_EQ(player.Step().Reads("TopRank"), "1");
    EXPECT_EQ(Get<engine::Sprite>("Medal")->ImageName(), "icon_medal")
        << "the top rank keeps its medal rather than a card's frame";
}

} // namespace
