/*
 * Checks HTTP transfers against servers listening on the loopback address, and URLs that must be
 * refused. Http::Get hands back a transfer still under way, and the tests step the world, directly
 * or through RunFrames, before they read its outcome.
 */
#include "engine/base/files.h"
#include "engine/base/format.h"
#include "engine/base/global.h"
#include "engine/net/http.h"
#include "engine/net/tls_transport.h"
#include "support/frames.h"
#include "support/listening.h"
#include "support/temporary_folder.h"

#include <gmock/gmock.h>
#include <httplib.h>

#include <future>

using namespace engine;

namespace {

TEST(Http, ReportsProgressWithoutBlockingOnTheRealClock)
{
    ResetGlobals();
    std::promise<void> goOn;
    httplib::Server server;
    server.Get("/", [&](const httplib::Request&, httplib::Response& response) {
        response.set_content_provider(4, "text/plain", [&](size_t, size_t, httplib::DataSink& sink) {
            sink.write("a", 1);
            // Holds the last three bytes back until the test has seen the first. A promise gives
            // its future only once, so this serves a single request.
            goOn.get_future().wait();
            return sink.write("bcd", 3);
        });
    });
    const Listening listening(server);
    const auto transfer = Http::Get(Format("http://127.0.0.1:{0}/", listening.port));
    // Steps are tiny because the wait is for the server's thread: a thousand turns add only 0.01
    // to the world's time.
    const auto pumpUntil = [&](size_t bytes) {
        while (!transfer->IsDone() && transfer->Body().size() < bytes)
            World::Step(1e-5f);
    };

    pumpUntil(1);
    // One byte of the announced four.
    EXPECT_EQ(transfer->Progress(), 0.25f);
    goOn.set_value();
    // No body reaches this size, so only IsDone ends the loop.
    pumpUntil(SIZE_MAX);
    EXPECT_EQ(transfer->Body(), "abcd");
    EXPECT_FALSE(transfer->Failed());
}

TEST(Http, RefusesACertificateThatNobodyVouchesFor)
{
    const TemporaryFolder folder;
    const auto identity = net::Identity::Generate("IP:127.0.0.1");
    const Path pem = folder.Path() / "identity.pem";
    // One file holds both parts, so the server takes the same path twice.
    Files::Write(pem, identity.certificate + identity.privateKey);
    httplib::SSLServer server(pem.c_str(), pem.c_str());
    const Listening listening(server);
    setenv("no_proxy", "127.0.0.1", 1);

    const auto transfer = Http::Get(Format("https://127.0.0.1:{0}/", listening.port));
    RunFrames();
    EXPECT_THAT(transfer->Error(), testing::HasSubstr("certificate"));
}

TEST(Http, SpeaksNothingElse)
{
    for (const char* url : {"", "file:///etc/hostname", "ftp://127.0.0.1/", "127.0.0.1"}) {
        const auto transfer = Http::Get(url);
        // Even a refused URL fails later, not within Get.
        EXPECT_FALSE(transfer->IsDone());
        RunFrames();
        EXPECT_TRUE(transfer->Failed()) << url;
    }
}

} // namespace
