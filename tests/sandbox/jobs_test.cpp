/*
 * Runs timed jobs and the bingo board that job rewards fill, through the same web requests a
 * client sends, against a sandbox whose clock the tests move by hand. A job goes from start to
 * waiting out its time, or paying gems to skip it, and then to collecting, which pays gold,
 * experience and a bingo card and frees the slot and its members. Requests go through Ask, while
 * Job reads a slot from the profile and EditPlayer changes the account directly to set up states
 * that would take long to reach by play. Refused requests are checked twice over where it matters:
 * by their error and by the state they must leave as it was.
 */
#include "sandbox/handlers/jobs.h"
#include "sandbox/profile.h"
#include "sandbox/sandbox.h"
#include "support/temporary_folder.h"
#include "support/web_asks.h"

#include <gmock/gmock.h>

using namespace sandbox;
using testing::ElementsAre;

namespace {

constexpr uint32_t kShortJob = 1; // 30 minutes, at most 150 gold at job level 1
constexpr uint32_t kLockedJob = 4;
// The values of job_status: ready before a start and again after the reward is collected, start
// while time is left, end once it has run out or was bought off, lock for a slot that cannot be
// started.
constexpr uint32_t kReady = 1;
constexpr uint32_t kStart = 2;
constexpr uint32_t kEnd = 3;
constexpr uint32_t kLock = 4;

// Each test gets a new fixture, so no job, gem or clock change carries over from one test to the
// next.
class SandboxJobs : public testing::Test {
protected:
    SandboxJobs() { servers.Account(); }

    // A refusal comes back inside the answer, where ErrorOf reads it; 0 means the request was
    // accepted.
    JsonObject Ask(WASAPI api, JsonObject body = {})
    {
        return AskAs(servers, servers.Account().idx, api, std::move(body));
    }

    // Places left out are sent as member 0, which stands for an empty place.
    JsonObject Start(uint32_t slot, uint32_t m1, uint32_t m2 = 0, uint32_t m3 = 0)
    {
        return Ask(WASAPI::START_JOB, {{"job_slot_master_id", slot},
                                       {"member_master_id1", m1},
                                       {"member_master_id2", m2},
                                       {"member_master_id3", m3}});
    }

    /// The slot as the profile shows it now.
    JsonObject Job(uint32_t slot)
    {
        // Stays empty if no slot has that number, and Number then throws on the missing key
        // instead of giving a false 0.
        JsonObject view;
        servers.EditPlayer([&](World& world, Account& me) {
            const Json jobs = ProfilePart(world, me, "job");
            for (const Json& each : jobs.as_array()) {
                if (each.at("job_slot_master_id").to_number<uint32_t>() == slot)
                    view = each.as_object();
            }
        });
        return view;
    }

    static uint32_t Number(const JsonObject& record, std::string_view key)
    {
        return record.at(key).to_number<uint32_t>();
    }

    /// Fills every slot of the board but the last one's.
    void AllButOneFilled()
    {
        servers.EditPlayer([](World& world, Account& me) {
            // Fills everything first, then opens one slot again, so the last row alone is one
            // short and the other rows are complete.
            for (BingoRowState& row : BingoBoardOf(world, me).rows)
                row.done.assign(row.done.size(), 1);
            BingoBoardOf(world, me).rows.back().done.back() = 0;
        });
    }

    // Declared before the sandbox because members are built in order and destroyed in reverse: the
    // folder exists when its path is taken and outlives the sandbox using it.
    TemporaryFolder folder;
    Sandbox servers{Options{.data = folder.Path()}};
};

TEST_F(SandboxJobs, AJobGoesOnWhileNobodyAsksAndPaysOnce)
{
    const uint32_t goldBefore = servers.Account().gold;
    ASSERT_EQ(ErrorOf(Start(kShortJob, 1, 2)), 0);

    // Read before the reward is collected, since the member whose card will be paid is looked up
    // in this copy further down.
    const JsonObject running = Job(kShortJob);
    EXPECT_EQ(Number(running, "job_status"), kStart);
    // Two common members earn 40 gold an hour each: 40 in half an hour.
    EXPECT_EQ(Number(running, "job_reward_gold"), 40u);
    EXPECT_THAT((std::array{Number(running, "job_member_master_id1"), Number(running, "job_member_master_id2"),
                            Number(running, "job_member_master_id3")}),
                ElementsAre(1, 2, 0));
    EXPECT_THAT(servers.Account().membersOnJobs, ElementsAre(1, 2));
    EXPECT_NE(ErrorOf(Ask(WASAPI::GET_END_JOB_REWARD, {{"job_slot_master_id", kShortJob}})), 0);

    // No request is made between the start and this point, so the passing of time alone must bring
    // the job to its end.
    servers.clock.Advance(TimeSpan::FromMinutes(31));
    EXPECT_EQ(Number(Job(kShortJob), "job_status"), kEnd);

    const JsonObject reward = Ask(WASAPI::GET_END_JOB_REWARD, {{"job_slot_master_id", kShortJob}});
    ASSERT_EQ(ErrorOf(reward), 0);
    EXPECT_EQ(Number(reward, "job_reward_gold"), 40u);
    EXPECT_EQ(Number(reward, "job_reward_exp"), 60u);
    const uint32_t card = reward.at("job_reward_bingo_card_master_ids").at(0).to_number<uint32_t>();
    // Member 1 carries cards 1 to 3, member 2 cards 4 to 6.
    const uint32_t rewarded = Number(running, "job_reward_member_master_id");
    ASSERT_TRUE(rewarded == 1 || rewarded == 2);
    EXPECT_THAT(card, testing::AllOf(testing::Ge(rewarded * 3 - 2), testing::Le(rewarded * 3)));
    EXPECT_TRUE(reward.contains("job") && reward.contains("bingo"));

    const Account after = servers.Account();
    EXPECT_EQ(after.gold, goldBefore + 40);
    EXPECT_EQ(after.jobExp, 60u);
    EXPECT_TRUE(after.membersOnJobs.empty());
    EXPECT_EQ(Number(Job(kShortJob), "job_status"), kReady);
    // Collecting made the slot ready again, so a second request finds nothing to pay.
    EXPECT_NE(ErrorOf(Ask(WASAPI::GET_END_JOB_REWARD, {{"job_slot_master_id", kShortJob}})), 0);
}

TEST_F(SandboxJobs, ACollectedCardFillsAnOpenSlotThatShowsIt)
{
    uint32_t open = 0;
    servers.EditPlayer([&](World& world, Account& me) {
        // Member 1 carries cards 1, 2 and 3; only card 2 has a place on this board.
        for (BingoRowState& row : BingoBoardOf(world, me).rows) {
            row.cards = {4, 5, 6, 7, 8};
            row.done.assign(5, 0);
        }
        // Cards 1 and 3 are nowhere on the board, so card 2 is the only one of member 1's that can
        // fill a slot, and the reward is certain.
        BingoBoardOf(world, me).rows[1].cards[3] = 2;
        open = 2;
    });
    Start(kShortJob, 1);
    // Exactly the job's length: a job is over at its last minute, not just after it.
    servers.clock.Advance(TimeSpan::FromMinutes(30));
    const JsonObject reward = Ask(WASAPI::GET_END_JOB_REWARD, {{"job_slot_master_id", kShortJob}});
    EXPECT_EQ(reward.at("job_reward_bingo_card_master_ids").at(0).to_number<uint32_t>(), open);
    EXPECT_EQ(servers.Account().State<BingoBoardState>().rows[1].done[3], 1u);
}

TEST_F(SandboxJobs, StartsThatTheRulesForbidAreRefused)
{
    // Member 6 goes out on slot 2 first, which sets up both the busy member and the running slot
    // below. Member 1 stays free, so the rows that send it fail for the reason they name.
    servers.EditPlayer([](World&, Account& me) { me.members.push_back({.id = 6}); });
    Start(2, 6);
    const struct {
        const char* why;
        uint32_t slot, m1, m2, m3;
    } refused[] = {
        {"no member", kShortJob, 0, 0, 0},
        {"a gap before the last place", kShortJob, 1, 0, 2},
        {"the same member twice", kShortJob, 1, 1, 0},
        {"a member on another job", kShortJob, 6, 0, 0},
        {"a member not held", kShortJob, 8, 0, 0},
        {"a locked slot", kLockedJob, 1, 0, 0},
        {"a running slot", 2, 1, 0, 0},
        {"no such slot", 99, 1, 0, 0},
    };
    for (const auto& each : refused)
        EXPECT_NE(ErrorOf(Start(each.slot, each.m1, each.m2, each.m3)), 0) << each.why;
    // Only the first start left a trace; a refused one must not take its members.
    EXPECT_THAT(servers.Account().membersOnJobs, ElementsAre(6));
    EXPECT_EQ(Number(Job(kShortJob), "job_status"), kReady);
    EXPECT_EQ(Number(Job(kLockedJob), "job_status"), kLock);
}

TEST_F(SandboxJobs, FinishingNowCostsAGemPerFiveMinutesLeftRoundedUp)
{
    // The rate is 1 gem per 5 minutes. 30 minutes left cost 6; 29:59 left, also 6; 4 minutes, 1. The client's
    // claim of a tutorial does not make it free while the server knows of none playing.
    const struct {
        double minutesGone;
        uint32_t price;
    } cases[] = {{0, 6}, {1.0 / 60, 6}, {5, 5}, {26, 1}};
    for (const auto& each : cases) {
        // The price is checked against a balance of 100, so what the round before left over must
        // not count.
        servers.Give({.gems = 100});
        ASSERT_EQ(ErrorOf(Start(kShortJob, 1)), 0);
        servers.clock.Advance(TimeSpan::FromMinutes(each.minutesGone));
        ASSERT_EQ(ErrorOf(Ask(WASAPI::END_JOB_NOW, {{"job_slot_master_id", kShortJob}, {"is_tutorial", 1}})), 0);
        EXPECT_EQ(servers.Account().gems, 100 - each.price) << each.minutesGone;
        EXPECT_EQ(Number(Job(kShortJob), "job_status"), kEnd);
        // Frees the slot and member 1; without it the next round's start would be refused.
        Ask(WASAPI::GET_END_JOB_REWARD, {{"job_slot_master_id", kShortJob}});
    }

    // Two gems against a price of 6 for the full 30 minutes: the refusal must take nothing and
    // leave the job running.
    servers.Give({.gems = 2});
    Start(kShortJob, 1);
    EXPECT_NE(ErrorOf(Ask(WASAPI::END_JOB_NOW, {{"job_slot_master_id", kShortJob}})), 0);
    EXPECT_EQ(servers.Account().gems, 2u);
    EXPECT_EQ(Number(Job(kShortJob), "job_status"), kStart);
}

TEST_F(SandboxJobs, TheJobLevelRisesOnlyWithEnoughExperienceAndRaisesTheGoldMaximum)
{
    EXPECT_NE(ErrorOf(Ask(WASAPI::LEVEL_UP_JOB_LEVEL)), 0);
    // The step to level 2 uses up 100 of the 130, and the other 30 stay on the account.
    servers.EditPlayer([](World&, Account& me) { me.jobExp = 130; });
    ASSERT_EQ(ErrorOf(Ask(WASAPI::LEVEL_UP_JOB_LEVEL)), 0);
    EXPECT_EQ(servers.Account().jobLevel, 2u);
    EXPECT_EQ(servers.Account().jobExp, 30u);
    EXPECT_EQ(Number(Job(kShortJob), "job_reward_gold_max"), 187u);

    // Level 10 is the top, so even plenty of experience buys no further level.
    servers.EditPlayer([](World&, Account& me) {
        me.jobLevel = 10;
        me.jobExp = 5000;
    });
    EXPECT_NE(ErrorOf(Ask(WASAPI::LEVEL_UP_JOB_LEVEL)), 0);
}

TEST_F(SandboxJobs, EachRowPaysOnceAndTheWholeBoardPaysTenGemsAndDealsAnother)
{
    const DateTime dealt = servers.Account().bingoStart;
    EXPECT_NE(ErrorOf(Ask(WASAPI::GET_BINGO_ROW_REWARD, {{"bingo_row_number", 1}})), 0);
    AllButOneFilled();
    // Taken before any row is paid, so the sums below cover row 1's reward as well as the whole
    // board's.
    const Account before = servers.Account();

    ASSERT_EQ(ErrorOf(Ask(WASAPI::GET_BINGO_ROW_REWARD, {{"bingo_row_number", 1}})), 0);
    EXPECT_NE(ErrorOf(Ask(WASAPI::GET_BINGO_ROW_REWARD, {{"bingo_row_number", 1}})), 0);
    EXPECT_NE(ErrorOf(Ask(WASAPI::GET_BINGO_ROW_REWARD, {{"bingo_row_number", 3}})), 0);
    EXPECT_NE(ErrorOf(Ask(WASAPI::GET_BINGO_ALL_COMPLETE_REWARD)), 0);
    EXPECT_EQ(servers.Account().gold, before.gold + 3000);

    servers.EditPlayer([](World& world, Account& me) { BingoBoardOf(world, me).rows.back().done.back() = 1; });
    // Moves the time on so that the new board's start is strictly later than the old one's.
    servers.clock.Advance(TimeSpan::FromMinutes(1));
    // Row 2 has not been asked for: the whole board's reward pays it too.
    const JsonObject complete = Ask(WASAPI::GET_BINGO_ALL_COMPLETE_REWARD);
    ASSERT_EQ(ErrorOf(complete), 0);
    Account after = servers.Account();
    EXPECT_EQ(after.dirtyMoney, before.dirtyMoney + 500);
    // Ten of the 30 gems are for the whole board; the rest come from rows not yet claimed, while
    // row 1 is not paid again.
    EXPECT_EQ(after.gems, before.gems + 20 + 10);
    EXPECT_GT(after.bingoStart, dealt);
    for (const BingoRowState& row : after.State<BingoBoardState>().rows) {
        EXPECT_FALSE(row.rewarded);
        EXPECT_THAT(row.done, ElementsAre(0, 0, 0, 0, 0));
    }
    EXPECT_TRUE(complete.contains("bingo"));
}

TEST_F(SandboxJobs, ANewBoardIsDealtOnlyOnceTheOldOneHasRunItsTime)
{
    AllButOneFilled();
    // Reads the stored state without a request, so looking cannot itself cause a new deal. The
    // filled slot marks the old board, as a new one starts empty.
    const auto firstSlotFilled = [&] { return servers.Account().State<BingoBoardState>().rows[0].done[0]; };
    Ask(WASAPI::GET_BINGO);
    EXPECT_EQ(firstSlotFilled(), 1u);
    servers.clock.Advance(TimeSpan::FromHours(24));
    Ask(WASAPI::GET_BINGO);
    EXPECT_EQ(firstSlotFilled(), 0u);
}

} // namespace
