/*
 * Exercises the gateway and the sandbox's web pages as a client would. The fixture adds a second
 * account and signs the player in, and its helpers fill in the call and the account before handing
 * the body and its envelope to the gateway. The tests cover whose call it is, repeats after a lost
 * reply, tickets, receipts, free tutorial steps and the wording of refusals, mostly by comparing
 * balances before and after. The last test runs without the fixture, because it has to close a
 * sandbox and open it again on the same folder.
 */
#include "engine/base/md5.h"
#include "sandbox/refusal_texts.h"
#include "sandbox/sandbox.h"
#include "sandbox/sessions.h"
#include "sandbox/tutorial_step.h"
#include "support/temporary_folder.h"
#include "support/web_asks.h"

#include <gmock/gmock.h>
#include <httplib.h>

#include <random>

using namespace sandbox;

namespace {

constexpr uint32_t kPistol = 101;
constexpr uint32_t kSessionEnded = 98;
// Read from the error's type, not its errno: it tells the client to start over.
constexpr uint32_t kRestart = 99;
constexpr uint32_t kSmallestGold = 1; ///< 1,000 gold for 50 gems
constexpr uint32_t kSmallestGemPack = 80;

/// The gateway as the web server calls it: with whatever headers came beside the body.
class Gateway : public testing::Test {
protected:
    // The player's id has to be set before LogIn, because Answer writes it into each body that
    // names no account.
    Gateway()
    {
        servers.Transact([&](World& world) { other = world.AddAccount("Other").idx; });
        player = servers.Account().idx;
        session = LogIn();
    }

    /// Signs the player in, as its client would, and gives the session key.
    std::string LogIn()
    {
        const JsonObject reply = Call(WASAPI::LOGIN, {}, {{"platform_type", 5}, {"platform_id", kLogin}});
        // The at() throws when the login was refused, so a failed sign-in stops the test here and
        // does not go on with an empty key. Each call makes a new session and ends the one before.
        return std::string(reply.at("login_key").as_string());
    }

    // For tests that need the body alone; those that check the ticket use Answer. With arrives
    // false the call is carried out but its reply counts as lost, as when the connection drops.
    JsonObject Call(WASAPI api, const Envelope& envelope, JsonObject body = {}, bool arrives = true)
    {
        return Answer(api, envelope, std::move(body), arrives).body;
    }

    GatewayReply Answer(WASAPI api, const Envelope& envelope, JsonObject body = {}, bool arrives = true)
    {
        body["api_id"] = int(api);
        // An account that the test names is kept, which lets a body claim to be someone other than
        // the session's owner.
        if (!body.contains("account_idx"))
            body["account_idx"] = player;
        return servers.gateway.Answer(body, envelope, arrives);
    }

    static uint32_t Number(const JsonObject& reply, std::string_view key)
    {
        // A reply without an error gives 0, so comparing errno with 0 asks whether the call
        // succeeded. The key must exist in an error that is present, or at() throws.
        const auto* error = reply.if_contains("error");
        return error ? uint32_t(error->at(key).to_number<int64_t>()) : 0;
    }

    static constexpr char kLogin[] = "0123456789abcdef0123456789abcdef";

    // Declared before the sandbox, so the folder is removed only after the sandbox using it is
    // gone.
    TemporaryFolder folder;
    Sandbox servers{Options{.data = folder.Path()}};
    uint64_t player = 0;
    uint64_t other = 0;
    // The key from the constructor's login. It stops working once a test signs the player in
    // again.
    std::string session;
};

TEST_F(Gateway, TakesTheCallerFromTheSessionAndRefusesEveryOther)
{
    const JsonObject pushOn{{"push_alarm", 3}};
    // The session decides who is calling, and the account in the body is only checked against it.
    // A missing or unknown key ends in the session error, while a good key with the wrong account
    // is an ordinary refusal.
    const struct {
        const char* who;
        std::string key;
        uint64_t names;
        uint32_t refusal;
    } cases[] = {
        {"no session", "", player, kSessionEnded},
        {"a key that was never given", std::string(32, 'f'), player, kSessionEnded},
        {"the player's session naming another account", session, other, Refusal::kGeneral},
        {"the player's session naming the player", session, player, 0},
    };
    for (const auto& each : cases) {
        const JsonObject reply =
            Call(WASAPI::CHANGE_PUSH_ALARM, {.session = each.key}, {{"account_idx", each.names}, {"push_alarm", 3}});
        EXPECT_EQ(Number(reply, "errno"), each.refusal) << each.who;
    }
    EXPECT_EQ(Number(Call(WASAPI::CHANGE_PUSH_ALARM, {}, pushOn), "type"), kRestart) << "the client starts over";
    // The third case named this account with a push setting of 3, so a 0 here shows that the call
    // was refused before it wrote anything.
    servers.Transact([&](World& world) { EXPECT_EQ(world.Load(other).pushAlarm, 0u) << "nothing of it changed"; });

    for (const WASAPI api : {WASAPI::GET_SERVER_INFO, WASAPI::GET_CURRENT_DATETIME})
        EXPECT_EQ(Number(Call(api, {}), "errno"), 0u) << engine::EnumName(api) << " comes before any login";

    // From here the fixture's own session is dead, and the rest of the test goes on with the new
    // key.
    const std::string newer = LogIn();
    EXPECT_EQ(Number(Call(WASAPI::CHANGE_PUSH_ALARM, {.session = session}, pushOn), "errno"), kSessionEnded)
        << "a second login ends the first";
    EXPECT_EQ(Number(Call(WASAPI::LOGOUT, {.session = newer}), "errno"), 0u);
    EXPECT_EQ(Number(Call(WASAPI::CHANGE_PUSH_ALARM, {.session = newer}, pushOn), "errno"), kSessionEnded)
        << "nor does a logout leave it open";
}

TEST_F(Gateway, ARepeatedCallIsAnsweredAsBeforeAndChangesNothing)
{
    servers.Give({.gun = kPistol, .cards = 10, .gold = 10'000, .gems = 1'000});
    const struct {
        WASAPI api;
        JsonObject body;
    } spending[] = {
        {WASAPI::BUY_GOLD, {{"shop_gold_master_id", kSmallestGold}}},
        {WASAPI::LEVEL_UP_GUN, {{"gun_master_id", kPistol}}},
        {WASAPI::BUY_BOX, {{"shop_box_master_id", 2}}},
    };
    for (const auto& call : spending) {
        const Account before = servers.Account();
        // The id is made from the call's name, so each purchase has its own. The gold purchase's
        // id, 7-BUY_GOLD, is used once more at the end.
        const Envelope envelope{.session = session, .callId = "7-" + engine::EnumName(call.api)};
        // Carried out, but its reply is lost. This is the case in which a client must ask again
        // without knowing whether it has paid.
        const JsonObject lost = Call(call.api, envelope, call.body, false);
        ASSERT_EQ(Number(lost, "errno"), 0u) << engine::EnumName(call.api);
        const Account charged = servers.Account();

        // The whole reply is compared, so the repeat must be the stored answer and not a new one
        // worked out from the present balance.
        EXPECT_EQ(Call(call.api, envelope, call.body), lost) << engine::EnumName(call.api) << ": the same answer";
        const Account after = servers.Account();
        EXPECT_EQ(after.gold, charged.gold) << engine::EnumName(call.api);
        EXPECT_EQ(after.gems, charged.gems) << engine::EnumName(call.api);
        EXPECT_EQ(after.GunLevel(kPistol), charged.GunLevel(kPistol)) << engine::EnumName(call.api);
        // Without this the equalities above would also hold for a call that did nothing. The two
        // balances are compared together because the calls do not all spend the same currency.
        EXPECT_NE(std::tie(after.gold, after.gems), std::tie(before.gold, before.gems)) << "it was charged once";
    }

    const Envelope fresh{.session = session, .callId = "8"};
    const uint32_t gems = servers.Account().gems;
    Call(WASAPI::BUY_GOLD, fresh, {{"shop_gold_master_id", kSmallestGold}});
    EXPECT_EQ(servers.Account().gems, gems - 50) << "a new call is a new purchase";
    // Other calls have been made since this id was first used, and it is still known: the balance
    // stays at one purchase of 50 below where it was, not two.
    Call(WASAPI::BUY_GOLD, {.session = session, .callId = "7-BUY_GOLD"}, {{"shop_gold_master_id", kSmallestGold}});
    EXPECT_EQ(servers.Account().gems, gems - 50);
}

TEST_F(Gateway, ARepeatIsAnsweredFromTheCallersOwnCallsHoweverManyOthersMake)
{
    servers.Give({.gems = 1'000});
    const Envelope mine{.session = session, .callId = "mine"};
    // The first attempt is charged and its reply lost, so the repeat at the end depends on the
    // gateway still having the answer.
    ASSERT_EQ(Number(Call(WASAPI::BUY_GOLD, mine, {{"shop_gold_master_id", kSmallestGold}}, false), "errno"), 0u);
    const uint32_t charged = servers.Account().gems;

    // Another player's many calls, more than all accounts' answers were once kept for together.
    const std::string theirs = servers.gateway.SessionOf(other);
    for (int call = 0; call < 2'100; ++call) {
        const Envelope envelope{.session = theirs, .callId = "theirs-" + std::to_string(call)};
        // Names the other account, since the session is that account's and a mismatch would be
        // refused.
        Call(WASAPI::SEND_RTT, envelope, {{"account_idx", other}});
    }
    Call(WASAPI::BUY_GOLD, mine, {{"shop_gold_master_id", kSmallestGold}});
    // The reply is not looked at. A second charge would show as 50 gems less.
    EXPECT_EQ(servers.Account().gems, charged) << "the repeat was charged again";
}

TEST_F(Gateway, ALanguageIsOneThatTheGameHasAndATimeIsNearTheServersClock)
{
    const auto changeTo = [&](std::string language) {
        return Number(Call(WASAPI::CHANGE_LANGUAGE, {.session = session}, {{"language", std::move(language)}}),
                      "errno");
    };
    // Accepted first, so that the check after the two refused values can tell that neither
    // replaced it.
    EXPECT_EQ(changeTo("ko"), 0u);
    EXPECT_NE(changeTo("xx"), 0u);
    EXPECT_NE(changeTo(std::string(200'000, 'k')), 0u);
    EXPECT_EQ(servers.Account().language, "ko");

    const int64_t now = (servers.clock.Now() - engine::DateTime::UnixEpoch()).ticks / engine::TimeSpan::kTicksPerSecond;
    constexpr int64_t kMinute = 60;
    struct Case {
        int64_t ts;
        bool taken;
    };
    // Five minutes either way must pass, while an hour ahead, a day behind and a time of 0 must
    // not. The exact limits lie somewhere between and are not tested. The wide gaps also keep the
    // few moments the test takes from mattering.
    for (const Case each : {Case{now, true}, Case{now - 5 * kMinute, true}, Case{now + 5 * kMinute, true},
                            Case{0, false}, Case{now - 24 * 60 * kMinute, false}, Case{now + 60 * kMinute, false}}) {
        const JsonObject reply =
            Call(WASAPI::CHANGE_LANGUAGE, {.session = session}, {{"language", "en"}, {"ts", each.ts}});
        // On failure this prints the distance from the server's time in seconds, such as 3600, and
        // not the bare timestamp.
        EXPECT_EQ(Number(reply, "errno") == 0, each.taken) << each.ts - now;
    }
}

TEST_F(Gateway, UnderLostRepliesEveryBalanceIsTheSumOfWhatWasBought)
{
    struct Product {
        uint32_t id, gems, gold;
    };
    constexpr Product kProducts[] = {{1, 50, 1'000}, {2, 450, 10'000}};
    // Sixty taps at 450 gems come to 27,000 at most, so no purchase can fail for want of gems and
    // each attempt may be asserted to succeed.
    servers.Give({.gold = 0, .gems = 100'000});
    // A fixed seed makes the same taps, attempts and losses on each run, so a failure can be
    // repeated.
    std::mt19937 random(7);
    uint32_t spent = 0;
    uint32_t bought = 0;
    for (int tap = 0; tap < 60; ++tap) {
        const Product& product = kProducts[random() % 2];
        // One id for all attempts at a tap; this is what lets the gateway see them as the same
        // purchase.
        const Envelope envelope{.session = session, .callId = "tap-" + std::to_string(tap)};
        // Up to three attempts, of which all but the last lose their reply; sometimes the last too.
        const int attempts = 1 + int(random() % 3);
        for (int attempt = 1; attempt <= attempts; ++attempt) {
            // Attempts before the last are always lost. The last one is lost when its draw is
            // divisible by four, so some taps end with no reply at all and must still be charged
            // once.
            const bool arrives = attempt == attempts && random() % 4 != 0;
            const JsonObject reply = Call(WASAPI::BUY_GOLD, envelope, {{"shop_gold_master_id", product.id}}, arrives);
            ASSERT_EQ(Number(reply, "errno"), 0u) << "tap " << tap << ", attempt " << attempt;
        }
        // Counted once per tap however many attempts it took: product 2 sent three times adds 450
        // gems and 10,000 gold here, and must do the same in the account.
        spent += product.gems;
        bought += product.gold;
    }
    const Account after = servers.Account();
    EXPECT_EQ(after.gems, 100'000u - spent);
    EXPECT_EQ(after.gold, bought);
}

TEST_F(Gateway, TicketsNameTheirAccountUntilTheyRunOut)
{
    const GatewayReply signedIn = Answer(WASAPI::CHANGE_PUSH_ALARM, {.session = session}, {{"push_alarm", 1}});
    const std::string& key = servers.signing.tickets;
    EXPECT_EQ(TicketAccount(key, signedIn.ticket, servers.clock.Now()), player);
    EXPECT_EQ(Answer(WASAPI::GET_SERVER_INFO, {}).ticket, "") << "nobody to issue one to";

    std::string forged = signedIn.ticket;
    // A ticket begins with its account id, up to the first dot. Only that part is exchanged, so
    // the rest is genuine but was made for another account.
    forged.replace(0, forged.find('.'), std::to_string(other));
    // An exchanged account, a genuine ticket with one character more, one made up in the right
    // shape, and none at all. Each must name nobody and must not raise an error.
    for (const std::string& ticket : {forged, signedIn.ticket + "0", std::string("1.99999999999.x"), std::string()})
        EXPECT_EQ(TicketAccount(key, ticket, servers.clock.Now()), std::nullopt) << ticket;
    EXPECT_EQ(TicketAccount(std::string(64, '0'), signedIn.ticket, servers.clock.Now()), std::nullopt)
        << "another sandbox's key";
    // One second past the ticket's life, with the same ticket and key that were accepted above, so
    // time is the only thing that has changed.
    servers.clock.Advance(kTicketLife + TimeSpan::FromSeconds(1));
    EXPECT_EQ(TicketAccount(key, signedIn.ticket, servers.clock.Now()), std::nullopt);
}

TEST_F(Gateway, AnAccountIsMadeOnceForOneLoginAndMovesOnlyToAFreeOne)
{
    const JsonObject make{{"platform_type", 5}, {"platform_id", std::string(32, 'a')}, {"user_nickname", "Vera"}};
    // The account is made but the client never hears of it, which sets up the next request.
    const JsonObject made = Call(WASAPI::CREATE_ACCOUNT, {.callId = "1"}, make, false);
    ASSERT_EQ(Number(made, "errno"), 0u);
    const uint64_t vera = made.at("account").at("account_idx").to_number<uint64_t>();

    // A new call id, so this is not answered as a repeated call. The account has to be recognised
    // by its login and nickname.
    JsonObject again = Call(WASAPI::CREATE_ACCOUNT, {.callId = "2"}, make);
    EXPECT_EQ(again.at("account").at("account_idx"), vera) << "sent again after a start-up: the account it made";
    JsonObject renamed = make;
    // The same login with another nickname is no repeat of the first request, so it is refused and
    // not given the existing account as if it were new.
    renamed["user_nickname"] = "Other2";
    const JsonObject refused = Call(WASAPI::CREATE_ACCOUNT, {}, renamed);
    EXPECT_NE(Number(refused, "errno"), 0u) << "the login leads elsewhere";
    EXPECT_EQ(Number(refused, "type"), 99u) << "the game starts again, and its login goes into the account made";

    const JsonObject move{{"platform_type", 5},
                          {"platform_id", kLogin},
                          {"new_platform_type", 5},
                          {"new_platform_id", std::string(32, 'a')}};
    EXPECT_NE(Number(Call(WASAPI::MIGRATION_PLATFORM, {.session = session}, move), "errno"), 0u)
        << "that login has an account of its own";
    // The refused move must not have taken the login away from the account that already had it.
    servers.Transact([&](World& world) { EXPECT_EQ(world.FindAccount({5, std::string(32, 'a')})->idx, vera); });
}

TEST_F(Gateway, OnlyAReceiptSignedByTheStorePaysAndItPaysTheAccountThatOrdered)
{
    const auto order = [&] {
        return Call(WASAPI::INAPP_REQUEST, {.session = session}, {{"product_id", "gems_80"}})
            .at("purchase_idx")
            .to_number<uint32_t>();
    };
    // Buys from the sandbox's own store page, with the order's number as the payload that ties the
    // receipt to the order. The answer is parsed twice because its payload is itself JSON held in
    // a string.
    const auto charge = [&](uint32_t purchase) {
        httplib::Client store(servers.web.Address());
        const auto answer = store.Post(
            "/store/charge", httplib::Params{{"productId", "gems_80"}, {"developerPayload", std::to_string(purchase)}});
        const auto payload = boost::json::parse(boost::json::parse(answer->body).at("payload").as_string());
        return std::pair{std::string(payload.at("json").as_string()), std::string(payload.at("signature").as_string())};
    };
    // The session key and the account are passed separately, so that a receipt can be handed in by
    // someone other than the one who ordered.
    const auto deliver = [&](WASAPI api, const std::string& key, uint32_t purchase, const std::string& data,
                             const std::string& signature, uint64_t account) {
        return Call(
            api, {.session = key},
            {{"account_idx", account}, {"purchase_idx", purchase}, {"receipt_data", data}, {"signature", signature}});
    };

    const uint32_t gems = servers.Account().gems;
    const uint32_t first = order();
    const auto [data, signature] = charge(first);
    // Only the product is altered, and the genuine signature is kept, so the signature no longer
    // belongs to the text. The other forgeries leave the text alone and change the signature, one
    // of them to a plain MD5 that needs no secret.
    std::string otherPayload = data;
    otherPayload.replace(otherPayload.find("gems_80"), 7, "gems_50");
    for (const auto& [forgedData, forgedSignature] :
         {std::pair{data, engine::Md5Hex(data)}, std::pair{otherPayload, signature}, std::pair{data, std::string()}})
        EXPECT_NE(Number(deliver(WASAPI::INAPP_GET_ITEM_GOOGLE, session, first, forgedData, forgedSignature, player),
                         "errno"),
                  0u);
    EXPECT_EQ(servers.Account().gems, gems) << "a receipt the client made pays nothing";

    // Called off after a store failure, then paid after all.
    Call(WASAPI::INAPP_REQUEST_CANCLE, {.session = session}, {{"purchase_idx", first}});
    // Cancelling an order does not close it for good: a genuine receipt that comes later is still
    // honoured.
    EXPECT_EQ(Number(deliver(WASAPI::INAPP_GET_ITEM_GOOGLE, session, first, data, signature, player), "errno"), 0u);
    // The same receipt by the other route. The reply is not checked, since what matters is that
    // the balance rises by 80 and not 160.
    deliver(WASAPI::INAPP_RESTORE_GOOGLE, session, first, data, signature, player);
    EXPECT_EQ(servers.Account().gems, gems + kSmallestGemPack) << "once";

    // Restored while another account is signed in.
    const uint32_t second = order();
    const auto [secondData, secondSignature] = charge(second);
    const std::string otherSession = servers.gateway.SessionOf(other);
    const JsonObject restored =
        deliver(WASAPI::INAPP_RESTORE_GOOGLE, otherSession, second, secondData, secondSignature, other);
    EXPECT_EQ(Number(restored, "errno"), 0u);
    // Now 160 above the start: 80 from the first order and 80 from this one, although the other
    // account's session handed it in.
    EXPECT_EQ(servers.Account().gems, gems + 2 * kSmallestGemPack) << "to the account that ordered it";
    servers.Transact([&](World& world) { EXPECT_EQ(world.Load(other).gems, 0u); });
}

TEST_F(Gateway, AFreeStepIsFreeOnlyWhileItsTutorialPlays)
{
    servers.Give({.gun = kPistol, .gunLevel = 1, .cards = 100, .gold = 10'000});
    // The body claims to be a tutorial step. The same body is sent twice, and only the account's
    // state differs between the two.
    const JsonObject levelUp{{"gun_master_id", kPistol}, {"is_tutorial", 1}};
    ASSERT_EQ(Number(Call(WASAPI::LEVEL_UP_GUN, {.session = session}, levelUp), "errno"), 0u);
    const uint32_t charged = servers.Account().gold;
    EXPECT_LT(charged, 10'000u) << "the tutorial is behind the player";

    constexpr uint32_t kArmoryTutorial = 4;
    // Sets the tutorial as playing and starts its step directly, since the account has already
    // gone past it.
    servers.EditPlayer([](World&, Account& me) {
        Obtain(me.tutorials, kArmoryTutorial).status = Tutorial::kPlaying;
        StartTutorialStep(me, kArmoryTutorial);
    });
    // Asserted to succeed, so that the unchanged gold below means a free level-up and not a
    // refused one.
    ASSERT_EQ(Number(Call(WASAPI::LEVEL_UP_GUN, {.session = session}, levelUp), "errno"), 0u);
    EXPECT_EQ(servers.Account().gold, charged);
}

TEST_F(Gateway, IdsThatAreNoWholeNumbersAreRefusedClearly)
{
    servers.Give({.gun = kPistol, .cards = 100, .gold = 10'000});
    // A number in quotes, a fraction, a negative and a list around the right number. None may be
    // rounded or converted into gun 101, which the player does own and could level up.
    for (const Json& id : {Json("101"), Json(101.5), Json(-1), Json(boost::json::array{101})}) {
        const JsonObject reply = Call(WASAPI::LEVEL_UP_GUN, {.session = session}, {{"gun_master_id", id}});
        // The message has to name the member, so that the cause can be seen from the reply alone.
        EXPECT_THAT(std::string(reply.at("error").at("errmessage").as_string()), testing::HasSubstr("gun_master_id"))
            << boost::json::serialize(id);
    }
    EXPECT_EQ(servers.Account().GunLevel(kPistol), 1u);
}

TEST_F(Gateway, RefusalsAreWordedInThePlayersLanguage)
{
    // There are plenty of cards, so gold is the one thing missing and the refusal is certain to be
    // about it.
    servers.Give({.gun = kPistol, .cards = 100, .gold = 0});
    const auto refusal = [&] {
        const JsonObject reply = Call(WASAPI::LEVEL_UP_GUN, {.session = session}, {{"gun_master_id", kPistol}});
        return std::string(reply.at("error").at("errmessage").as_string());
    };
    EXPECT_EQ(refusal(), "Not enough gold.");
    // Changed without a new login, so the language must be read from the account for each reply.
    servers.EditPlayer([](World&, Account& me) { me.language = "ko"; });
    EXPECT_EQ(refusal(), "골드가 모자랍니다.");

    // The last text has no translation and must come back unchanged, not empty. For English each
    // text is returned as it stands.
    const std::pair<const char*, const char*> cases[] = {
        {"That name is taken.", "이미 쓰이는 이름입니다."},
        {"This account is banned.", "이용이 제한된 계정입니다."},
        {"That spot is still locked.", "그 스팟은 아직 잠겨 있습니다."},
        {"You need more stars to open the box.", "상자를 열려면 별이 더 필요합니다."},
        {"There is no server constant x", "There is no server constant x"},
    };
    for (const auto& [english, korean] : cases) {
        EXPECT_EQ(RefusalText(english, "ko"), korean);
        EXPECT_EQ(RefusalText(english, "en"), english);
    }

    // Before there is an account, as for a new one's name, in the language that the request names.
    const JsonObject unnamed = Call(
        WASAPI::CREATE_ACCOUNT, {},
        {{"platform_type", 5}, {"platform_id", std::string(32, 'b')}, {"user_nickname", "a b"}, {"language", "ko"}});
    // The nickname has a space in it, which is what gets it refused.
    EXPECT_EQ(std::string(unnamed.at("error").at("errmessage").as_string()), "이름에는 글자와 숫자만 쓸 수 있습니다.");

    // A coupon that does not pay says why in its reply, not as an error, in the same words.
    const JsonObject coupon = Call(WASAPI::USE_COUPON, {.session = session}, {{"coupon", "NOPE"}});
    EXPECT_EQ(std::string(coupon.at("message").as_string()), "알 수 없는 쿠폰 번호입니다.");
}

TEST_F(Gateway, TheCommunityPageSpeaksTheLanguageItIsAskedIn)
{
    httplib::Client web(servers.web.Address());
    const auto korean = web.Get("/community?lang=ko");
    // The result is empty when no response came, so it has to be checked before the body is read.
    ASSERT_TRUE(korean);
    EXPECT_THAT(korean->body, testing::HasSubstr("자유 게시판"));
    // Checked both ways, since a page that printed both languages would pass a search for the
    // right one alone.
    EXPECT_THAT(korean->body, testing::Not(testing::HasSubstr("Garage talk")));
    const auto english = web.Get("/community?lang=en");
    ASSERT_TRUE(english);
    EXPECT_THAT(english->body, testing::HasSubstr("Garage talk"));
    EXPECT_THAT(english->body, testing::Not(testing::HasSubstr("자유 게시판")));
}

TEST_F(Gateway, TheStoreListsEachProductUnderTheNameThatTheShopSellsItByAndItsPrice)
{
    httplib::Client store(servers.web.Address());
    const auto answer = store.Get("/store/prices");
    ASSERT_TRUE(answer);
    using NameAndPrice = std::pair<std::string, std::string>;
    // Keyed by the store's product id, so the checks do not depend on the order of the list. A
    // missing product makes at() throw.
    std::map<std::string, NameAndPrice> listed;
    const boost::json::value prices = boost::json::parse(answer->body);
    for (const auto& product : prices.as_array())
        listed[std::string(product.at("storeId").as_string())] = {std::string(product.at("title").as_string()),
                                                                  std::string(product.at("priceText").as_string())};
    EXPECT_EQ(listed.at("gems_80"), NameAndPrice("Shop_Gem_1", "₩1,200")) << "a gem pack";
    EXPECT_EQ(listed.at("package_starter").first, "Package_Starter") << "a package";
}

TEST_F(Gateway, ControlPagesChangeStateOnlyByPostAndSayWhatIsWrong)
{
    httplib::Client web(servers.web.Address());
    const DateTime before = servers.clock.Now();
    EXPECT_EQ(web.Get("/control/clock?minutes=90")->status, 405);
    // The sandbox's clock runs on by itself, so the test allows a little time to pass and does not
    // ask for equality. A move of 90 minutes would still be far outside.
    EXPECT_EQ(servers.clock.Now() - before < TimeSpan::FromMinutes(1), true);

    const auto bad = web.Post("/control/clock", httplib::Params{{"minutes", "soon"}});
    EXPECT_EQ(bad->status, 400);
    EXPECT_THAT(bad->body, testing::HasSubstr("minutes"));
    EXPECT_EQ(web.Post("/control/clock", httplib::Params{{"minutes", "90"}})->status, 200);
    // At least 90 minutes, as the time that the test itself took comes on top.
    EXPECT_GE(servers.clock.Now() - before, TimeSpan::FromMinutes(90));
}

TEST(KeptSandbox, StartsAgainWhereItsClockWasMovedTo)
{
    // The accounts outlive a run, and so must the time that wrote them: a job ended or a season closed by a moved
    // clock stays in the past when the sandbox comes back.
    TemporaryFolder folder;
    const DateTime before = engine::Clock::SystemUtcNow();
    {
        // The block ends the first sandbox before the second opens the same folder, as between two
        // runs.
        Sandbox first{Options{.data = folder.Path()}};
        httplib::Client web(first.web.Address());
        // Seven days and then one hour, in two moves, so the kept offset must be their sum and not
        // just the last one.
        ASSERT_EQ(web.Post("/control/clock", httplib::Params{{"minutes", "10080"}})->status, 200);
        ASSERT_EQ(web.Post("/control/clock", httplib::Params{{"minutes", "60"}})->status, 200);
    }
    Sandbox again{Options{.data = folder.Path()}};
    EXPECT_GE(again.clock.Now() - before, TimeSpan::FromMinutes(10080 + 60));
    // Ten minutes are left for the run itself. The upper bound also catches an offset applied
    // twice, which would come to 20,280 minutes.
    EXPECT_LT(again.clock.Now() - before, TimeSpan::FromMinutes(10080 + 70));

    TemporaryFolder other;
    Sandbox fresh{Options{.data = other.Path()}};
    EXPECT_LT(fresh.clock.Now() - before, TimeSpan::FromMinutes(10)) << "a new folder is a new city, on today's time";
}

} // namespace
