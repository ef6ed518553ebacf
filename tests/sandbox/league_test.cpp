/*
 * Tests the league rules of an in-process sandbox: fame and ranks, battle boxes, the star box,
 * missions, and how seasons end and pay. The tests put the player into a chosen state through
 * EditPlayer, act through web requests or finished battles, and then check the replies and the
 * stored account. Time moves only when a test advances the sandbox's clock, so waits, daily counts
 * and season ends happen at exact moments. Order matters in many tests: a battle changes fame and
 * marks the season as fought, and asking for the last season is itself what pays its reward.
 */
#include "sandbox/families.h"
#include "sandbox/handlers/league.h"
#include "sandbox/profile.h"
#include "sandbox/sandbox.h"
#include "support/temporary_folder.h"
#include "support/web_asks.h"

#include <gmock/gmock.h>

using namespace sandbox;

namespace {

// The price of skipping a box's wait, for each five minutes that remain.
constexpr uint32_t kGemsPerFiveMinutes = 1;
// Stars that one opening of the star box uses up. The star box test wins 21 battles, spends 20
// stars on two openings and has one left.
constexpr uint32_t kStarsToOpen = 10;

class SandboxLeague : public testing::Test {
protected:
    // The returned account is dropped, since the call is made for its effect on the sandbox before
    // a test body edits the player.
    SandboxLeague() { servers.Account(); }

    JsonObject Ask(WASAPI api, JsonObject body = {})
    {
        return AskAs(servers, servers.Account().idx, api, std::move(body));
    }

    // A missing key throws from at(), so a reply without the field fails the test instead of
    // reading as 0.
    static uint32_t Number(const Json& record, std::string_view key)
    {
        return record.as_object().at(key).to_number<uint32_t>();
    }

    /// Ends a battle for the player as the battle server would, and gives its "battle_result".
    JsonObject Battle(bool won, bool againstComputer = false)
    {
        // Filled by reference inside the edit, so the battle's changes to the account and its
        // reply come from the same step. The reply is returned once the edit is over.
        JsonObject result;
        servers.EditPlayer([&](World& world, Account& me) {
            result = LeagueBattleResult(world, me, won, againstComputer).as_object();
        });
        return result;
    }

    // Declared before the sandbox, which takes its path. Members are destroyed in reverse order,
    // so the sandbox is gone before its folder is.
    TemporaryFolder folder;
    Sandbox servers{Options{.data = folder.Path()}};
};

TEST_F(SandboxLeague, TheGroupIsTheLeaguesPlayersByFameAndTheTopListSpansEveryLeague)
{
    servers.EditPlayer([](World&, Account& me) {
        me.fame = 60;
        me.league = 1;
    });
    const JsonObject group = Ask(WASAPI::GET_LEAGUE_MY_GROUP_RANK).at("league_group_ranking").as_object();
    const auto& rows = group.at("ranking").as_array();
    ASSERT_GT(rows.size(), 8u);
    // The largest value lets the first row pass the falling-fame check whatever its fame is. mine
    // stays 0 when no row carries the player's id, which is why ranks are counted from 1.
    uint32_t previous = UINT32_MAX, mine = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(Number(rows[i], "league_master_id"), 1u);
        // Equal fame may stand in neighbouring rows, but ranks are still the plain positions 1, 2,
        // 3, with no shared rank.
        EXPECT_LE(Number(rows[i], "user_fame"), previous);
        EXPECT_EQ(Number(rows[i], "league_group_rank"), i + 1);
        previous = Number(rows[i], "user_fame");
        if (rows[i].at("account_idx").to_number<uint64_t>() == servers.Account().idx)
            mine = uint32_t(i) + 1;
    }
    EXPECT_NE(mine, 0u);

    // The reply is kept in a variable because top refers into it; a reference into a temporary
    // reply would dangle.
    const JsonObject topReply = Ask(WASAPI::GET_LEAGUE_TOP_RANK);
    const auto& top = topReply.at("league_top_ranking").as_array();
    EXPECT_EQ(top.size(), 200u);
    // The player is in league 1, yet the first entry is from league 10, so this list is not
    // confined to the player's own league.
    EXPECT_EQ(Number(top[0], "league_master_id"), 10u);
    EXPECT_EQ(Number(top[199], "league_group_rank"), 200u);
}

TEST_F(SandboxLeague, ThePlayersThatTheServersMakeUpShowAGunnerACarAndGunsOnTheirProfiles)
{
    // Ids come from two sources, the player's league group and a rival family, because both show
    // players whose profiles the client can ask for.
    std::vector<uint64_t> others;
    const JsonObject group = Ask(WASAPI::GET_LEAGUE_MY_GROUP_RANK).at("league_group_ranking").as_object();
    for (const auto& row : group.at("ranking").as_array())
        others.push_back(row.at("account_idx").to_number<uint64_t>());
    servers.Transact([&](World& world) {
        MakeRivalFamilies(world);
        others.push_back(world.State<Families>().all.front().members.front().id);
    });
    for (const uint64_t other : others) {
        // The group also holds the player's own row, and only the made-up players are under test
        // here.
        if (other == servers.Account().idx)
            continue;
        const JsonObject profile = Ask(WASAPI::GET_USER_INFO, {{"target_account_idx", other}});
        // A part that is present but null fails too, since is_object() is false for it.
        for (const char* part : {"target_character", "target_car", "target_gun1", "target_gun2", "target_driver_gun"})
            EXPECT_TRUE(profile.at(part).is_object()) << part << " of account " << other;
        // Their records agree with the fame they have: no best below it, and a league that holds it.
        const uint32_t fame = Number(profile.at("target_league"), "user_fame");
        EXPECT_GE(Number(profile.at("target_user"), "user_highest_fame"), fame) << other;
        servers.Transact([&](World& world) {
            // The league's row gives the range that its players' fame must lie in, from
            // RelegateFame up to but not including PromoteFame. For Bronze II that is 70 to 249:
            // fame 240 fits, and 250 already belongs to the next league.
            const Row& league = world.tables["league"].Get(Number(profile.at("target_league"), "league_master_id"));
            EXPECT_GE(fame, league.Number("RelegateFame")) << other;
            EXPECT_LT(fame, league.Number("PromoteFame")) << other;
        });
    }
}

TEST_F(SandboxLeague, FameMovesLeaguesBothWaysAndRecordsPayOnce)
{
    // Bronze II runs from 100 to 250 and is left below 70.
    servers.EditPlayer([](World&, Account& me) {
        // The records are set to the same height as the current state, so one win passes both of
        // them: fame goes from 240 to 270, which crosses the 250 that leads to league 3.
        me.fame = 240;
        me.league = 2;
        me.highestLeague = 2;
        me.highestFame = 240;
    });
    const JsonObject win = Battle(true);
    EXPECT_EQ(Number(win, "old_fame"), 240u);
    EXPECT_EQ(Number(win, "new_fame"), 270u);
    EXPECT_EQ(Number(win, "new_league_master_id"), 3u);
    EXPECT_EQ(win.at("rewards_highest_league").as_array().size(), 1u); // Silver I's first-arrival reward
    EXPECT_EQ(win.at("rewards_highest_fame").as_array().size(), 1u);

    // Only fame changes here. The league stays 3 and the fame record stays at the 270 just
    // reached, so neither a loss nor a smaller climb can pay the record reward again.
    servers.EditPlayer([](World&, Account& me) { me.fame = 225; });
    const JsonObject loss = Battle(false);
    // A loss takes 20 where a win gave 30: 225 becomes 205.
    EXPECT_EQ(Number(loss, "new_fame"), 205u);
    EXPECT_EQ(Number(loss, "new_league_master_id"), 2u); // below Silver I's 220
    EXPECT_TRUE(loss.at("rewards_highest_fame").as_array().empty());

    // Fame 235 is above the 220 at which league 3 is lost, but a player in league 2 must reach 250
    // to enter it. The two ranges overlap, so between these values the current league decides, and
    // one win does not undo a relegation.
    const JsonObject back = Battle(true);
    EXPECT_EQ(Number(back, "new_league_master_id"), 2u); // 235: not yet at 250
    EXPECT_TRUE(back.at("rewards_highest_league").as_array().empty());
    EXPECT_GT(servers.Account().gold, 0u);
}

TEST_F(SandboxLeague, ABoxUnlocksOneAtATimeAndIsFinishedForGemsByStartedFiveMinutes)
{
    servers.EditPlayer([](World&, Account& me) {
        me.gems = 100;
        // The first grades wait 300 s and 3600 s.
        me.pvpBoxes = {{.id = 7, .masterId = 11, .slot = 1}, {.id = 8, .masterId = 12, .slot = 2}};
    });
    // Box 8, with the 3600 s wait, is started first. While it runs, box 7 may not start, and box 8
    // itself may not be opened before its time is up.
    ASSERT_EQ(ErrorOf(Ask(WASAPI::START_LEAGUE_PVP_BOX, {{"league_pvp_box_idx", 8}})), 0);
    EXPECT_NE(ErrorOf(Ask(WASAPI::START_LEAGUE_PVP_BOX, {{"league_pvp_box_idx", 7}})), 0);
    EXPECT_NE(ErrorOf(Ask(WASAPI::OPEN_LEAGUE_PVP_BOX, {{"league_pvp_box_idx", 8}})), 0);

    // After 2999.5 s there are 600.5 s left. The half second tells the two ways of rounding apart:
    // cut to 600 s it is two five-minute steps, while 601 s would have started a third.
    servers.clock.Advance(TimeSpan::FromSeconds(3600 - 600.5));
    ASSERT_EQ(ErrorOf(Ask(WASAPI::RESET_COOLTIME_LEAGUE_PVP_BOX, {{"league_pvp_box_idx", 8}})), 0);
    // The price cuts the fraction, as the client's does: 600.5 s cost two times five minutes.
    EXPECT_EQ(servers.Account().gems, 100 - 2 * kGemsPerFiveMinutes);

    const JsonObject opened = Ask(WASAPI::OPEN_LEAGUE_PVP_BOX, {{"league_pvp_box_idx", 8}});
    ASSERT_EQ(ErrorOf(opened), 0);
    EXPECT_FALSE(opened.at("league_pvp_box_rewards").as_array().empty());
    // Opening removes the box from the account, so a second request for the same id is refused.
    EXPECT_EQ(servers.Account().pvpBoxes.size(), 1u);
    EXPECT_NE(ErrorOf(Ask(WASAPI::OPEN_LEAGUE_PVP_BOX, {{"league_pvp_box_idx", 8}})), 0);
    // With the other box done, the first may start.
    EXPECT_EQ(ErrorOf(Ask(WASAPI::START_LEAGUE_PVP_BOX, {{"league_pvp_box_idx", 7}})), 0);
}

TEST_F(SandboxLeague, TheStarBoxNeedsItsStarsAndOpensTwiceADay)
{
    // 21 wins, each bringing one star: enough for two openings and one star over.
    for (uint32_t i = 0; i < 2 * kStarsToOpen + 1; ++i)
        Battle(true);
    uint32_t idx = 0;
    servers.EditPlayer([&](World& world, Account& me) {
        idx = Number(ProfilePart(world, me, "league_star_box"), "league_star_box_idx");
        // last_get_star holds what the latest battle brought, not the running total of 21.
        EXPECT_EQ(Number(ProfilePart(world, me, "league_star_box"), "last_get_star"), 1u);
    });
    EXPECT_EQ(ErrorOf(Ask(WASAPI::OPEN_LEAGUE_STAR_BOX, {{"league_star_box_idx", idx}})), 0);
    EXPECT_EQ(ErrorOf(Ask(WASAPI::OPEN_LEAGUE_STAR_BOX, {{"league_star_box_idx", idx}})), 0);
    EXPECT_NE(ErrorOf(Ask(WASAPI::OPEN_LEAGUE_STAR_BOX, {{"league_star_box_idx", idx}})), 0); // opens used up
    // A new day renews the openings, so what refuses this request is the one star held against the
    // ten needed.
    servers.clock.Advance(TimeSpan::FromDays(1));
    EXPECT_NE(ErrorOf(Ask(WASAPI::OPEN_LEAGUE_STAR_BOX, {{"league_star_box_idx", idx}})), 0); // one star left
}

TEST_F(SandboxLeague, AMissionCountsWinsIsCollectedWithinTheDailyCountAndCanBeGivenUp)
{
    // Asks anew at each call, so it shows the mission as it stands after the battles or the giving
    // up in between.
    const auto mission = [&] { return Ask(WASAPI::GET_LEAGUE_PVP_MISSION).at("league_pvp_mission").as_object(); };
    const JsonObject first = mission();
    // A mission whose count is not yet full cannot be collected.
    EXPECT_NE(ErrorOf(Ask(WASAPI::GET_LEAGUE_PVP_MISSION_REWARD)), 0);

    const JsonObject other = Ask(WASAPI::GIVE_UP_LEAGUE_PVP_MISSION).at("league_pvp_mission").as_object();
    // Giving up hands out a replacement under a new id, with its count back at 0.
    EXPECT_NE(Number(other, "league_pvp_mission_idx"), Number(first, "league_pvp_mission_idx"));
    EXPECT_EQ(Number(other, "complete_count"), 0u);

    // Six wins reach any need up to six. The equality below also requires the count to stop at
    // need_count when the need is smaller than six.
    for (uint32_t i = 0; i < 6; ++i)
        Battle(true);
    const JsonObject done = mission();
    EXPECT_EQ(Number(done, "complete_count"), Number(done, "need_count"));
    const JsonObject collected = Ask(WASAPI::GET_LEAGUE_PVP_MISSION_REWARD);
    ASSERT_EQ(ErrorOf(collected), 0);
    EXPECT_EQ(collected.at("league_pvp_mission_rewards").as_array().size(), 1u);
    // The reply to collecting already carries the mission's next state: one reward counted for the
    // day and progress starting from 0.
    EXPECT_EQ(Number(collected.at("league_pvp_mission"), "reward_count"), 1u);
    EXPECT_EQ(Number(collected.at("league_pvp_mission"), "complete_count"), 0u);
}

TEST_F(SandboxLeague, ASeasonEndsOnTheClockKeepsItsTopPlayersAndPaysItsRewardOnce)
{
    // The battle makes this a season the player fought in; a season without one has no rank and
    // pays nothing. Fame is set afterwards because the battle itself moves it.
    Battle(false);
    servers.EditPlayer([](World&, Account& me) {
        me.fame = 3;
        me.league = 1;
    });
    EXPECT_EQ(Number(Ask(WASAPI::GET_LEAGUE_SCHEDULE).at("league_schedule"), "season"), 1u);
    // In the first season no season lies behind, so the key is absent from the reply.
    EXPECT_FALSE(Ask(WASAPI::GET_LEAGUE_LAST_SEASON).contains("last_season"));
    EXPECT_TRUE(Ask(WASAPI::GET_LEAGUE_HALL_OF_FAME).at("league_hall_of_fame").as_array().empty());

    servers.clock.Advance(TimeSpan::FromDays(7));
    // Read after the clock has moved but before the last season is asked for, because that request
    // pays the reward.
    const uint32_t gems = servers.Account().gems;
    const uint32_t gold = servers.Account().gold;
    const JsonObject last = Ask(WASAPI::GET_LEAGUE_LAST_SEASON);
    EXPECT_EQ(Number(last.at("last_season"), "season"), 1u);
    EXPECT_EQ(Number(last.at("last_season"), "user_fame"), 3u);
    const uint32_t rank = Number(last.at("last_season"), "rank");
    EXPECT_GT(rank, 10u); // the least of Bronze I's rivals has more fame
    // Ranks 11 to 100 of Bronze, 10 gems, and finishing in Bronze I, 200 gold; not Bronze II's 400.
    ASSERT_EQ(last.at("last_season_reward").as_array().size(), 2u);
    EXPECT_EQ(servers.Account().gems, gems + 10);
    EXPECT_EQ(servers.Account().gold, gold + 200);
    // The same request again shows the season but must not add to the balances.
    Ask(WASAPI::GET_LEAGUE_LAST_SEASON);
    EXPECT_EQ(servers.Account().gems, gems + 10);
    EXPECT_EQ(servers.Account().gold, gold + 200);

    // Kept in a variable because hall refers into the reply.
    const JsonObject fame = Ask(WASAPI::GET_LEAGUE_HALL_OF_FAME);
    const auto& hall = fame.at("league_hall_of_fame").as_array();
    ASSERT_EQ(hall.size(), 1u);
    EXPECT_EQ(Number(hall[0], "season"), 1u);
    EXPECT_EQ(hall[0].at("season_top_ranking").as_array().size(), 10u);
    EXPECT_EQ(Number(Ask(WASAPI::GET_LEAGUE_SCHEDULE).at("league_schedule"), "season"), 2u);
}

TEST_F(SandboxLeague, TheNewSeasonsProfileKeepsNoGroupRankOfTheSeasonBefore)
{
    Battle(true);
    // Reads the rank from the profile without a group request, since asking for the group is what
    // brings the shown rank up to date in the new season.
    const auto rank = [&] {
        uint32_t shown = 0;
        servers.EditPlayer(
            [&](World& world, Account& me) { shown = Number(ProfilePart(world, me, "league"), "league_group_rank"); });
        return shown;
    };
    // The rank must be set before the season ends, or the 0 expected afterwards would prove
    // nothing.
    ASSERT_NE(rank(), 0u);

    servers.clock.Advance(TimeSpan::FromDays(7));
    EXPECT_EQ(rank(), 0u) << "the last season's rank stood in the new season's league panel";
    const JsonObject group = Ask(WASAPI::GET_LEAGUE_MY_GROUP_RANK);
    const auto& rows = group.at("league_group_ranking").at("ranking").as_array();
    const auto mine = std::ranges::find_if(
        rows, [&](const Json& row) { return row.at("account_idx").to_number<uint64_t>() == servers.Account().idx; });
    ASSERT_NE(mine, rows.end());
    EXPECT_EQ(rank(), Number(*mine, "league_group_rank")) << "the panel and the group's list agree once it is asked";
}

TEST_F(SandboxLeague, SeasonsSatOutRewardNothingAndLeaveTheSeasonFoughtToBeShownAndPaidOnce)
{
    // Gives copies of both balances, so a pair taken earlier stays as it was when the account
    // changes.
    const auto currencies = [&] { return std::pair{servers.Account().gems, servers.Account().gold}; };
    Battle(false);
    servers.EditPlayer([](World&, Account& me) {
        me.fame = 3;
        me.league = 1;
    });
    const auto before = currencies();

    // Twelve seasons end while the player is away, the first of them the one fought in.
    servers.clock.Advance(TimeSpan::FromDays(90));
    // A season lasts 7 days: 90 days hold twelve full ones (84 days) and 6 days of the thirteenth.
    EXPECT_EQ(Number(Ask(WASAPI::GET_LEAGUE_SCHEDULE).at("league_schedule"), "season"), 13u);
    EXPECT_EQ(currencies(), before) << "nothing is paid before it is shown";
    const JsonObject away = Ask(WASAPI::GET_LEAGUE_LAST_SEASON);
    // The season shown is the one fought in, 1, and not 12, the latest that ended.
    EXPECT_EQ(Number(away.at("last_season"), "season"), 1u);
    EXPECT_GT(Number(away.at("last_season"), "rank"), 10u);
    EXPECT_EQ(away.at("last_season_reward").as_array().size(), 2u);
    // Bronze's ranks 11 to 100 and Bronze I's own reward, once.
    EXPECT_EQ(currencies(), std::pair(before.first + 10, before.second + 200));
    Ask(WASAPI::GET_LEAGUE_LAST_SEASON);
    EXPECT_EQ(currencies(), std::pair(before.first + 10, before.second + 200));

    // The next season is sat out too, now that nothing waits: it is the last, with no rank and nothing to pay.
    servers.clock.Advance(TimeSpan::FromDays(7));
    // Day 97 lies in season 14, so season 13 is the last one. With the earlier reward collected,
    // it can be shown even though nobody fought in it.
    const JsonObject idle = Ask(WASAPI::GET_LEAGUE_LAST_SEASON);
    EXPECT_EQ(Number(idle.at("last_season"), "season"), 13u);
    EXPECT_EQ(Number(idle.at("last_season"), "rank"), 0u);
    EXPECT_TRUE(idle.at("last_season_reward").as_array().empty());
    EXPECT_EQ(currencies(), std::pair(before.first + 10, before.second + 200));

    // A season fought while an earlier reward was never asked for: the earlier one is paid as it ends, not lost.
    servers.clock.Advance(TimeSpan::FromDays(7));
    // Day 104, in season 15. Its reward is left uncollected while the next battle, on day 111, is
    // fought in season 16.
    Battle(false);
    servers.clock.Advance(TimeSpan::FromDays(7));
    Battle(false);
    servers.EditPlayer([](World&, Account& me) { me.fame = 3; });
    // Taken after both battles, so what they earned does not count towards the amounts expected
    // below.
    const auto fought = currencies();
    servers.clock.Advance(TimeSpan::FromDays(7));
    // Day 118 is in season 17, so season 16 has just ended. A plain schedule request is enough to
    // have season 15's waiting reward paid; season 16's then waits until it is asked for.
    Ask(WASAPI::GET_LEAGUE_SCHEDULE);
    EXPECT_EQ(currencies(), std::pair(fought.first + 10, fought.second + 200)) << "the first of the two";
    const JsonObject last = Ask(WASAPI::GET_LEAGUE_LAST_SEASON);
    EXPECT_EQ(Number(last.at("last_season"), "season"), 16u);
    // Two seasons at 10 gems and 200 gold each make 20 and 400.
    EXPECT_EQ(currencies(), std::pair(fought.first + 20, fought.second + 400));
}

} // namespace
