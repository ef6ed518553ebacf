/*
 * Checks how the loading page collects the players of a battle and shows their progress. The first
 * tests call the player list and the progress rule directly, with no widgets. The page test builds
 * two grids from markup, fills them from one list, and then feeds progress through the shared
 * NetworkRsvDataHolder instance. A report reaches the labels when the player steps, so each check
 * on a label follows a Step.
 */
#include "data/battle/loading_player_info.h"
#include "engine/base/random.h"
#include "engine/scene/world.h"
#include "engine/ui/label.h"
#include "net/battle/network_rsv_data_holder.h"
#include "support/master_data.h"
#include "support/widget_fixture.h"
#include "ui/loading_player_ui.h"

#include <gtest/gtest.h>

namespace {

TEST(LoadingPlayerInfo, KeepsEachPlayerOncePerSide)
{
    // The id alone decides what a duplicate is, and the first entry wins. Id 7 can still stand on
    // both sides, since each side is checked by itself.
    LoadingPlayerInfo info;
    info.AddTeamMember({7, 1, "", "Vera", false});
    info.AddTeamMember({7, 2, "Night Owls", "Vera again", false});
    info.AddOpponentMember({7, 3, "", "Dutch", true});
    info.AddOpponentMember({9, 3, "", "Jin", false});
    ASSERT_EQ(info.teamCells.size(), 1u);
    EXPECT_EQ(info.teamCells[0].userName, "Vera");
    ASSERT_EQ(info.opponentCells.size(), 2u);
    EXPECT_EQ(info.opponentCells[0].userName, "Dutch");
    EXPECT_EQ(info.opponentCells[1].playerID, 9);
}

TEST(LoadingPlayerCell, APersonJumpsToTheReportAndTheComputerCreepsBelowIt)
{
    // The computer's progress is drawn at random, so a fixed seed makes the 200 draws below repeat
    // from run to run.
    engine::Random::Seed(3);
    EXPECT_EQ(LoadingPlayerCell::ShownProgress(40, 60, false), 60);
    EXPECT_EQ(LoadingPlayerCell::ShownProgress(40, 100, true), 100);
    for (int i = 0; i < 200; ++i) {
        const int shown = LoadingPlayerCell::ShownProgress(40, 60, true);
        EXPECT_GE(shown, 20);
        EXPECT_LE(shown, 60);
    }
}

class LoadingPage : public WidgetTest {
protected:
    LoadingPage() { LoadSampleMasterData(); }

    // Reads only the first row of the grid, and at() throws if UpdateUI has not yet made one.
    std::string Shown(std::string_view side, std::string_view label)
    {
        const Ref<GridBase> grid = Get<GridBase>(side);
        return grid->cellList.at(0)->GetObject().FindDescendant(label)->GetComponent<engine::Label>()->Text();
    }
};

TEST_F(LoadingPage, RowsFollowWhatTheServerReportsAndNeverGoBack)
{
    Show(R"(<Row name="Players" with="LoadingPlayerUI" teamGrid="Team" oppponentGrid="Opponents">
              <Column name="Team" with="GridBase"><LoadingPlayerRow/></Column>
              <Column name="Opponents" with="GridBase"><LoadingPlayerRow/></Column>
            </Row>)");
    auto info = Make<LoadingPlayerInfo>();
    info->AddTeamMember({1, 1, "Night Owls", "Vera", false});
    info->AddOpponentMember({2, 2, "", "Dutch", false});
    Get<LoadingPlayerUI>("Players")->UpdateUI(info);
    player.Step();
    EXPECT_EQ(Shown("Team", "progressLabel"), "0%");

    const Ref<NetworkRsvDataHolder> server = NetworkRsvDataHolder::Instance();
    server->UpdatePlayerLoadingProgress(1, 55);
    server->UpdatePlayerLoadingProgress(2, 30);
    player.Step();
    EXPECT_EQ(Shown("Team", "progressLabel"), "55%");
    EXPECT_EQ(Shown("Opponents", "progressLabel"), "30%");

    // A report lower than the one already shown, 40 after 55, must leave the label at 55%.
    server->UpdatePlayerLoadingProgress(1, 40);
    player.Step();
    EXPECT_EQ(Shown("Team", "progressLabel"), "55%");
    EXPECT_EQ(Shown("Team", "familyNameLabel"), engine::Localize("CODE_FAMILY_NAME", "Night Owls"));
}

} // namespace
