/*
 * Pins down the rules behind the job screens: texts, prices, member layout, bingo rows and
 * previews, the progress badge and the slot cells. The plain rules are static functions run over
 * small tables of cases. The widget tests build a view from markup, feed it job or bingo records,
 * and read back which objects are active and what the labels say. Jobs reach the badge through the
 * LocalUserData singleton, and the "slot was locked" flags live in ZantoPlayerPrefs, so a test
 * sets both before it asks a widget for its state.
 */
#include "data/assets/zanto_player_prefs.h"
#include "modes/jobs/bingo/bingo_board.h"
#include "modes/jobs/bingo/bingo_line.h"
#include "modes/jobs/defs_job.h"
#include "modes/jobs/doing_job.h"
#include "modes/jobs/job_list_grid.h"
#include "modes/jobs/job_member_layout.h"
#include "modes/jobs/job_progress_checker.h"
#include "modes/jobs/ready_job.h"
#include "net/web/local_user_data.h"
#include "support/widget_fixture.h"
#include "ui/object_selector.h"

using MasterData::Member;
using MasterData::WASObject_BingoRow;
using MasterData::WASObject_JobInfo;
using testing::ElementsAre;

namespace {

/// A row of the given cards, with the slots marked 'x' in `filled` done.
Shared<WASObject_BingoRow> RowOf(std::array<uint32_t, 5> cards, std::string_view filled = ".....", bool paid = false)
{
    // Reads positions 0 to 4, so `filled` needs at least five characters. Anything but 'x' counts
    // as open: "..x.." marks the third slot alone as done.
    const auto done = [&](size_t k) { return uint32_t(filled[k] == 'x'); };
    return Make<WASObject_BingoRow>({.bingo_row_number = 1,
                                     .bingo_card_master_id1 = cards[0],
                                     .bingo_card_master_id2 = cards[1],
                                     .bingo_card_master_id3 = cards[2],
                                     .bingo_card_master_id4 = cards[3],
                                     .bingo_card_master_id5 = cards[4],
                                     .bingo_card_master_id1_done = done(0),
                                     .bingo_card_master_id2_done = done(1),
                                     .bingo_card_master_id3_done = done(2),
                                     .bingo_card_master_id4_done = done(3),
                                     .bingo_card_master_id5_done = done(4),
                                     .bingo_get_reward = uint32_t(paid)});
}

// The same card may be given twice, as in {1, 2, 2}; the preview then looks for two open slots
// with card 2.
Shared<Member> MemberWith(uint32_t id, std::array<uint32_t, 3> cards)
{
    const auto member = Make<Member>();
    member->member_master_id = id;
    member->member_bingo_card_master_id1 = cards[0];
    member->member_bingo_card_master_id2 = cards[1];
    member->member_bingo_card_master_id3 = cards[2];
    return member;
}

class JobRules : public WidgetTest {};

TEST_F(JobRules, LengthsReadAsHoursAndMinutesWithoutEmptyParts)
{
    // A part that is there brings its own leading space and a part that is zero leaves nothing
    // behind. So 90 gives " 1h" and " 30m" joined, 120 gives no " 0m", and 0 gives an empty
    // string.
    const std::pair<uint32_t, const char*> cases[] = {
        {0, ""}, {59, " 59m"}, {60, " 1h"}, {90, " 1h 30m"}, {120, " 2h"}};
    for (const auto& [minutes, text] : cases)
        EXPECT_EQ(ReadyJob::MinToString(minutes), text) << minutes;
}

TEST_F(JobRules, FinishingNowCostsAStepForEveryFiveMinutesLeftAndAtLeastOne)
{
    // The expected prices fit whole seconds times rate over 300, rounded up, with a floor of 1. At
    // rate 3 a gem buys 100 seconds: 300.5 loses its fraction and costs 3, while 301 starts a
    // fourth step and costs 4. A time of zero or below still costs 1.
    const struct {
        float seconds;
        int32_t rate;
        uint32_t gems;
    } cases[] = {
        {299.5f, 3, 3}, {300.5f, 3, 3}, {301, 3, 4},  {600, 3, 6},  {1, 3, 1},
        {0, 3, 1},      {-40, 3, 1},    {1800, 1, 6}, {1799, 1, 6},
    };
    for (const auto& each : cases)
        EXPECT_EQ(DoingJob::FinishNowPrice(each.seconds, each.rate), each.gems) << each.seconds;
}

TEST_F(JobRules, MembersSpreadFromTheMiddleByHowManyWent)
{
    using ZANTO::Job::MemberLayout;
    // Ids are counted from the first slot up to the first zero, which is why {0, 5, 6} gives 0 and
    // not 2.
    const std::pair<std::array<uint32_t, 3>, int> cases[] = {
        {{0, 0, 0}, 0}, {{4, 0, 0}, 1}, {{4, 5, 0}, 2}, {{4, 5, 6}, 3}, {{0, 5, 6}, 0}};
    for (const auto& [ids, count] : cases) {
        const WASObject_JobInfo job{
            .job_member_master_id1 = ids[0], .job_member_master_id2 = ids[1], .job_member_master_id3 = ids[2]};
        EXPECT_EQ(MemberLayout::CountOf(job), count);
    }
    // The pivots sit 136 apart and are centred on zero, so a pair stands at half that distance on
    // either side.
    EXPECT_THAT(MemberLayout::PivotsX(2), ElementsAre(-68, 68));
    EXPECT_THAT(MemberLayout::PivotsX(3), ElementsAre(-136, 0, 136));
    EXPECT_THAT(MemberLayout::TurnsZ(3), ElementsAre(11, -1, -4));
}

TEST_F(JobRules, ARowPaysOnceWhenItsFiveSlotsAreFilled)
{
    const auto full = RowOf({1, 2, 3, 4, 5}, "xxxxx");
    const auto paid = RowOf({1, 2, 3, 4, 5}, "xxxxx", true);
    const auto open = RowOf({1, 2, 3, 4, 5}, "xxxx.");
    const auto secondFull = RowOf({6, 7, 8, 9, 1}, "xxxxx");

    EXPECT_TRUE(BingoBoard::CheckBingo(*full));
    EXPECT_FALSE(BingoBoard::CheckBingo(*open));
    // The paid row comes first and is passed over, the open one is not full, and of the two full
    // unpaid rows the earlier in the list wins. The comparison is between pointers, so the very
    // row passed in must come back.
    EXPECT_EQ(BingoBoard::CollectableBingoReward({paid, open, full, secondFull}), full);
    EXPECT_EQ(BingoBoard::CollectableBingoReward({paid, open}), nullptr);

    // With no rows there is none left open, so an empty board counts as complete. Payment plays no
    // part here: a paid row and an unpaid full one together still pass.
    EXPECT_TRUE(BingoBoard::CheckAllBingo({}));
    EXPECT_TRUE(BingoBoard::CheckAllBingo({paid, full}));
    EXPECT_FALSE(BingoBoard::CheckAllBingo({paid, open}));
}

class BingoPreview : public WidgetTest {
protected:
    // GoogleTest constructs the fixture anew for each test, so no marks carry over from one test
    // to the next.
    BingoPreview() : board(Show(R"(<BingoBoardView field="" alarm="true"/>)")->GetComponentInChildren<BingoBoard>()) {}

    /// Each line's slots as they are marked: F fixed, ? blinking, . neither.
    std::vector<std::string> Marks() const
    {
        std::vector<std::string> lines;
        for (const Ref<BingoLine>& line : board->Lines()) {
            std::string marks;
            for (const Ref<BingoElement>& slot : line->Elements()) {
                const Ref<SceneObject> fixed = slot->GetObject().FindDescendant("Fixed");
                const Ref<SceneObject> maybe = slot->GetObject().FindDescendant("Maybe");
                // "Fixed" is asked first, so a slot with both objects active reads as F. The flag
                // read is the object's own, whatever the state of its parents.
                marks += fixed->IsActiveSelf() ? 'F' : maybe->IsActiveSelf() ? '?' : '.';
            }
            lines.push_back(marks);
        }
        return lines;
    }

    Ref<BingoBoard> board;
};

TEST_F(BingoPreview, OneMemberMarksEachOfItsCardsOnTheFirstOpenSlot)
{
    // Cards 1, 2, 2 against a board with one open 1 and two open 2s; a filled 3 and a 1 in a later row stay unmarked.
    board->UpdateBingoBoard({RowOf({1, 2, 3, 2, 5}, "..x.."), RowOf({1, 2, 6, 7, 8}), RowOf({9, 9, 9, 9, 9})});
    // Card 1 takes slot 0, the first 2 takes slot 1 and the second 2 takes slot 3. All three cards
    // are spent in the first row, so the open 1 and 2 of the second row stay bare.
    board->ApplyCollectableBingo({MemberWith(1, {1, 2, 2})}, 1);
    EXPECT_THAT(Marks(), ElementsAre("FF.F.", ".....", "....."));
    EXPECT_TRUE(board->ShowsRewardAlarm());

    // An empty selection has to wipe the earlier marks and the alarm, not leave them standing.
    board->ApplyCollectableBingo({}, 1);
    EXPECT_THAT(Marks(), ElementsAre(".....", ".....", "....."));
    EXPECT_FALSE(board->ShowsRewardAlarm());
    // Open slots are faint, filled ones plain.
    const auto alphaOf = [&](size_t line, size_t slot) {
        return board->Lines()[line]
            ->Elements()[slot]
            ->GetObject()
            .FindDescendant("bingoSprite")
            ->GetComponent<Widget>()
            ->Alpha();
    };
    EXPECT_FLOAT_EQ(alphaOf(0, 0), 0.3f);
    EXPECT_FLOAT_EQ(alphaOf(0, 2), 1);
}

TEST_F(BingoPreview, SeveralMembersMarkWhatAllCarryAsSureAndTheRestAsMaybe)
{
    board->UpdateBingoBoard({RowOf({1, 2, 3, 4, 5}, "..x.."), RowOf({6, 7, 8, 9, 1}), RowOf({9, 9, 9, 9, 9})});
    board->ApplyCollectableBingo({MemberWith(1, {1, 2, 3}), MemberWith(2, {1, 4, 5})}, 1);
    EXPECT_THAT(Marks(), ElementsAre("F?.??", ".....", "....."));
    EXPECT_TRUE(board->ShowsRewardAlarm());

    // Neither member's cards find an open slot.
    board->UpdateBingoBoard({RowOf({1, 2, 3, 4, 5}, "xxxxx"), RowOf({9, 9, 9, 9, 9}), RowOf({9, 9, 9, 9, 9})});
    board->ApplyCollectableBingo({MemberWith(1, {1, 2, 3}), MemberWith(2, {1, 4, 5})}, 1);
    EXPECT_THAT(Marks(), ElementsAre(".....", ".....", "....."));
    EXPECT_FALSE(board->ShowsRewardAlarm());
}

TEST_F(JobRules, TheBadgeMarksASlotMetLockedOnceItOpensAndElseCountsFinishedJobs)
{
    using ZANTO::Job::WASJobStatus;
    // Replaces the whole job list with slots 2 and 4. The end time goes to slot 4 and is empty
    // unless given.
    const auto setJobs = [](WASJobStatus slot2, WASJobStatus slot4, std::string ends = {}) {
        LocalUserData::Instance()->SetJob(
            {Make<WASObject_JobInfo>({.job_slot_master_id = 2, .job_status = uint32_t(slot2)}),
             Make<WASObject_JobInfo>(
                 {.job_slot_master_id = 4, .job_status = uint32_t(slot4), .job_end_datetime = std::move(ends)})});
    };
    // Stored flags outlive a widget, and a leftover jobLockSlot key would keep this from being a
    // first meeting with the slots.
    ZantoPlayerPrefs::DeleteAll();
    setJobs(WASJobStatus::JOB_STATUS_READY, WASJobStatus::JOB_STATUS_LOCK);
    const Ref<SceneObject> screen = Show("<JobProgressBadge/>");
    const Ref<JobProgressChecker> badge = screen->GetComponentInChildren<JobProgressChecker>();
    const Ref<Label> count = Get<Label>("labelJobEndCount");
    // Evaluates by hand, so no check has to wait for a timer. A hidden count reads as "-", and
    // "new " in front means the new-slot mark is active.
    const auto shows = [&] {
        badge->Evaluate();
        const bool mark = Get<Widget>("newJobSlotAlaram")->GetObject().IsActiveSelf();
        return std::string(mark ? "new " : "") + (count->IsActiveSelf() ? count->Text() : "-");
    };

    // A fresh install notes the open slot as old and the locked one as waiting.
    EXPECT_EQ(shows(), "-");
    // The default passed is true, so a false answer proves that the key was written and is not
    // just absent.
    EXPECT_FALSE(ZantoPlayerPrefs::GetBool("jobLockSlot2", true));
    EXPECT_TRUE(ZantoPlayerPrefs::GetBool("jobLockSlot4"));

    setJobs(WASJobStatus::JOB_STATUS_END, WASJobStatus::JOB_STATUS_READY);
    // Slot 4 was noted as locked and is now ready, so the mark shows. Slot 2 has a finished job,
    // yet its count stays hidden while the mark is up.
    EXPECT_EQ(shows(), "new -");
    // The ready card has shown the slot as new.
    ZantoPlayerPrefs::SetBool("jobLockSlot4", false);
    EXPECT_EQ(shows(), "1");
    // A job whose end has passed counts before the server calls it finished.
    setJobs(WASJobStatus::JOB_STATUS_END, WASJobStatus::JOB_STATUS_START, "2001-01-01 00:00:00");
    EXPECT_EQ(shows(), "2");
    setJobs(WASJobStatus::JOB_STATUS_READY, WASJobStatus::JOB_STATUS_READY);
    // With nothing finished the label is hidden; it does not show a zero.
    EXPECT_EQ(shows(), "-");
}

TEST_F(JobRules, ACellInitialisesACardOnlyWhenItsSlotChangesState)
{
    using ZANTO::Job::JobCell;
    using ZANTO::Job::WASJobStatus;
    const Ref<JobCell> cell = Show("<JobSlotCell/>")->GetComponentInChildren<JobCell>();
    const Ref<ObjectSelector> cards = cell->GetComponentInChildren<ObjectSelector>();
    // The end time lies far ahead so that a started job cannot run out during the test.
    const auto job = [](WASJobStatus status) {
        return Make<WASObject_JobInfo>({.job_slot_master_id = 7,
                                        .job_background_master_id = 11,
                                        .job_status = uint32_t(status),
                                        .job_end_datetime = "2099-01-01 00:00:00",
                                        .job_time_min = 30});
    };
    const auto newMark = [&] { return Get<Widget>("New")->GetObject().IsActiveSelf(); };

    // A slot met locked and then open is new once; the same state again leaves its card alone.
    ZantoPlayerPrefs::SetBool("jobLockSlot7", true);
    cell->SetCell(ZANTO::Job::jobCellData{.jobInfo = job(WASJobStatus::JOB_STATUS_READY)});
    // The selector's index follows the state: 0 ready, 1 started, 2 finished, 3 locked.
    EXPECT_EQ(cards->nSelect, 0);
    EXPECT_TRUE(newMark());
    // The flag is raised again as a probe. Initialising the ready card would clear it, so finding
    // it still true after the update shows that the card was left alone.
    ZantoPlayerPrefs::SetBool("jobLockSlot7", true);
    cell->UpdateJobInfo(job(WASJobStatus::JOB_STATUS_READY));
    EXPECT_TRUE(ZantoPlayerPrefs::GetBool("jobLockSlot7"));

    cell->UpdateJobInfo(job(WASJobStatus::JOB_STATUS_START));
    EXPECT_EQ(cards->nSelect, 1);
    // The countdown's end shows the finished card before the server says so, and the server's word wins.
    cell->ForceJobUpdate(WASJobStatus::JOB_STATUS_END, job(WASJobStatus::JOB_STATUS_START));
    EXPECT_EQ(cards->nSelect, 2);
    // The record is the same as before, but the cell now holds the forced finished state, so this
    // counts as a change and card 1 returns.
    cell->UpdateJobInfo(job(WASJobStatus::JOB_STATUS_START));
    EXPECT_EQ(cards->nSelect, 1);

    cell->UpdateJobInfo(job(WASJobStatus::JOB_STATUS_LOCK));
    EXPECT_EQ(cards->nSelect, 3);
    // No card belongs to state 9. The cell takes the number over, while the selector stays on the
    // last card, 3.
    cell->UpdateJobInfo(job(WASJobStatus(9)));
    EXPECT_EQ(cards->nSelect, 3);
    EXPECT_EQ(cell->JobStatus(), 9u);
}

} // namespace
