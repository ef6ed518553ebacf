/*
 * Tests the shop's rules on charging, daily limits, wildcards and coupons. Each test first sets
 * the balances it needs, then sends requests as account 1 and compares the reply with the account
 * afterwards. Refusals are checked from both sides: the reply says no, and the balances or the
 * mail stay as they were. The order of a reply's members is checked too, as the profile's parts
 * have to come before the rewards.
 */
#include "sandbox/sandbox.h"
#include "support/temporary_folder.h"
#include "support/web_asks.h"

#include <gmock/gmock.h>

using namespace sandbox;

namespace {

/// The shop's answers, asked the way the client asks.
class SandboxShop : public testing::Test {
protected:
    JsonObject Ask(WASAPI api, JsonObject body = {}) { return AskAs(servers, 1, api, std::move(body)); }

    static bool Refused(const JsonObject& reply) { return reply.contains("error"); }

    // Gives the position of a key in the order the reply lists its members. A key that is not
    // there gives the number of members, one past the last position.
    static size_t KeyIndex(const JsonObject& reply, std::string_view key)
    {
        size_t index = 0;
        for (const auto& member : reply) {
            if (member.key() == key)
                return index;
            ++index;
        }
        return index;
    }

    TemporaryFolder folder;
    Sandbox servers{Options{.data = folder.Path()}};
};

TEST_F(SandboxShop, ABoxIsChargedGrantedAndCountedUntilTheDaysLimit)
{
    constexpr uint32_t kStrongbox = 2;
    constexpr uint32_t kDailyLimit = 10;
    servers.Give({.gems = 10'000});
    for (uint32_t bought = 0; bought < kDailyLimit; ++bought) {
        const JsonObject reply = Ask(WASAPI::BUY_BOX, {{"shop_box_master_id", kStrongbox}});
        ASSERT_FALSE(Refused(reply)) << bought;
        EXPECT_FALSE(reply.at("shop_box_rewards").as_array().empty());
        EXPECT_LT(KeyIndex(reply, "user"), KeyIndex(reply, "shop_box_rewards")) << "the profile comes first";
    }
    // Noted after the tenth box, so the comparison below covers the refused request alone.
    const uint32_t gems = servers.Account().gems;
    EXPECT_TRUE(Refused(Ask(WASAPI::BUY_BOX, {{"shop_box_master_id", kStrongbox}})));
    EXPECT_EQ(servers.Account().gems, gems) << "a refusal charges nothing";

    // No gems are added before this purchase. That it goes through shows that the day's limit, not
    // the balance, refused the eleventh box.
    servers.clock.Advance(TimeSpan::FromDays(1));
    EXPECT_FALSE(Refused(Ask(WASAPI::BUY_BOX, {{"shop_box_master_id", kStrongbox}}))) << "a new day, a new limit";
}

TEST_F(SandboxShop, AQuickExchangeChargesTheGemsOfTheMissingAmountRoundedUpAndGivesThatAmount)
{
    // 50 gold and 10 dirty money to a gem.
    struct Case {
        // 2 buys gold and 1 buys dirty money; other types are refused.
        uint32_t type;
        uint32_t amount;
        uint32_t gems;
        bool refused;
    };
    // A started gem is charged whole: 51 gold is one gem and a bit, so 2, and 25 dirty money is
    // 2.5, so 3. The last case would cost 2,000 gems against the 1,000 held.
    constexpr Case kCases[] = {
        {2, 50, 1, false},
        {2, 51, 2, false},
        {2, 1, 1, false},
        {1, 25, 3, false},
        {2, 0, 0, true},
        {3, 50, 0, true},
        {2, 100'000, 0, true} /* more gems than held */,
    };
    for (const Case& each : kCases) {
        // Give sets the balances and does not add to them, so each case starts from the same
        // amounts whatever the one before it spent.
        servers.Give({.gold = 100, .gems = 1'000, .dirtyMoney = 100});
        const JsonObject reply = Ask(WASAPI::MOENY_QUICK_EXCHANGE, {{"type", each.type}, {"amount", each.amount}});
        const Account after = servers.Account();
        EXPECT_EQ(Refused(reply), each.refused) << each.type << " " << each.amount;
        const uint32_t given = each.refused ? 0 : each.amount;
        EXPECT_EQ(after.gems, 1'000 - each.gems) << each.type << " " << each.amount;
        EXPECT_EQ(after.gold, 100 + (each.type == 2 ? given : 0)) << each.amount;
        EXPECT_EQ(after.dirtyMoney, 100 + (each.type == 1 ? given : 0)) << each.amount;
    }
}

TEST_F(SandboxShop, AWildcardFromTheMailFeedsOnlyOwnedGunsOfItsRarityUpToItsWorth)
{
    servers.Account();
    // Looks the mail up afresh for each request. It may be called only while a mail with reward
    // type 5 is in the mailbox, because the element found is used without a test.
    const auto wildcardMail = [this] {
        const Account account = servers.Account();
        return std::ranges::find(account.mail, 5u, &Mail::rewardType)->id;
    };
    const auto receive = [&](JsonObject feed) {
        return Ask(WASAPI::RECEIVE_MAIL, {{"mailbox_idx", wildcardMail()}, {"feed_gun", boost::json::array{feed}}});
    };
    EXPECT_TRUE(Refused(receive({{"gun_master_id", 102}, {"count", 1}}))) << "a rare gun for a common wildcard";
    // The wildcard is worth 5 cards, so 6 is the first count too many. The refusals leave the mail
    // in place, and the full 5 can still be taken below.
    EXPECT_TRUE(Refused(receive({{"gun_master_id", 101}, {"count", 6}}))) << "more than the wildcard is worth";
    EXPECT_TRUE(Refused(receive({{"gun_master_id", 101}, {"count", -1}})));

    const JsonObject taken = receive({{"gun_master_id", 101}, {"count", 5}});
    ASSERT_FALSE(Refused(taken));
    EXPECT_LT(KeyIndex(taken, "mailbox"), KeyIndex(taken, "mailbox_rewards"));
    EXPECT_TRUE(std::ranges::none_of(servers.Account().mail, [](const Mail& mail) { return mail.rewardType == 5; }));
}

TEST_F(SandboxShop, AFreeWildcardFeedsTheChosenGunsWithoutChargingAndCountsForTheDay)
{
    // Static, so the lambda below can use it while capturing only this.
    static constexpr uint32_t kCommonWildcard = 1;
    constexpr uint32_t kDailyWildcards = 50;
    // The gun starts with no cards, so the 3 expected later are exactly those the wildcard fed.
    servers.Give({.gun = 101, .cards = 0, .gems = 100});
    const auto use = [this](uint32_t gun, int count) {
        const boost::json::array feed{JsonObject{{"gun_master_id", gun}, {"count", count}}};
        return Ask(WASAPI::USE_WILDCARD, {{"shop_wildcard_master_id", kCommonWildcard}, {"feed_gun", feed}});
    };
    const JsonObject used = use(101, 3);
    ASSERT_FALSE(Refused(used));
    EXPECT_EQ(used.at("rewards").as_array().size(), 1u);
    EXPECT_EQ(servers.Account().gems, 100u) << "a free wildcard costs nothing";
    const Account account = servers.Account();
    EXPECT_EQ(std::ranges::find(account.guns, 101u, &Gun::id)->cards, 3u);

    // 3 of the day's 50 are used: 48 more would make 51 and are refused as a whole, while 47 reach
    // the limit exactly.
    EXPECT_TRUE(Refused(use(101, kDailyWildcards - 2))) << "the day's limit counts the free ones too";
    EXPECT_FALSE(Refused(use(101, kDailyWildcards - 3)));
}

TEST_F(SandboxShop, ACouponPaysOnceAndARefusalSaysWhyInItsMessage)
{
    // Gold starts at 0, so the balance afterwards is the coupon's payment and nothing else.
    servers.Give({.gold = 0});
    const JsonObject paid = Ask(WASAPI::USE_COUPON, {{"coupon", "PORTCALDER"}});
    EXPECT_EQ(paid.at("message").as_string(), "");
    EXPECT_EQ(servers.Account().gold, 5'000u);
    // The first code is the one just paid out, so using it a second time must give a reason in the
    // message and leave the gold at 5,000.
    for (const char* code : {"PORTCALDER", "", "x'); DROP--"}) {
        const JsonObject refused = Ask(WASAPI::USE_COUPON, {{"coupon", code}});
        EXPECT_FALSE(refused.at("message").as_string().empty()) << code;
    }
    EXPECT_EQ(servers.Account().gold, 5'000u);
}

} // namespace
