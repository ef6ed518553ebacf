#include "sandbox/families.h"
#include "sandbox/profile.h"
#include "sandbox/sandbox.h"
#include "support/temporary_folder.h"
#include "support/web_asks.h"

#include <gmock/gmock.h>

using namespace sandbox;
using testing::ElementsAre;

namespace {

constexpr uint32_t kPistol = 101;

class SandboxRules : public testing::Test {
protected:
    JsonObject Ask(WASAPI api, JsonObject body = {}, bool replyArrives = true)
    {
        return AskAs(*servers, 1, api, std::move(body), replyArrives);
    }

    TemporaryFolder folder;
    std::optional<Sandbox> servers{std::in_place, Options{.data = folder.Path()}};
};

TEST_F(SandboxRules, AGuestComesBackToTheSameAccountAfterARestart)
{
    EXPECT_EQ(ErrorOf(Ask(WASAPI::LOGIN, {{"platform_type", 5}, {"platform_id", nullptr}})), 654);
    const JsonObject created = Ask(WASAPI::CREATE_ACCOUNT, {{"platform_type", 5}, {"user_nickname", "베라7"}});
    const JsonObject login{{"platform_type", 5}, {"platform_id", created.at("platform_id")}};
    const std::string key = servers->keys.key;

    servers.emplace(Options{.data = folder.Path()});
    EXPECT_EQ(Ask(WASAPI::LOGIN, login).at("account").at("user_nickname"), "베라7");
    EXPECT_EQ(servers->keys.key, key);
    for (const char* name : {"베라7", "", "two words", "ThirteenChars", "x'); DROP--"})
        EXPECT_NE(ErrorOf(Ask(WASAPI::CREATE_ACCOUNT, {{"platform_type", 5}, {"user_nickname", name}})), 0) << name;

    Ask(WASAPI::UNREG_ACCOUNT);
    EXPECT_EQ(ErrorOf(Ask(WASAPI::LOGIN, login)), 62076);
    Ask(WASAPI::CANCEL_UNREG_ACCOUNT, login);
    EXPECT_EQ(ErrorOf(Ask(WASAPI::LOGIN, login)), 0);
}

TEST_F(SandboxRules, TheGamesOwnMailSpeaksTheLanguageThePlayerSignedInWith)
{
    const auto subjects = [](const JsonObject& reply) {
        std::vector<std::string> seen;
        for (const auto& mail : reply.at("mailbox").as_array())
            seen.emplace_back(mail.at("mailbox_subject").as_string());
        return seen;
    };
    const JsonObject created =
        Ask(WASAPI::CREATE_ACCOUNT, {{"platform_type", 5}, {"user_nickname", "Mina"}, {"language", "ko"}});
    EXPECT_THAT(subjects(created), testing::UnorderedElementsAre("도시에 오신 것을 환영합니다", "와일드카드"));

    const JsonObject login{{"platform_type", 5}, {"platform_id", created.at("platform_id")}, {"language", "en"}};
    EXPECT_THAT(subjects(Ask(WASAPI::LOGIN, login)), testing::UnorderedElementsAre("Welcome to the city", "Wildcard"));
}

TEST_F(SandboxRules, ARefusalUndoesTheWholeRequest)
{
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
    Ask(WASAPI::LOGIN);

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
            me.pvpBoxes.clear();
            EXPECT_FALSE(Grant(world, me, {reward}).empty()) << row.Text("Type1") << " " << reward.id;
        }
        EXPECT_NO_THROW(Profile(world, me));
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
        Grant(world, me, {{RewardType::Exp, 0, need(1) + need(2) + 7}});
        EXPECT_THAT((std::array{me.level, me.exp, me.talentPoints}), ElementsAre(3, 7, 2));
    });
}

TEST_F(SandboxRules, StatsAddUpFromEverySource)
{
    servers->EditPlayer([](World& world, Account& me) {
        // The pistol does 52 damage. Friendship adds 1%, the add-on 2%, the talent 3% and the family 0.5%.
        Gun& gun = Owned(me.guns, kPistol);
        gun.addOns[0] = 3;
        me.talents = {{.id = 101, .page = 1, .points = 3}, {.id = 101, .page = 2, .points = 9}};
        world.State<Families>().all.push_back({.id = 1, .members = {{.id = me.idx}}});

        const Json view = GunView(world, me, gun);
        std::vector<double> damage;
        for (const char* block :
             {"gun_stats", "gun_bonus_stats", "gun_addon_stats", "talent_bonus_stats", "family_bonus_stats"})
            damage.push_back(view.at(block).at("damage").as_double());
        EXPECT_THAT(damage, ElementsAre(52, 0.52, 1.04, 1.56, 0.26));
    });
}

} // namespace
