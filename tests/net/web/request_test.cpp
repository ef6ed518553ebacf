/*
 * Compares the JSON bodies of requests with exact texts, including their order of keys, their time
 * stamps and their escapes, and checks that named values are masked or left out of logged text.
 * The fixture fixes the account and the server's clock, since both go into the bodies.
 */
#include "core/util.h"
#include "engine/scene/world.h"
#include "net/web/local_user_data.h"
#include "net/web/requests/account_requests.h"
#include "net/web/requests/family_requests.h"
#include "net/web/requests/growth_requests.h"
#include "net/web/requests/purchase_requests.h"
#include "net/web/requests/reward_requests.h"
#include "net/web/secrets.h"
#include "support/frames.h"

#include <gmock/gmock.h>

using testing::HasSubstr;

namespace {

class RequestBody : public testing::Test {
    void SetUp() override
    {
        LocalUserData::Instance()->account_idx = 123;
        // This is 999 seconds after the epoch, the `ts` expected below.
        Util::SetServerTime("1970-01-01 00:16:39");
    }
};

TEST_F(RequestBody, StampsTheServersTimeThatAFrameOfAStallHasGoneOnTo)
{
    // Game time moves by a third of a second at most in such a frame; the server's clock moves by all of it.
    RunFrames(1);
    engine::World::Step(2.0f);
    // The step of 2 seconds takes 999 to 1001.
    EXPECT_THAT(WAS_LOGOUT::Create().BodyText(), HasSubstr(R"("ts":1001})"));
}

TEST_F(RequestBody, KeepsTheOrderAndTheMomentOfItsCreation)
{
    const auto& levelUp = WAS_LEVEL_UP_GUN::Create({.gun_master_id = 7});
    const auto& purchase = WAS_INAPP_REQUEST::Create({.market = 12, .currency = "USD", .price = 0.99});
    const auto& logout = WAS_LOGOUT::Create();
    // The bodies are read two seconds later but still say 999, so the stamp dates from Create.
    RunSeconds(2);

    // A request's own fields may stand before the common ones, as here, or after them, as in the
    // purchase. A product_id that was not set is written as null.
    EXPECT_EQ(levelUp.BodyText(), R"({"gun_master_id":7,"is_tutorial":0,"api_id":200,"account_idx":123,"ts":999})");
    EXPECT_EQ(purchase.BodyText(), R"({"api_id":70,"account_idx":123,"ts":999,"market":12,"product_id":null,)"
                                   R"("product_master_id":0,"currency":"USD","price":0.99})");
    EXPECT_EQ(logout.BodyText(), R"({"api_id":102,"account_idx":123,"ts":999})");
    EXPECT_EQ(levelUp.UID, 2);
    EXPECT_EQ(purchase.UID, 3);
}

TEST_F(RequestBody, WritesTextsListsAndLargeNumbers)
{
    EXPECT_THAT(WAS_USE_COUPON::Create({.coupon = "a\"\\/\n\x01\x7fé총😀"}).BodyText(),
                HasSubstr(R"("a\"\\/\n\u0001\u007F\u00E9\uCD1D\uD83D\uDE00")"));
    EXPECT_THAT(WAS_RECEIVE_MAIL::Create().BodyText(), HasSubstr(R"("feed_gun":null)"));
    EXPECT_THAT(WAS_RECEIVE_MAIL::Create({.feed_gun = {{{1, 2}, {3, -4}}}}).BodyText(),
                HasSubstr(R"([{"gun_master_id":1,"count":2},{"gun_master_id":3,"count":-4}])"));
    EXPECT_THAT(WAS_DONATE::Create({.family_chat_idx = UINT64_MAX}).BodyText(), HasSubstr(":18446744073709551615,"));
}

TEST(Secrets, AreWithheldFromAnyText)
{
    // The masking works on broken text too: a value cut off, a missing colon, or key=value in a
    // warning. Numbers and whole lists become "***", and an escaped quote does not end a value.
    // `platform_idx` is not masked, and a key cut off before its value is left alone.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"a":1,"login_key":"SECRET","b":2})", R"({"a":1,"login_key":"***","b":2})"},
        {R"({"x":{"new_platform_id" : "SE\",}CRET"}})", R"({"x":{"new_platform_id" : "***"}})"},
        {R"({"platform_id":12345,"login_key":["S",{"a":"S"}]})", R"({"platform_id":"***","login_key":"***"})"},
        {R"({"login_key":"SECR)", R"({"login_key":"***")"},
        {R"({"login_key" "SECRET"})", R"({"login_key" "***"})"},
        {R"(Warning: login_key=SECRET)", R"(Warning: login_key="***")"},
        {R"({"m":"{\"login_key\":\"SECRET\"}"})", R"({"m":"{\"login_key\":"***"}"})"},
        {R"({"platform_idx":3,"login_key)", R"({"platform_idx":3,"login_key)"},
    };
    for (const auto& [reply, logged] : cases)
        EXPECT_EQ(Secrets::Withhold(reply), logged);

    EXPECT_EQ(Secrets::Omit(R"({"login_key":"S","a":[{"platform_id":"S","b":1}]})"), R"({"a":[{"b":1}]})");
    // With nothing to omit, even the spaces and the digits of 1.50 stay as they were.
    EXPECT_EQ(Secrets::Omit(R"({ "a": 1.50 })"), R"({ "a": 1.50 })");
}

} // namespace
