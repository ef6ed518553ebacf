#include "core/ceo.h"
#include "core/radio_station.h"
#include "engine/base/date_time.h"
#include "engine/render/texture.h"
#include "engine/ui/sprite.h"
#include "engine/ui/sprite_library.h"
#include "lobby/crew/members/member_list_grid.h"
#include "net/web/records/crew_records.h"
#include "sandbox/handlers/jobs.h"
#include "support/journey.h"
#include "ui/popup_manager.h"

#include <gmock/gmock.h>

namespace {

constexpr uint32_t kDocks = 1; // the first slot on the screen: 30 minutes, 60 experience
/// The lobby's dialog queue, which the jobs hand their rewards to.
constexpr char kRewardDialog[] = "NotificationPopup";

class JobJourney : public Journey {
protected:
    /// Into the job list from the lobby's menu.
    void OpenJobs()
    {
        player.EnterLobby().Tap("JobList").WaitFor("JobListPopup");
        Settle();
    }

    void Settle()
    {
        player.WaitUntil([] { return CEO::Instance()->popupManager->IsSettled(); }, "the popups to settle");
    }

    /// Picks members by their place in the list and starts the first slot's job.
    void Send(std::initializer_list<int> cells)
    {
        player.Tap("JobCell#0").WaitFor("JobMemberSelectPopup");
        for (const int cell : cells)
            player.Tap("MemberListGridCell#" + std::to_string(cell));
        player.Tap("JobMemberSelectPopup/Start").WaitForGone("JobMemberSelectPopup");
        player.WaitFor("JobCell#0/DoingJob");
    }

    /// The member that a cell of the member list shows.
    uint32_t MemberIn(int cell)
    {
        const auto shown = player.Find("MemberListGridCell#" + std::to_string(cell))
                               ->GetComponent<ZANTO::Member::MemberListGridCell>()
                               ->OwnedMember();
        return shown->member_master_id;
    }

    /// As if the game had been closed that long: the device's clock and the servers' move together.
    void Away(TimeSpan span)
    {
        engine::Clock::Advance(span);
        player.Step(3);
    }

    /// Taps the finished first slot, sees its card fly to the bingo button and the reward dialog that follows, and
    /// dismisses the dialog.
    void Collect(std::string_view look = {})
    {
        player.Tap("JobCell#0").WaitFor("BingoFlyCard").WaitForGone("BingoFlyCard");
        player.WaitFor(kRewardDialog);
        if (!look.empty())
            player.Look(look);
        player.Back().WaitForGone(kRewardDialog);
        player.WaitFor("JobCell#0/ReadyJob");
    }

    sandbox::JobSlot Slot(uint32_t id)
    {
        sandbox::Account account = sandbox.Account();
        for (const sandbox::JobSlot& slot : account.State<sandbox::JobSlots>().slots) {
            if (slot.slot == id)
                return slot;
        }
        return {};
    }

    /// Neither a busy indicator nor a held currency bar is left behind.
    void ExpectCalm()
    {
        Settle();
        EXPECT_FALSE(*RadioStation::StopCurrencyUpdate);
        EXPECT_FALSE(player.Sees("LoadingIndicator"));
    }
};

TEST_F(JobJourney, ACrewSentOnAJobComesBackWithGoldExperienceAndACard)
{
    const sandbox::Account before = sandbox.Account();
    OpenJobs();
    // Each card shows its own art: the docks show the template's stand-in, and the others pictures of their own.
    const Shared<engine::Texture> standIn = engine::SpriteLibrary::TextureOf("Job_Docks");
    std::set<const engine::Texture*> shown;
    ASSERT_GT(player.Count("JobCell"), 2u);
    for (size_t cell = 0; cell < player.Count("JobCell"); ++cell) {
        const auto art = player.Find("JobCell#" + std::to_string(cell))->GetComponentInChildren<engine::Picture>();
        ASSERT_TRUE(art);
        shown.insert(art->GetTexture().Get());
    }
    EXPECT_TRUE(shown.contains(standIn.Get()));
    EXPECT_EQ(shown.size(), player.Count("JobCell"));
    player.LookEveryWay("job_list");
    player.Tap("JobListPopup/BingoButton").WaitFor("JobBingoPopup");
    player.LookEveryWay("bingo_board");
    player.Tap("JobBingoPopup/Close").WaitForGone("JobBingoPopup");

    player.Tap("JobCell#0").WaitFor("JobMemberSelectPopup");
    player.Tap("MemberListGridCell#0").Tap("MemberListGridCell#1");
    player.LookEveryWay("job_members");
    player.Tap("JobMemberSelectPopup/ShowBingo");
    player.Wait(0.5f).Look("job_members_board");
    player.Tap("JobMemberSelectPopup/CloseBingo").Wait(0.5f);
    player.Tap("JobMemberSelectPopup/Start").WaitForGone("JobMemberSelectPopup");
    player.WaitFor("JobCell#0/DoingJob");
    // The server's times are whole seconds, so the count-down starts within a second of the full length.
    EXPECT_THAT(player.Reads("JobCell#0/DoingJob/timer"), testing::AnyOf("30m", "29m 59s"));
    const sandbox::JobSlot running = Slot(kDocks);
    ASSERT_TRUE(running.running);
    EXPECT_EQ(sandbox.Account().membersOnJobs.size(), 2u);
    player.Look("job_running");
    player.Tap("JobListPopup/Help").WaitFor("InfoPopup").LookEveryWay("job_help");
    player.Tap("InfoPopup/LABEL_OK").WaitForGone("InfoPopup");
    player.Tap("JobCell#2").WaitFor("SimpleInfoPopup").LookEveryWay("job_locked");
    EXPECT_THAT(player.Reads("SimpleInfoPopup"), testing::HasSubstr("story"));
    player.WaitForGone("SimpleInfoPopup");

    Away(TimeSpan::FromMinutes(31));
    player.WaitFor("JobCell#0/DoneJob");
    player.LookEveryWay("job_done");
    Collect("job_reward");

    const sandbox::Account after = sandbox.Account();
    EXPECT_FALSE(Slot(kDocks).running);
    EXPECT_EQ(after.gold, before.gold + running.gold);
    EXPECT_EQ(after.jobExp, before.jobExp + 60);
    EXPECT_TRUE(after.membersOnJobs.empty());
    player.WaitUntil([&] { return player.Reads("JobListPopup/jobLevelDesc").ends_with("60/100"); }, "the gauge");
    ExpectCalm();
}

TEST_F(JobJourney, TheCrewSortsByLevelAndRarityAndKeepsThePicksAndTheirPay)
{
    // Pockets and Mabel are common, Doc rare, Duchess epic.
    constexpr uint32_t kPockets = 1, kMabel = 2, kDoc = 5, kDuchess = 7;
    sandbox.EditPlayer([](sandbox::World&, sandbox::Account& me) {
        me.members = {{.id = kPockets, .level = 3}, {.id = kMabel}, {.id = kDoc}, {.id = kDuchess, .level = 2}};
        me.membersOnJobs.clear();
    });
    OpenJobs();
    player.Tap("JobCell#0").WaitFor("JobMemberSelectPopup");
    // The currency bar's back and title lie over the page's own, and carry the title of the page on top.
    const auto titlesAgree = [this](const std::string& page) {
        EXPECT_EQ(player.Reads("MoneyBarPopup/BackElement/Title"), player.Reads(page + "/TopBar/Title")) << page;
    };
    titlesAgree("JobMemberSelectPopup");
    const auto listed = [this] {
        std::vector<uint32_t> members;
        for (size_t cell = 0; cell < player.Count("MemberListGridCell"); ++cell) {
            const auto shown = player.Find("MemberListGridCell#" + std::to_string(cell))
                                   ->GetComponent<ZANTO::Member::MemberListGridCell>();
            if (shown->OwnedMember())
                members.push_back(shown->OwnedMember()->member_master_id);
        }
        return members;
    };
    const auto cellOf = [&](uint32_t member) {
        const std::vector<uint32_t> order = listed();
        return "MemberListGridCell#" + std::to_string(std::ranges::find(order, member) - order.begin());
    };
    player.Tap(cellOf(kDuchess));
    // What the pick earns on this job, on its card in the first place.
    const std::string pay = player.Reads("JobMemberSelectPopup/rewardAmount");
    EXPECT_THAT(pay, testing::StartsWith("+"));

    const struct {
        const char* button;
        std::vector<uint32_t> order;
        const char* arrow;
    } steps[] = {
        {"SortLevel", {kMabel, kDoc, kDuchess, kPockets}, "Sort_Level"},
        {"SortLevel", {kPockets, kDuchess, kDoc, kMabel}, "Sort_LevelInverse"},
        {"SortRarity", {kPockets, kMabel, kDoc, kDuchess}, "Sort_Rarity"},
        {"SortRarity", {kDuchess, kDoc, kPockets, kMabel}, "Sort_RarityInverse"},
    };
    for (const auto& step : steps) {
        player.Tap(std::string{"JobMemberSelectPopup/"} + step.button).Step();
        EXPECT_EQ(listed(), step.order) << step.arrow;
        EXPECT_TRUE(player.Sees(std::string{"JobMemberSelectPopup/"} + step.arrow)) << step.arrow;
        const auto duchess = player.Find(cellOf(kDuchess))->GetComponent<ZANTO::Member::MemberListGridCell>();
        EXPECT_TRUE(duchess->IsSelected()) << step.arrow;
        EXPECT_EQ(player.Reads("JobMemberSelectPopup/rewardAmount"), pay) << step.arrow;
    }
    player.LookEveryWay("job_members_sorted");
    player.Tap("JobMemberSelectPopup/Start").WaitForGone("JobMemberSelectPopup");
    EXPECT_EQ(sandbox.Account().membersOnJobs.size(), 1u);
    titlesAgree("JobListPopup");
}

TEST_F(JobJourney, FinishingNowAndLevellingUpTheFullGauge)
{
    sandbox.EditPlayer([](sandbox::World&, sandbox::Account& me) { me.jobExp = 50; });
    const sandbox::Account before = sandbox.Account();
    OpenJobs();
    Send({0});
    // Half an hour left costs 6 gems at the server; the card may say 7 while its clock is a fraction behind.
    const std::string price = player.Reads("JobCell#0/DoingJob/finishNowCashCount");
    player.Tap("JobCell#0/FinishNow").WaitFor("InfoPopup");
    EXPECT_THAT(player.Reads("InfoPopup"), testing::HasSubstr(price));
    player.Look("job_finish_now");
    player.Tap("InfoPopup/ZantoNewBuyButton");
    player.WaitFor("JobCell#0/DoneJob");
    EXPECT_EQ(sandbox.Account().gems, before.gems - 6);
    ExpectCalm();

    Collect();
    player.WaitUntil([&] { return player.Reads("JobListPopup/jobLevelDesc").ends_with("110/100"); }, "the gauge");
    player.Look("job_gauge_full");
    player.Tap("JobListPopup/LevelUp").WaitFor("JobLevelUpPopup");
    EXPECT_EQ(player.Reads("JobLevelUpPopup/labelLevel"), "2");
    player.Look("job_level_up");
    player.Tap("JobLevelUpPopup/LABEL_OK").WaitForGone("JobLevelUpPopup");

    const sandbox::Account after = sandbox.Account();
    EXPECT_EQ(after.jobLevel, 2u);
    EXPECT_EQ(after.jobExp, 10u);
    // The slot's gold maximum counts up to its new value.
    player.WaitUntil([&] { return player.Reads("JobCell#0/ReadyJob/goldAmount") == "0/187"; }, "the new maximum");
    ExpectCalm();
}

// A gauge already full was left as it was: a job collected over it kept the old figure, and the crew's experience read
// 110/100 however many jobs came back before the level was taken.
TEST_F(JobJourney, AJobCollectedOverAFullGaugeCountsOnTheGaugesFigure)
{
    sandbox.EditPlayer([](sandbox::World&, sandbox::Account& me) { me.jobExp = 110; });
    OpenJobs();
    EXPECT_THAT(player.Reads("JobListPopup/jobLevelDesc"), testing::EndsWith("110/100"));
    Send({0});
    player.Tap("JobCell#0/FinishNow").WaitFor("InfoPopup").Tap("InfoPopup/ZantoNewBuyButton");
    player.WaitFor("JobCell#0/DoneJob");
    Collect();
    player.WaitUntil([&] { return player.Reads("JobListPopup/jobLevelDesc").ends_with("170/100"); }, "the figure");
    EXPECT_TRUE(player.CanTap("JobListPopup/LevelUp"));
    ExpectCalm();
}

TEST_F(JobJourney, TheCardThatCompletesTheBoardPaysTheRowAndTheBoardAndDealsAnother)
{
    OpenJobs();
    player.Tap("JobCell#0").WaitFor("JobMemberSelectPopup");
    const uint32_t member = MemberIn(0);
    // Every slot is filled but the last, which waits for the first card of the member to be sent.
    uint32_t card = 0;
    sandbox.EditPlayer([&](sandbox::World& world, sandbox::Account& me) {
        card = world.tables["member"].Get(member).Number("Card1_TBingoCard_ID");
        std::vector<sandbox::BingoRowState>& rows = sandbox::BingoBoardOf(world, me).rows;
        for (sandbox::BingoRowState& row : rows) {
            row.done.assign(row.done.size(), 1);
            row.rewarded = true;
        }
        rows.back().rewarded = false;
        rows.back().cards.back() = card;
        rows.back().done.back() = 0;
    });
    const sandbox::Account before = sandbox.Account();
    player.Tap("MemberListGridCell#0").Tap("JobMemberSelectPopup/Start").WaitForGone("JobMemberSelectPopup");
    player.WaitFor("JobCell#0/DoingJob");

    Away(TimeSpan::FromMinutes(31));
    player.WaitFor("JobCell#0/DoneJob");
    player.Tap("JobCell#0").WaitFor("BingoFlyCard");
    player.WaitFor(kRewardDialog).Back();
    player.WaitFor("BingoRowRewardPopup");
    player.LookEveryWay("bingo_row");
    player.Tap("BingoRowRewardPopup/Collect").WaitFor("BingoResultPopup");
    player.Look("bingo_result");
    player.Tap("BingoResultPopup/TouchToClose").WaitFor("JobBingoPopup");
    player.Wait(2);
    player.Look("bingo_new_board");

    const sandbox::Account after = sandbox.Account();
    // The last row pays 20 gems and the whole board 10, once each.
    EXPECT_EQ(after.gems, before.gems + 20 + 10);
    EXPECT_GT(after.bingoStart, before.bingoStart);
    EXPECT_EQ(sandbox.web.Received(WASAPI::GET_BINGO_ROW_REWARD).size(), 1u);
    EXPECT_EQ(sandbox.web.Received(WASAPI::GET_BINGO_ALL_COMPLETE_REWARD).size(), 1u);
    ExpectCalm();
}

TEST_F(JobJourney, ARefusedRequestChangesNothingAndADoubleTapAsksOnce)
{
    OpenJobs();
    Send({0});
    sandbox.web.Inject(WASAPI::END_JOB_NOW, sandbox::Fault::Refuse(sandbox::Refusal("Not now.")));
    const uint32_t gems = sandbox.Account().gems;
    player.Tap("JobCell#0/FinishNow").WaitFor("InfoPopup");
    player.Tap("InfoPopup/ZantoNewBuyButton");
    player.WaitUntil([&] { return player.Reads("InfoPopup").find("Not now.") != std::string::npos; }, "the refusal");
    player.Tap("InfoPopup/LABEL_OK");
    EXPECT_TRUE(player.Sees("JobCell#0/DoingJob"));
    EXPECT_EQ(sandbox.Account().gems, gems);
    ExpectCalm();

    Away(TimeSpan::FromMinutes(31));
    player.WaitFor("JobCell#0/DoneJob");
    player.DoubleTap("JobCell#0");
    player.WaitFor("JobCell#0/ReadyJob");
    EXPECT_EQ(sandbox.web.Received(WASAPI::GET_END_JOB_REWARD).size(), 1u);
}

TEST_F(JobJourney, AJobGoesOnWhileTheGameIsClosedAndTheLobbySaysWhenItIsDone)
{
    OpenJobs();
    Send({0});
    Relaunch();
    Away(TimeSpan::FromMinutes(31));
    player.EnterLobby();
    EXPECT_EQ(player.Reads("JobList/labelJobEndCount"), "1");
    player.Look("lobby_job_badge");
    player.Tap("JobList").WaitFor("JobCell#0/DoneJob");
    Collect();
    player.Back().WaitFor("LobbyMenuPopup");
    EXPECT_FALSE(player.Sees("JobList/labelJobEndCount"));
}

} // namespace
