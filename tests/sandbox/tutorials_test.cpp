#include "sandbox/refusal.h"
#include "sandbox/sandbox.h"
#include "support/temporary_folder.h"
#include "support/web_asks.h"

#include <gmock/gmock.h>

using namespace sandbox;

namespace {

constexpr uint32_t kThirdBattle = 3;
constexpr uint32_t kFourthBattle = 5;

class SandboxTutorials : public testing::Test {
protected:
    SandboxTutorials() { servers.Account(); }

    void SetStatus(uint32_t tutorial, uint32_t status)
    {
        servers.EditPlayer([&](World&, Account& me) { Obtain(me.tutorials, tutorial).status = status; });
    }

    JsonObject AskForTheBox() { return AskAs(servers, servers.Account().idx, WASAPI::GET_TUTORIAL_BATTLE_PVP_BOX); }

    TemporaryFolder folder;
    Sandbox servers{Options{.data = folder.Path()}};
};

TEST_F(SandboxTutorials, TheTutorialBattlesBoxIsTheFirstLeaguesLowestGradeInAFreeSlotOnlyWhileOneOfThemPlays)
{
    EXPECT_NE(ErrorOf(AskForTheBox()), 0) << "every tutorial of the seated player is cleared";
    EXPECT_TRUE(servers.Account().pvpBoxes.empty());

    for (const uint32_t battle : {kThirdBattle, kFourthBattle}) {
        SetStatus(kThirdBattle, Tutorial::kCleared);
        SetStatus(kFourthBattle, Tutorial::kCleared);
        SetStatus(battle, Tutorial::kPlaying);
        const JsonObject reply = AskForTheBox();
        ASSERT_EQ(ErrorOf(reply), 0) << battle;
        EXPECT_EQ(reply.at("rewards").as_array().size(), 1u);
        const Json& shown = reply.at("league_pvp_box").as_array().back();
        EXPECT_EQ(shown.at("league_pvp_box_grade").to_number<uint32_t>(), 1u);
    }
    const std::vector<PvpBox> boxes = servers.Account().pvpBoxes;
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].slot, 1u);
    EXPECT_EQ(boxes[1].slot, 2u) << "the next free slot";
    EXPECT_EQ(servers.tables["league_pvp_box"].Get(boxes[0].masterId).Number("LeagueID"), 1u);
}

TEST_F(SandboxTutorials, WithEverySlotTakenNoBoxIsGiven)
{
    SetStatus(kFourthBattle, Tutorial::kPlaying);
    for (int asked = 0; asked < 8; ++asked)
        AskForTheBox();
    const size_t held = servers.Account().pvpBoxes.size();
    const JsonObject reply = AskForTheBox();
    EXPECT_EQ(ErrorOf(reply), 0);
    EXPECT_TRUE(reply.at("rewards").as_array().empty());
    EXPECT_EQ(servers.Account().pvpBoxes.size(), held);
}

} // namespace
