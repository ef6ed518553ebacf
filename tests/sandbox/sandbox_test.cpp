/*
 * Tests the sandbox's general rules: accounts and restarts, starting goods, the control for
 * giving, undone refusals, replies that carry only news, and the sums of rewards and stats.
 * Requests go out as account 1 and the results are read from the reply or from a fresh copy of the
 * account. Some tests work directly on the world inside EditPlayer, where tables, grants and views
 * can be reached without a request. The sandbox can be rebuilt on the same folder, which is how a
 * restart is played out.
 */
#include "sandbox/families.h"
#include "sandbox/profile.h"
#include "sandbox/sandbox.h"
#include "support/seasoned_player.h"
#include "support/temporary_folder.h"
#include "support/web_asks.h"

#include <gmock/gmock.h>
#include <httplib.h>

using namespace sandbox;
using testing::ElementsAre;

namespace {

constexpr uint32_t kPistol = 101;

class SandboxRules : public testing::Test {
protected:
    // With replyArrives false the request is made as one whose reply never reached the client, so
    // its news has to be sent again later.
    JsonObject Ask(WASAPI api, JsonObject body = {}, bool replyArrives = true)
    {
        return AskAs(*servers, 1, api, std::move(body), replyArrives);
    }

    TemporaryFolder folder;
    // Optional so that a test can destroy the sandbox and build another in its place. The folder
    // is declared first and outlives each of them.
    std::optional<Sandbox> servers{std::in_place, Options{.data = folder.Path()}};
};

TEST_F(SandboxRules, AGuestComesBackToTheSameAccountAfterARestart)
{
    EXPECT_EQ(ErrorOf(Ask(WASAPI::LOGIN, {{"platform_type", 5}, {"platform_id", nullptr}})), 654);
    const JsonObject created = Ask(WASAPI::CREATE_ACCOUNT, {{"platform_type", 5}, {"user_nickname", "베라7"}});
    // The platform_id given at creation is what the guest signs in with later, before and after
    // the restart.
    const JsonObject login{{"platform_type", 5}, {"platform_id", created.at("platform_id")}};
    // Copied out, because the sandbox that holds it is about to be destroyed.
    const std::string key = servers->keys.key;

    // emplace destroys the old sandbox before it builds the new one, so the two never hold the
    // folder at the same time. What the next login finds must come from the folder.
    servers.emplace(Options{.data = folder.Path()});
    EXPECT_EQ(Ask(WASAPI::LOGIN, login).at("account").at("user_nickname"), "베라7");
    EXPECT_EQ(servers->keys.key, key);
    // Among these are a name already taken, one with a space, and one of 13 letters. The Korean
    // name was accepted the first time, so names are not limited to Latin letters.
    for (const char* name : {"베라7", "", "two words", "ThirteenChars", "x'); DROP--"})
        EXPECT_NE(ErrorOf(Ask(WASAPI::CREATE_ACCOUNT, {{"platform_type", 5}, {"user_nickname", name}})), 0) << name;

    Ask(WASAPI::UNREG_ACCOUNT);
    // Leaving the service blocks the login but keeps the account: cancelling with the same login
    // data opens it again.
    EXPECT_EQ(ErrorOf(Ask(WASAPI::LOGIN, login)), 62076);
    Ask(WASAPI::CANCEL_UNREG_ACCOUNT, login);
    EXPECT_EQ(ErrorOf(Ask(WASAPI::LOGIN, login)), 0);
}

TEST_F(SandboxRules, TheGamesOwnMailSpeaksTheLanguageThePlayerSignedInWith)
{
    // Collects copies of the subjects, since the reply passed in may be a temporary.
    const auto subjects = [](const JsonObject& reply) {
        std::vector<std::string> seen;
        for (const auto& mail : reply.at("mailbox").as_array())
            seen.emplace_back(mail.at("mailbox_subject").as_string());
        return seen;
    };
    const JsonObject created =
        Ask(WASAPI::CREATE_ACCOUNT, {{"platform_type", 5}, {"user_nickname", "Mina"}, {"language", "ko"}});
    EXPECT_THAT(subjects(created), testing::UnorderedElementsAre("도시에 오신 것을 환영합니다", "와일드카드"));

    // The same account now signs in with another language. The two mails are already in its
    // mailbox, so their text must follow the latest login and not the language they were first
    // shown in.
    const JsonObject login{{"platform_type", 5}, {"platform_id", created.at("platform_id")}, {"language", "en"}};
    EXPECT_THAT(subjects(Ask(WASAPI::LOGIN, login)), testing::UnorderedElementsAre("Welcome to the city", "Wildcard"));
}

TEST_F(SandboxRules, ANewAccountStartsAtTheFootOfTheTablesWithWhatItsTutorialsTake)
{
    constexpr uint32_t kArmory = 4;
    constexpr uint32_t kGunnerAndCar = 6;
    ASSERT_EQ(ErrorOf(Ask(WASAPI::CREATE_ACCOUNT, {{"platform_type", 5}, {"user_nickname", "Novice"}})), 0);
    Account me = servers->Account();
    // The extra parentheses keep the macro from taking the commas inside the braces as its own
    // argument separators.
    EXPECT_THAT((std::array{me.level, me.exp, me.talentPoints, me.league, me.highestLeague, me.fame}),
                ElementsAre(1, 0, 0, 1, 1, 0));
    EXPECT_THAT((std::array{me.gold, me.gems, me.dirtyMoney, me.familyPoints}), ElementsAre(1'000, 50, 0, 0));
    // The first league's three common guns in the three places, each with a card; the first with the 4 cards of a
    // common gun's level 2.
    EXPECT_THAT(me.equippedGuns, ElementsAre(kPistol, 201, 301));
    // Each gun is reduced to id, level and cards, so one matcher can compare the whole list, order
    // included.
    std::vector<std::array<uint32_t, 3>> guns;
    for (const Gun& gun : me.guns)
        guns.push_back({gun.id, gun.level, gun.cards});
    EXPECT_THAT(guns, ElementsAre(ElementsAre(kPistol, 1, 4), ElementsAre(201, 1, 1), ElementsAre(301, 1, 1)));
    EXPECT_EQ(me.characters.size(), 2u);
    EXPECT_NE(me.shooter, me.driver);
    EXPECT_EQ(me.members.size(), 3u) << "a crew for the jobs' tutorial";

    // The armory's tutorial upgrades the gun that has the cards, and the gunner's levels the gunner up; both for
    // nothing.
    Ask(WASAPI::START_TUTORIAL, {{"tutorial_master_id", kArmory}});
    // is_tutorial is sent after the matching START_TUTORIAL. The upgrade then takes no gold, which
    // the unchanged 1,000 at the end confirms.
    EXPECT_EQ(ErrorOf(Ask(WASAPI::LEVEL_UP_GUN, {{"gun_master_id", kPistol}, {"is_tutorial", 1}})), 0);
    Ask(WASAPI::END_TUTORIAL, {{"tutorial_master_id", kArmory}});
    Ask(WASAPI::START_TUTORIAL, {{"tutorial_master_id", kGunnerAndCar}});
    EXPECT_EQ(ErrorOf(Ask(WASAPI::LEVEL_UP_CHARACTER, {{"character_master_id", me.shooter}, {"is_tutorial", 1}})), 0);
    // me is a copy taken before the upgrades, so it has to be read again to show them.
    me = servers->Account();
    EXPECT_EQ(me.GunLevel(kPistol), 2u);
    EXPECT_EQ(Owned(me.characters, me.shooter).level, 2u);
    EXPECT_EQ(me.gold, 1'000u);
}

TEST_F(SandboxRules, TheControlForPlayingGivesMoneyLevelsALeagueAndCardsAndRefusesWhatIsWrong)
{
    servers->Account();
    httplib::Client web(servers->web.Address());
    // Each entry pairs a query with a part of the complaint expected in the answer. The last one
    // would take 1,000 gold to 4,294,968,295, past the 4,294,967,295 that 32 bits hold, so its
    // level is not given either.
    const std::vector<std::pair<httplib::Params, std::string>> refused = {
        {{}, "Say what to give"},
        {{{"gold", "lots"}}, "gold is a whole number"},
        {{{"gems", "-5"}}, "gems is a whole number"},
        {{{"diamonds", "5"}}, "nothing called diamonds"},
        {{{"level", "31"}}, "no such level"},
        {{{"league", "99"}}, "no such league"},
        // The level would be given, but the gold does not fit: nothing is.
        {{{"level", "5"}, {"gold", "4294967295"}}, "too many"},
    };
    for (const auto& [query, complaint] : refused) {
        const auto answer = web.Post("/control/give", query);
        // The client's result is empty when the connection failed, so it is checked before the
        // answer behind it is used.
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 400) << complaint;
        EXPECT_THAT(answer->body, testing::HasSubstr(complaint));
    }
    // Giving changes the account, so it is accepted as a POST only; the same path by GET is
    // answered with 405.
    EXPECT_EQ(web.Get("/control/give?gold=5")->status, 405);
    Account me = servers->Account();
    EXPECT_THAT((std::array{me.level, me.gold}), ElementsAre(1, 1'000)) << "a refused gift gives nothing";

    const auto given = web.Post("/control/give", httplib::Params{{"gold", "500"},
                                                                 {"gems", "25"},
                                                                 {"dirty_money", "7"},
                                                                 {"family_points", "3"},
                                                                 {"level", "5"},
                                                                 {"league", "3"},
                                                                 {"cards", "10"}});
    ASSERT_TRUE(given);
    EXPECT_EQ(given->status, 200) << given->body;
    me = servers->Account();
    // The amounts are added to the starting balances: 1,000 + 500 gold, 50 + 25 gems, 0 + 7 and 0
    // + 3.
    EXPECT_THAT((std::array{me.gold, me.gems, me.dirtyMoney, me.familyPoints}), ElementsAre(1'500, 75, 7, 3));
    // Level 5 has earned 4 talent points; the third league starts at 250 fame.
    EXPECT_THAT((std::array{me.level, me.talentPoints, me.league, me.highestLeague, me.fame}),
                ElementsAre(5, 4, 3, 3, 250));
    // Every gun that the first three leagues open, with ten cards more.
    std::vector<std::pair<uint32_t, uint32_t>> cards;
    // Guns already held add to their cards, the pistol from 4 to 14 and gun 201 from 1 to 11,
    // while newly opened ones such as 102 start at exactly 10.
    for (const Gun& gun : me.guns)
        cards.emplace_back(gun.id, gun.cards);
    EXPECT_THAT(cards,
                testing::UnorderedElementsAre(testing::Pair(kPistol, 14), testing::Pair(102, 10),
                                              testing::Pair(201, 11), testing::Pair(202, 10), testing::Pair(301, 11),
                                              testing::Pair(302, 10), testing::Pair(401, 10), testing::Pair(402, 10)));

    // A lower level or league takes nothing away.
    ASSERT_EQ(web.Post("/control/give", httplib::Params{{"level", "2"}, {"league", "1"}})->status, 200);
    // The request for level 2 and league 1 is answered with 200, not refused, yet the higher
    // values stand.
    me = servers->Account();
    EXPECT_THAT((std::array{me.level, me.league, me.fame}), ElementsAre(5, 3, 250));
}

TEST_F(SandboxRules, ARefusalUndoesTheWholeRequest)
{
    // The cards suffice but 99 gold does not, so the refusal comes from the price. The reply then
    // holds the error alone, and neither cards nor level may have moved.
    servers->Give({.gun = kPistol, .cards = 10, .gold = 99});
    EXPECT_THAT(KeysOf(Ask(WASAPI::LEVEL_UP_GUN, {{"gun_master_id", kPistol}})), ElementsAre("error"));

    Account account = servers->Account();
    EXPECT_EQ(Owned(account.guns, kPistol).cards, 10u);
    EXPECT_EQ(account.GunLevel(kPistol), 1u);
}

TEST_F(SandboxRules, RepliesCarryWhatTheClientHasNotHeard)
{
    const JsonObject pushOn{{"push_alarm", 3}};
    servers->Account();
    // The login brings the client up to date, so whatever later replies carry is news since this
    // point.
    Ask(WASAPI::LOGIN);

    // This change is stored but its reply is lost. The next one must therefore carry "user" again,
    // together with "account" for the gem given in between; the third has nothing left to tell.
    Ask(WASAPI::CHANGE_PUSH_ALARM, pushOn, false);
    servers->Give({.gems = 1});
    EXPECT_THAT(KeysOf(Ask(WASAPI::CHANGE_PUSH_ALARM, pushOn)), ElementsAre("user", "account"));
    EXPECT_THAT(KeysOf(Ask(WASAPI::CHANGE_PUSH_ALARM, pushOn)), ElementsAre());
}

TEST_F(SandboxRules, EveryRewardInTheTablesCanBeGrantedAndShown)
{
    servers->EditPlayer([](World& world, Account& me) {
        world.State<Families>().all.push_back({.id = 1, .members = {{.id = me.idx}}});
        for (const Row& row : world.tables["reward_type"].Rows()) {
            const Reward reward{RewardType(row.Number("Type1")), row.Number("Type2"), 2};
            // Cleared before each grant, so boxes from earlier rows do not pile up and get in the
            // way of a later one.
            me.pvpBoxes.clear();
            EXPECT_FALSE(Grant(world, me, {reward}).empty()) << row.Text("Type1") << " " << reward.id;
        }
        // By now the account holds something of every reward in the table, so building the profile
        // shows that each can be displayed.
        EXPECT_NO_THROW(Profile(world, me));
        // A gun id that the tables do not have is refused by an exception and not skipped.
        EXPECT_THROW(Grant(world, me, {{RewardType::Gun, 999}}), Refusal);
    });
}

TEST_F(SandboxRules, ExperienceCarriesOverLevelsAndEarnsTalentPoints)
{
    servers->EditPlayer([](World& world, Account& me) {
        const auto need = [&](uint32_t level) {
            return world.tables["user_level_exp"].Get({{"Level", level}}).Number("NeedExp");
        };
        me.level = 1;
        me.talentPoints = 0;
        // Enough for levels 1 and 2 with 7 over: the level goes from 1 to 3, the 7 stays as
        // progress, and each level gained earns one talent point.
        Grant(world, me, {{RewardType::Exp, 0, need(1) + need(2) + 7}});
        EXPECT_THAT((std::array{me.level, me.exp, me.talentPoints}), ElementsAre(3, 7, 2));
    });
}

TEST_F(SandboxRules, StatsAddUpFromEverySource)
{
    servers->EditPlayer([](World& world, Account& me) {
        seasoned_player::Give(world, me);
        // The pistol does 52 damage. Friendship adds 1%, the add-on 2%, the talent 3% and the family 0.5%.
        Gun& gun = Owned(me.guns, kPistol);
        gun.addOns[0] = 3;
        // The same talent has points on two pages, and only page 1 counts here: 3% of 52 is 1.56,
        // where page 2's 9 points would give 4.68.
        me.talents = {{.id = 101, .page = 1, .points = 3}, {.id = 101, .page = 2, .points = 9}};
        world.State<Families>().all.push_back({.id = 1, .members = {{.id = me.idx}}});

        const Json view = GunView(world, me, gun);
        std::vector<double> damage;
        for (const char* block :
             {"gun_stats", "gun_bonus_stats", "gun_addon_stats", "talent_bonus_stats", "family_bonus_stats"})
            damage.push_back(view.at(block).at("damage").as_double());
        // Each bonus is taken from the base of 52 and not from the sum so far: 1% is 0.52, 2% is
        // 1.04 and 0.5% is 0.26. The matcher compares doubles exactly, with no tolerance.
        EXPECT_THAT(damage, ElementsAre(52, 0.52, 1.04, 1.56, 0.26));
    });
}

} // namespace
