/*
 * Requests travel from Create through Send to a gateway and back, and what comes of them is
 * checked at both ends. Most tests queue a fault on sandbox.web, send, step frames or seconds,
 * then compare the outcomes collected in `heard` with the log and the bodies received. Two tests
 * put up a small HTTP server instead, because they look at the raw form body and the headers. A
 * fault has to be queued before the Send it is meant for, and replies arrive only while frames
 * run, except under localTestMode, where a recorded reply is given inside Send.
 */
#include "core/game_data_manager.h"
#include "core/radio_station.h"
#include "engine/base/text.h"
#include "net/web/build_manager.h"
#include "net/web/local_user_data.h"
#include "net/web/requests/account_requests.h"
#include "net/web/requests/growth_requests.h"
#include "net/web/requests/server_requests.h"
#include "net/web/was_client.h"
#include "net/web/web_async.h"
#include "support/frames.h"
#include "support/listening.h"
#include "support/with_sandbox.h"

#include <optional>

using sandbox::Fault;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

// Being an engine::Object lets the fixture name itself as the owner of its callbacks. A callback
// whose owner is gone when the reply comes is dropped, so the owner has to outlive the frames that
// are run.
class WebClient : public WithSandbox, public engine::Object {
protected:
    // Turns the three ways a request can end into one string each: the API's name on success,
    // "refused: " with the error's message, or "failed: " with the text left in responseData, as
    // in "failed: Timed out". It hands back the request so that Send can follow in the same
    // expression.
    WASPacketBase& Watch(WASPacketBase& request)
    {
        return request.OnSuccess({this, [this](WASPacketBase& done) { heard.push_back(EnumName(done.API_ID)); }})
            .OnErrorInstead({this, [this](const auto& error) { heard.push_back("refused: " + error.errmessage); }})
            .OnNetErrorInstead(
                {this, [this](WASPacketBase& done) { heard.push_back("failed: " + done.responseData); }});
    }

    // Counts log lines, so it relies on the client logging one "SendWasPacket" line for each
    // attempt. A test that counts several rounds has to clear log.messages between them.
    size_t Attempts() const
    {
        return std::ranges::count_if(log.messages,
                                     [](auto& line) { return engine::Contains(line.text, "SendWasPacket"); });
    }

    // Outcomes in the order their callbacks ran. Comparing with ElementsAre therefore also catches
    // an outcome reported twice.
    std::vector<std::string> heard;
};

TEST_F(WebClient, APostedBodyDecryptsWithTheOpensslCommand)
{
    httplib::Server gateway;
    std::string posted;
    gateway.Post("/gw.php", [&](const httplib::Request& request, httplib::Response& response) {
        // Only a form with exactly one parameter is kept. Otherwise the text stays empty and the
        // comparison of the decrypted body fails.
        posted = request.params.size() == 1 ? request.get_param_value("params") : "";
        response.set_content("{}", "application/json");
    });
    // Held in an optional so that reset() can end the listening before the test reads what the
    // handler wrote. The port is known only once this exists, so the gateway address is set after
    // it.
    std::optional<Listening> listening(std::in_place, gateway);
    Settings::Current().gateway.staging = Format("http://127.0.0.1:{0}/gw.php", listening->port);

    // The account and the ts below are both part of the encrypted text, so they are pinned to make
    // that text predictable to the last character.
    LocalUserData::Instance()->account_idx = 123;
    auto& request = WAS_LEVEL_UP_GUN::Create({.gun_master_id = 7});
    request.reqData.ts = 999;
    request.Send(false);
    RunFrames();
    listening.reset();

    const TemporaryFolder folder;
    // Decrypting with the openssl tool checks the cipher against a second implementation rather
    // than against itself. The options ask for AES-128 in CBC mode on base64 without line breaks,
    // with key and iv given in hex.
    const std::string command = Format("echo '{0}' | openssl enc -d -aes-128-cbc -a -A -K {1} -iv {2} -out {3}", posted,
                                       sandbox.keys.key, sandbox.keys.iv, (folder.Path() / "plain").string());
    ASSERT_EQ(std::system(command.c_str()), 0);
    // The request's own fields come first, including is_tutorial, which was left at its default,
    // and the common fields api_id, account_idx and ts follow.
    EXPECT_EQ(engine::Files::Read(folder.Path() / "plain"),
              R"({"gun_master_id":7,"is_tutorial":0,"api_id":200,"account_idx":123,"ts":999})");
}

TEST_F(WebClient, TheSessionAndOneIdForAllAttemptsTravelBesideTheBodyAndATicketComesBack)
{
    httplib::Server gateway;
    std::vector<std::pair<std::string, std::string>> headers;
    gateway.Post("/gw.php", [&](const httplib::Request& request, httplib::Response& response) {
        headers.emplace_back(request.get_header_value("Zanto-Session"), request.get_header_value("Zanto-Call"));
        // The pair has already been added here, so the sizes 1 and 2 get a 503 and the third
        // attempt succeeds, as does the logout that comes fourth.
        if (headers.size() < 3)
            response.status = 503;
        response.set_header("Zanto-Ticket", "7.99.signed");
        response.set_content("{}", "application/json");
    });
    std::optional<Listening> listening(std::in_place, gateway);
    Settings::Current().gateway.staging = Format("http://127.0.0.1:{0}/gw.php", listening->port);

    Watch(WAS_GET_CURRENT_DATETIME::Create()).Send(false);
    // Long enough for the waits between three attempts. The key is set only afterwards, so the
    // first request leaves without a session.
    RunSeconds(3);
    LocalUserData::Instance()->login_key = "KEY";
    Watch(WAS_LOGOUT::Create()).Send(false);
    RunFrames();
    listening.reset();

    // Three attempts at the date plus one logout. The assertion stops the test here because the
    // checks below index up to headers[3].
    ASSERT_EQ(headers.size(), 4u);
    EXPECT_EQ(headers[0].first, "") << "nobody has signed in";
    EXPECT_EQ(headers[3].first, "KEY");
    EXPECT_FALSE(headers[0].second.empty());
    EXPECT_EQ(headers[1].second, headers[0].second) << "a retry is the same call";
    EXPECT_EQ(headers[2].second, headers[0].second);
    EXPECT_NE(headers[3].second, headers[0].second);
    EXPECT_EQ(WASClient::Instance()->Ticket(), "7.99.signed");
    EXPECT_FALSE(log.Has("KEY")) << "the key stays out of the log";
}

TEST_F(WebClient, AHugeReplyIsANetworkFailureAndAnUnreadableOneIsLoggedInPart)
{
    ExpectError("Json Error");
    ExpectError("Was Exception");
    const std::string huge(WASClient::kLargestReply + 1, ' ');
    // One byte over the limit, and queued three times because a network failure is tried three
    // times. With fewer, a later attempt would get a proper answer and succeed.
    sandbox.web.Inject(WASAPI::GET_CURRENT_DATETIME, Fault::Answer(huge), 3);
    Watch(WAS_GET_CURRENT_DATETIME::Create()).Send(false);
    RunSeconds(3);
    EXPECT_THAT(heard, ElementsAre("failed: The answer is larger than allowed"));

    // The leading "<" makes this unreadable as JSON while its size stays within what the client
    // accepts, so it reaches the code that logs a bad reply. The loop below also covers the lines
    // logged for the huge reply.
    sandbox.web.Inject(WASAPI::GET_CURRENT_DATETIME, Fault::Answer("<" + std::string(100'000, 'x')));
    Watch(WAS_GET_CURRENT_DATETIME::Create()).Send(false);
    RunFrames(3);
    for (const auto& line : log.messages)
        EXPECT_LT(line.text.size(), 2 * WASClient::kLoggedUnreadable) << line.text.substr(0, 40);
}

TEST_F(WebClient, NetworkFailuresUseUpTheAttemptsAndAreReportedOnce)
{
    // An empty optional stands for being offline: no fault is played then, the connection itself
    // fails.
    const std::pair<std::optional<Fault>, const char*> cases[] = {
        {Fault::Status(500), "failed: 500 Internal Server Error"},
        {Fault::CutOff(), "failed: Transferred a partial file"},
        {Fault::Drop(), "failed: Transferred a partial file"},
        {Fault::Hold(), "failed: Timed out"},
        {std::nullopt, "failed: Couldn't connect to server"},
    };
    for (const auto& [fault, failure] : cases) {
        SCOPED_TRACE(failure);
        heard.clear();
        log.messages.clear();
        sandbox.web.SetOnline(fault.has_value());
        // The date request is tried three times and the logout once, so each gets as many faults
        // as it has attempts. That gives two outcomes in `heard` but 3 + 1 attempts in the log.
        sandbox.web.Inject(WASAPI::GET_CURRENT_DATETIME, fault.value_or(Fault{}), 3);
        sandbox.web.Inject(WASAPI::LOGOUT, fault.value_or(Fault{}));

        Watch(WAS_GET_CURRENT_DATETIME::Create()).Send(false);
        Watch(WAS_LOGOUT::Create()).Send(false);
        // Whole seconds rather than frames, so that a held reply can time out on three attempts in
        // a row.
        for (int second = 0; second < 100; ++second)
            engine::World::Step(1);

        EXPECT_THAT(heard, ElementsAre(failure, failure));
        EXPECT_EQ(Attempts(), 3u + 1u);
    }
}

TEST_F(WebClient, ALaterAttemptSendsTheSameBodyAndCanSucceed)
{
    sandbox.web.Inject(WASAPI::GET_CURRENT_DATETIME, Fault::Status(503), 2);
    Watch(WAS_GET_CURRENT_DATETIME::Create()).Send(false);
    for (int second = 0; second < 3; ++second)
        engine::World::Step(1);

    EXPECT_THAT(heard, ElementsAre("GET_CURRENT_DATETIME"));
    const auto bodies = sandbox.web.Received(WASAPI::GET_CURRENT_DATETIME);
    // Comparing with the first body three times checks the number of attempts and their sameness
    // in one go.
    EXPECT_THAT(bodies, ElementsAre(bodies[0], bodies[0], bodies[0]));
}

TEST_F(WebClient, JunkAndRefusalsAreNeverSentAgain)
{
    ExpectError("Json Error \n<html>");
    ExpectError("Was Exception : <html>");
    sandbox.web.Inject(WASAPI::GET_CURRENT_DATETIME, Fault::Answer("<html>"));
    // This Ref does not keep the request alive: it reads as empty below, once the failure has been
    // delivered.
    const Ref<WASPacketBase> junk = Watch(WAS_GET_CURRENT_DATETIME::Create());
    junk->Send(false);
    Watch(WAS_GET_ERRNO::Create()).Send(false);
    RunFrames(5);

    EXPECT_THAT(heard, ElementsAre("failed: Unreadable reply", "refused: The sandbox does not answer GET_ERRNO."));
    EXPECT_EQ(Attempts(), 2u);
    EXPECT_FALSE(junk);
}

TEST_F(WebClient, ABuildWithoutAGatewayOrAKeyFailsClearly)
{
    BuildManager::Instance()->SetZantoBuildType(BuildType::DEV_SANDBOX3);
    Watch(WAS_LOGOUT::Create()).Send(false);
    RunFrames();
    // The build still has no usable gateway here, yet the second failure names the key, so the key
    // is checked before the address.
    Settings::Current().cipherKey = "";
    Watch(WAS_LOGOUT::Create()).Send(false);
    RunFrames();

    ExpectError("cipherKey");
    EXPECT_THAT(heard, ElementsAre("failed: Not an HTTP address", "failed: No cipher key"));
}

TEST_F(WebClient, RepliesLandOnTheNextFrameInTheOrderTheyComplete)
{
    LogIn();
    // The logout is sent first but its reply is held back, so the date overtakes it. This shows
    // that replies are delivered as they complete, not as they were sent.
    sandbox.web.Inject(WASAPI::LOGOUT, Fault::Hold());
    Watch(WAS_LOGOUT::Create()).Send(false);
    Watch(WAS_GET_CURRENT_DATETIME::Create()).Send(false);
    EXPECT_THAT(heard, IsEmpty());

    RunFrames();
    EXPECT_THAT(heard, ElementsAre("GET_CURRENT_DATETIME"));
    RunSeconds(1);
    sandbox.web.Release();
    RunFrames();
    EXPECT_THAT(heard, ElementsAre("GET_CURRENT_DATETIME", "LOGOUT"));
}

TEST_F(WebClient, AReplyToAScreenThatHasClosedStillUpdatesTheProfile)
{
    sandbox.Give({.gun = 101, .cards = 10, .gold = 500});
    LogIn();
    RadioStation::OnCurrencyUpdated.Add(this, [this] { heard.push_back("currency"); });
    // The screen is destroyed between Send and the reply. The callbacks hold a bare pointer to it,
    // so running either of them would touch freed memory; the client has to drop them because
    // their owner is gone.
    auto screen = std::make_unique<engine::Object>();
    const auto touchScreen = [this, gone = screen.get()] { heard.push_back(gone->Describe()); };

    WAS_LEVEL_UP_GUN::Create({.gun_master_id = 101})
        .OnKey<uint32_t>("increase_gun_company_friendship_point", {screen.get(), touchScreen})
        .OnSuccess({screen.get(), touchScreen})
        .Send(false);
    screen.reset();
    RunFrames();

    EXPECT_THAT(heard, ElementsAre("currency"));
    // The level costs 100 of the 500 gold. The profile and the currency event are updated apart
    // from the request's own callbacks, which is why both change although the screen has closed.
    EXPECT_EQ(LocalUserData::Instance()->user_gold(), 400u);
    EXPECT_EQ(LocalUserData::Instance()->selectedShooterGun1->gun_level, 2u);
}

TEST_F(WebClient, NoSecretReachesALogOrARecording)
{
    WASClient::Instance()->localTestMode = true;
    // Starts with the text the test sends itself; the platform_id and login_key given out by the
    // sandbox are added as they become known. The later check for three entries proves that the
    // platform_id callback ran.
    std::vector<std::string> secrets{"SECRET"};
    WAS_CREATE_ACCOUNT::Create(
        {.user_nickname = "Vera", .platform_type = 5, .push_token = "SECRET", .phone_data = "SECRET"})
        .OnKey<std::string>("platform_id", {this, [&](const std::string& id) { secrets.push_back(id); }})
        .Send(false);
    RunFrames();
    secrets.push_back(LocalUserData::Instance()->login_key);

    // The reply breaks off inside login_key, so it cannot be parsed. The secrets have to be hidden
    // in the raw text that is logged as well, not just in parsed fields.
    sandbox.web.Inject(WASAPI::MIGRATION_PLATFORM, Fault::Answer(R"({"new_platform_id":"SECRET","login_key":"SECRET)"));
    Watch(WAS_MIGRATION_PLATFORM::Create(
              {.platform_id = "SECRET", .new_platform_id = "SECRET", .auth_code = "SECRET", .ios_auth5 = "SECRET"}))
        .Send(false);
    RunFrames();
    ExpectError("login_key");

    std::string recordings;
    for (const auto& file : std::filesystem::directory_iterator(GameDataManager::GetGameDataDirectory()))
        recordings += engine::Files::Read(file).value();
    ASSERT_EQ(secrets.size(), 3u);
    for (const std::string& secret : secrets) {
        EXPECT_FALSE(log.Has(secret));
        EXPECT_THAT(recordings, Not(HasSubstr(secret)));
    }
    // The nickname still has to be there. Without this, a log or recording that was empty would
    // pass the checks above.
    EXPECT_TRUE(log.Has(R"(SendWasPacket CREATE_ACCOUNT - {"user_nickname":"Vera")"));
    EXPECT_THAT(recordings, HasSubstr(R"("user_nickname":"Vera")"));
}

TEST_F(WebClient, ReplayAnswersInsideSendAndStillPosts)
{
    WASClient::Instance()->localTestMode = true;
    sandbox.web.Inject(WASAPI::LOGOUT, Fault::Answer(R"({"daily_fp":3})"));
    WAS_LOGOUT::Create().Send(false);
    RunFrames();
    // Cleared so that the 3 seen after the second Send can come only from the recording of the
    // first reply. No frame runs in between, so that reply was applied inside Send.
    LocalUserData::Instance()->daily_fp = 0;

    Watch(WAS_LOGOUT::Create()).Send(false);
    EXPECT_EQ(LocalUserData::Instance()->daily_fp, 3u);
    RunFrames(2);
    // The second request was posted too, as the two received bodies show, but its callback ran
    // once: the real reply does not report a second time.
    EXPECT_THAT(heard, ElementsAre("LOGOUT"));
    EXPECT_EQ(sandbox.web.Received(WASAPI::LOGOUT).size(), 2u);
    EXPECT_TRUE(engine::Files::Exists(GameDataManager::GetGameDataDirectory() / "ClientWAS_LOGOUT.txt"));
}

TEST_F(WebClient, AnAddressCheckTellsMissingFromPresent)
{
    for (const auto& [path, missing] : {std::pair{"/cdn/master.zip", false}, {"/nothing", true}}) {
        WebAsync check;
        WASClient::Instance()->StartRoutine(check.CheckForMissingURL(sandbox.web.Address() + path));
        RunFrames(3);
        // Checked separately because isURLmissing alone could not tell a file that is present from
        // a check that has not finished.
        EXPECT_TRUE(check.isURLcheckingCompleted);
        EXPECT_EQ(check.isURLmissing, missing) << path;
    }
}

} // namespace
