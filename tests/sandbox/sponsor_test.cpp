/*
 * Checks the daily sponsor challenge end to end against an in-process Sandbox: requests go out
 * through Ask as the player's web calls, and their effect is read back from the profile. A test
 * moves the clock to a weekday with GoTo, reads the day's challenge with First, and passes its
 * sponsor_idx to the requests that follow. Guns, gems and wins are set directly through
 * EditPlayer, so no battle or purchase has to be played. Each test gets a new folder and sandbox.
 * The clock moves forward only, so the order of steps within a test matters.
 */
#include "sandbox/handlers/sponsors.h"
#include "sandbox/profile.h"
#include "sandbox/refusal.h"
#include "sandbox/sandbox.h"
#include "support/seasoned_player.h"
#include "support/temporary_folder.h"
#include "support/web_asks.h"

#include <gmock/gmock.h>

using namespace sandbox;

namespace {

// In the samples Mondays belong to company 1, whose guns are 101, 203 and 301; Fridays are days of any guns.
constexpr uint32_t kCompanyGuns[] = {101, 203, 301};
// Outside the company's list above, which is no bar on a day of any guns.
constexpr uint32_t kOtherGun = 102;

class SandboxSponsor : public testing::Test {
protected:
    SandboxSponsor() { servers.Account(); }

    /// Midday of the next such day of the week: 1 Monday ... 5 Friday.
    void GoTo(int dayOfWeek)
    {
        // Always a day to come, whose challenges have not been drawn yet.
        DateTime now = servers.clock.Now().Date().AddDays(1).AddHours(12);
        // Starting from a Monday, GoTo(1) begins at Tuesday and ends on the Monday a week later.
        // The argument must be a value that DayOfWeek can return, or the loop does not end.
        while (now.DayOfWeek() != dayOfWeek)
            now = now.AddDays(1);
        servers.clock.Set(now);
    }

    JsonObject Ask(WASAPI api, JsonObject body = {})
    {
        return AskAs(servers, servers.Account().idx, api, std::move(body));
    }

    /// Today's first challenge as the profile shows it.
    JsonObject First()
    {
        JsonObject view;
        // World and account are handed to the callback alone, so the record is copied out into
        // view. A day without a challenge makes at(0) throw.
        servers.EditPlayer(
            [&](World& world, Account& me) { view = ProfilePart(world, me, "sponsor").as_array().at(0).as_object(); });
        return view;
    }

    // In slot order: index 0 is slot 1. A zero stands for an empty slot.
    std::vector<uint32_t> Guns(const JsonObject& challenge)
    {
        return {Number(challenge, "gun_master_id1"), Number(challenge, "gun_master_id2"),
                Number(challenge, "gun_master_id3")};
    }

    static uint32_t Number(const JsonObject& record, std::string_view key)
    {
        return record.at(key).to_number<uint32_t>();
    }

    // Declared before the sandbox that keeps its data there, so it is made first and removed last.
    TemporaryFolder folder;
    Sandbox servers{Options{.data = folder.Path()}};
};

TEST_F(SandboxSponsor, ACompanyDayDrawsThreeOfTheSponsorsGunsAndRedrawsThemForGems)
{
    servers.EditPlayer([](World&, Account& me) {
        for (uint32_t gun : kCompanyGuns)
            Obtain(me.guns, gun);
        // A redraw costs 10 in the samples: 15 leaves 5 after the first, too few for a second.
        me.gems = 15;
    });
    GoTo(1);
    const JsonObject before = First();
    // Exactly three guns to choose from leave one possible set, and only its order can vary. A
    // redraw gives the same set, so it is checked by its price.
    EXPECT_THAT(Guns(before), testing::UnorderedElementsAreArray(kCompanyGuns));
    EXPECT_EQ(Number(before, "sponsor_idx"), Number(First(), "sponsor_idx")) << "the same all day";

    const uint32_t idx = Number(before, "sponsor_idx");
    EXPECT_NE(
        ErrorOf(Ask(WASAPI::SET_SPONSOR_GUN, {{"sponsor_idx", idx}, {"gun_slot_number", 1}, {"gun_master_id", 101}})),
        0)
        << "the sponsor chooses on its own day";
    ASSERT_EQ(ErrorOf(Ask(WASAPI::REFRESH_SPONSOR_GUN, {{"sponsor_idx", idx}})), 0);
    EXPECT_EQ(servers.Account().gems, 5u);
    EXPECT_NE(ErrorOf(Ask(WASAPI::REFRESH_SPONSOR_GUN, {{"sponsor_idx", idx}})), 0) << "too few gems";

    // The next day is another company's, and yesterday's challenge is over.
    servers.clock.Advance(TimeSpan::FromDays(1));
    EXPECT_NE(Number(First(), "sponsor_idx"), idx);
    EXPECT_NE(ErrorOf(Ask(WASAPI::REFRESH_SPONSOR_GUN, {{"sponsor_idx", idx}})), 0);
}

TEST_F(SandboxSponsor, ACompanyDayFoundWithTooFewOfItsGunsIsDrawnOnceTheThirdIsWon)
{
    servers.EditPlayer([](World&, Account& me) {
        // The account may start with some of these guns. All three are taken away before two are
        // given, which leaves it exactly one short of a draw.
        std::erase_if(me.guns, [](const Gun& gun) { return std::ranges::count(kCompanyGuns, gun.id) != 0; });
        Obtain(me.guns, kCompanyGuns[0]);
        Obtain(me.guns, kCompanyGuns[1]);
    });
    GoTo(1);
    // Two guns do not give a partial draw: all three slots stay 0, yet the challenge already has
    // its sponsor_idx.
    EXPECT_THAT(Guns(First()), testing::Each(0u));
    const uint32_t idx = Number(First(), "sponsor_idx");

    servers.EditPlayer([](World&, Account& me) { Obtain(me.guns, kCompanyGuns[2]); });
    const JsonObject drawn = First();
    EXPECT_THAT(Guns(drawn), testing::UnorderedElementsAreArray(kCompanyGuns));
    EXPECT_EQ(Number(drawn, "sponsor_idx"), idx) << "still the day's challenge";
    // Compared slot by slot, because a second draw of the same three guns could come in another
    // order.
    EXPECT_EQ(Guns(First()), Guns(drawn)) << "drawn once";
}

TEST_F(SandboxSponsor, OnADayOfAnyGunsThePlayerFillsTheSlotsWithGunsOfTheirOwn)
{
    servers.EditPlayer([](World&, Account& me) { me.guns.push_back({.id = kOtherGun}); });
    GoTo(5);
    const JsonObject day = First();
    EXPECT_THAT(Guns(day), testing::ElementsAre(0, 0, 0));
    const uint32_t idx = Number(day, "sponsor_idx");
    const auto set = [&](uint32_t slot, uint32_t gun) {
        return ErrorOf(
            Ask(WASAPI::SET_SPONSOR_GUN, {{"sponsor_idx", idx}, {"gun_slot_number", slot}, {"gun_master_id", gun}}));
    };
    EXPECT_EQ(set(2, kOtherGun), 0);
    EXPECT_THAT(Guns(First()), testing::ElementsAre(0, kOtherGun, 0));
    EXPECT_EQ(set(1, kOtherGun), 0);
    EXPECT_THAT(Guns(First()), testing::ElementsAre(kOtherGun, 0, 0)) << "a gun leaves the slot it was in";
    EXPECT_NE(set(4, kOtherGun), 0) << "no such slot";
    // Slot 3 exists, unlike slot 4 above, so the slot is not what gets this refused.
    EXPECT_NE(set(3, 999), 0) << "not owned";
    EXPECT_NE(ErrorOf(Ask(WASAPI::REFRESH_SPONSOR_GUN, {{"sponsor_idx", idx}})), 0);
}

TEST_F(SandboxSponsor, ANewPlayerNeverWaitsMoreThanTwoDaysForAnOpenSponsorAndAThirdLeaguesFindsAMakersDay)
{
    // A day is open when it takes any guns or when the servers could draw three of the maker's from the player's.
    struct Week {
        std::vector<bool> open;
        bool makersDayOpen = false;
    };
    // After the first GoTo each step lands on the very next day, so the seven records are
    // consecutive. A second call carries on with the following week.
    const auto aWeek = [&] {
        Week week;
        for (int day = 0; day < 7; ++day) {
            GoTo(day);
            const JsonObject first = First();
            const bool anyGuns = Number(first, "gun_company_master_id") == 99;
            const bool drawn = std::ranges::none_of(Guns(first), [](uint32_t gun) { return gun == 0; });
            week.open.push_back(anyGuns || drawn);
            week.makersDayOpen = week.makersDayOpen || (!anyGuns && drawn);
        }
        return week;
    };
    const Week first = aWeek();
    for (size_t day = 0; day < first.open.size(); ++day) {
        const size_t days = first.open.size();
        // The week wraps round, as the schedule repeats: from day 5 the three days are 5, 6 and 0.
        const bool shut = !first.open[day] && !first.open[(day + 1) % days] && !first.open[(day + 2) % days];
        EXPECT_FALSE(shut) << "three days in a row shut, from day " << day;
    }
    // The third league's guns make three of one maker's.
    seasoned_player::Give(servers);
    EXPECT_TRUE(aWeek().makersDayOpen) << "such a player would never see the sponsor's roulette";
}

TEST_F(SandboxSponsor, AWonChallengesRewardIsCollectedOnceAndCountsTowardTheDay)
{
    GoTo(5);
    const uint32_t idx = Number(First(), "sponsor_idx");
    EXPECT_NE(ErrorOf(Ask(WASAPI::GET_CHALLENGE_REWARD, {{"sponsor_idx", idx}})), 0) << "nothing won yet";
    servers.EditPlayer([&](World& world, Account& me) { WinSponsorChallenge(world, me, idx); });
    // The status is 1 while a won reward waits, and 0 again once it is collected.
    EXPECT_EQ(Number(First(), "reward_status"), 1u);

    const JsonObject reward = Ask(WASAPI::GET_CHALLENGE_REWARD, {{"sponsor_idx", idx}});
    ASSERT_EQ(ErrorOf(reward), 0);
    EXPECT_FALSE(reward.at("sponsor_challenge_rewards").as_array().empty());
    EXPECT_EQ(reward.at("sponsor_reward_count").to_number<uint32_t>(), 1u);
    EXPECT_EQ(Number(First(), "reward_status"), 0u);
    EXPECT_NE(ErrorOf(Ask(WASAPI::GET_CHALLENGE_REWARD, {{"sponsor_idx", idx}})), 0) << "collected already";

    // Exactly the price of a reset in the samples, so the balance ends at 0.
    servers.EditPlayer([](World&, Account& me) { me.gems = 50; });
    const JsonObject reset = Ask(WASAPI::RESET_SPONSOR_REWARD_COUNT);
    ASSERT_EQ(ErrorOf(reset), 0);
    EXPECT_EQ(reset.at("sponsor_reward_count").to_number<uint32_t>(), 0u);
    EXPECT_EQ(servers.Account().gems, 0u);
}

} // namespace
