/*
 * Purchases, equipment, talents and accessories are tried through the web API of a sandbox, and
 * the player's account is read back to see what changed. A test first sets the player's state with
 * EditPlayer, then sends requests through Refusal, which reduces a reply to its error number.
 * Refused requests are followed by checks that money and belongings stayed as they were, and
 * accepted ones by checks of the exact amounts left.
 */
#include "sandbox/sandbox.h"
#include "support/temporary_folder.h"
#include "support/web_asks.h"

#include <gmock/gmock.h>

using namespace sandbox;

namespace {

class CrewRules : public testing::Test {
protected:
    // Returns 0 for a reply without an error, so tests compare with 0 for accepted and differ from
    // 0 for refused, whatever the number is.
    int Refusal(WASAPI api, JsonObject body)
    {
        const JsonObject reply = AskAs(servers, 1, api, std::move(body));
        return reply.contains("error") ? reply.at("error").at("errno").to_number<int>() : 0;
    }

    // The folder is declared first so that it outlives the sandbox that keeps its data there.
    TemporaryFolder folder;
    Sandbox servers{Options{.data = folder.Path()}};
};

TEST_F(CrewRules, PurchasesAreRefusedTwiceBeforeTheirLeagueAndWithoutTheMoney)
{
    // The gems are plentiful and the gold is scarce, so that the rows below meet the rule named
    // beside them.
    servers.EditPlayer([](World&, Account& me) {
        me.highestLeague = 1;
        me.gold = 100;
        me.gems = 1'000;
    });
    const struct {
        WASAPI api;
        JsonObject body;
        const char* why;
    } refused[] = {
        {WASAPI::BUY_CHARACTER, {{"shop_character_master_id", 1}}, "already owned"},
        {WASAPI::BUY_CHARACTER, {{"shop_character_master_id", 3}}, "its league is not reached"},
        {WASAPI::BUY_CAR_SKIN, {{"shop_car_skin_master_id", 102}}, "the gold is short"},
        {WASAPI::BUY_CAR_SKIN, {{"shop_car_skin_master_id", 202}}, "the car is not owned"},
        {WASAPI::CHANGE_CAR, {{"car_master_id", 1}, {"car_skin_master_id", 102}}, "the skin is not owned"},
        {WASAPI::CHANGE_COSTUME, {{"character_master_id", 1}, {"costume_master_id", 201}}, "someone else's costume"},
        {WASAPI::COMPLETE_MEMBER_COLLECTION, {{"member_collection_master_id", 12}}, "a level skipped"},
        {WASAPI::EQUIP_ACC,
         {{"character_master_id", 1}, {"acc_slot_number", 3}, {"acc_master_id", 11}},
         "a locked slot"},
        {WASAPI::EQUIP_ACC,
         {{"character_master_id", 1}, {"acc_slot_number", 1}, {"acc_master_id", 21}},
         "another's accessory"},
    };
    // Account gives a copy, so this one keeps the values from before the requests. One comparison
    // after the loop then covers all the refused rows together.
    const Account before = servers.Account();
    for (const auto& [api, body, why] : refused)
        EXPECT_NE(Refusal(api, body), 0) << why;
    const Account after = servers.Account();
    EXPECT_EQ(after.gold, before.gold);
    EXPECT_EQ(after.gems, before.gems);
    EXPECT_EQ(after.skins, before.skins);
}

TEST_F(CrewRules, ABoughtCarComesWithItsDefaultSkinAndItsTalentPoints)
{
    servers.EditPlayer([](World&, Account& me) {
        me.highestLeague = 2;
        // This is exactly the price: the purchase goes through and leaves 0 gold, so having just
        // enough is accepted.
        me.gold = 5'000;
    });
    const uint32_t pointsBefore = servers.Account().talentPoints;
    // A failed purchase ends the test here, since the checks below would say nothing.
    ASSERT_EQ(Refusal(WASAPI::BUY_CAR, {{"shop_car_master_id", 2}}), 0);
    const Account after = servers.Account();
    EXPECT_TRUE(Find(after.cars, 2));
    EXPECT_TRUE(Contains(after.skins, 201));
    EXPECT_EQ(after.talentPoints, pointsBefore + 2);
    EXPECT_EQ(after.gold, 0u);
}

TEST_F(CrewRules, ATalentPageSpendsNoMoreThanThePoolAndNeverTakesPointsBack)
{
    servers.EditPlayer([](World&, Account& me) {
        me.talentPoints = 4;
        me.talents.clear();
    });
    // The points are the new total for the talent, not an addition: with 4 stored and a pool of 4,
    // asking for 5 is over the pool and asking for 3 would take one back.
    const auto apply = [&](uint32_t page, uint32_t talent, uint32_t points) {
        return Refusal(
            WASAPI::APPLY_TALENT,
            {{"talent_page", page},
             {"apply_talent", boost::json::array{{{"talent_master_id", talent}, {"talent_point", points}}}}});
    };
    EXPECT_EQ(apply(1, 101, 4), 0);
    EXPECT_NE(apply(1, 101, 5), 0) << "more than the pool";
    EXPECT_NE(apply(1, 101, 3), 0) << "fewer than stored";
    EXPECT_EQ(apply(2, 101, 4), 0) << "each page spends the whole pool";
    EXPECT_NE(apply(2, 102, 1), 0) << "beyond the pool on that page as well";
    // The reset clears page 1 alone, so the one talent left is the one stored on page 2.
    ASSERT_EQ(Refusal(WASAPI::RESET_TALENT, {{"talent_page", 1}}), 0);
    EXPECT_EQ(servers.Account().talents.size(), 1u);
    EXPECT_NE(Refusal(WASAPI::SELECT_TALENT_PAGE, {{"talent_page", 4}}), 0);
}

} // namespace

TEST_F(CrewRules, AnAccessoryLevelsUpForItsCardsAndGoldUntilItsHighestLevel)
{
    constexpr uint32_t kBadge = 11; // common: 10 levels, 3 cards and 100 gold from the first, 4 and 160 from the second
    // Replaces the whole accessory list and refills the gold, so each case starts from the same
    // 1,000 whatever the one before it spent.
    const auto own = [&](uint32_t level, uint32_t cards) {
        servers.EditPlayer([=](World&, Account& me) {
            me.gold = 1'000;
            me.accessories = {{.id = kBadge, .level = level, .cards = cards}};
        });
    };
    const auto badge = [&] { return servers.Account().accessories.at(0); };
    const JsonObject levelUp{{"acc_master_id", kBadge}};

    // Two levels take 3 + 4 of the 10 cards and 100 + 160 of the 1,000 gold, which leaves 3 cards
    // and 740 gold at level 3.
    own(1, 10);
    EXPECT_EQ(Refusal(WASAPI::LEVEL_UP_ACC, levelUp), 0);
    EXPECT_EQ(Refusal(WASAPI::LEVEL_UP_ACC, levelUp), 0);
    EXPECT_EQ(badge().level, 3u);
    EXPECT_EQ(badge().cards, 3u);
    EXPECT_EQ(servers.Account().gold, 740u);

    // Refused at the highest level and without the cards, and nothing is taken.
    for (const auto& [level, cards] : {std::pair{10u, 50u}, std::pair{1u, 2u}}) {
        // Level 10 has cards to spare but no level above it, and level 1 has 2 cards where 3 are
        // needed. The gold would do for the first level, so it is not what refuses the second
        // case.
        own(level, cards);
        EXPECT_NE(Refusal(WASAPI::LEVEL_UP_ACC, levelUp), 0) << "level " << level;
        EXPECT_EQ(badge().level, level);
        EXPECT_EQ(badge().cards, cards);
        EXPECT_EQ(servers.Account().gold, 1'000u);
    }
}
