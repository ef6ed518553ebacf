// Sends any JSON object to the web API as a request body of a seasoned player's signed-in client. Each must be
// answered, granted or refused, and never leave the player with a count that wrapped round. The player starts each
// input as it started the first, so that what one input does cannot hide what the next would.

#include "engine/base/log.h"
#include "sandbox/sandbox.h"
#include "support/seasoned_player.h"
#include "support/temporary_folder.h"

#include <boost/json/parse.hpp>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr char kLogin[] = "0123456789abcdef0123456789abcdef";

/// What no honest play of the player comes near.
constexpr uint32_t kNoHonestCount = uint32_t{1} << 31;

void Fail(const std::string& why)
{
    std::fprintf(stderr, "%s\n", why.c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace sandbox;
    static const TemporaryFolder folder;
    static Sandbox servers{Options{.data = folder.Path()}};
    static const uint64_t player = [] {
        engine::Log::PrintFrom(engine::LogLevel::Exception);
        servers.gateway.Answer({{"api_id", int(WASAPI::LOGIN)}, {"platform_type", 5}, {"platform_id", kLogin}}, {});
        seasoned_player::Give(servers);
        return servers.Account().idx;
    }();
    static const Account start = servers.Account();

    boost::json::error_code error;
    // As the web server reads a body: no deeper than the parser's own limit.
    boost::json::value parsed = boost::json::parse({reinterpret_cast<const char*>(data), size}, error);
    if (error || !parsed.is_object())
        return 0;
    JsonObject body = std::move(parsed.as_object());
    body["account_idx"] = player;
    const JsonObject reply = servers.gateway.Answer(body, {.session = servers.gateway.SessionOf(player)}).body;
    if (const Json* refused = reply.if_contains("error")) {
        const std::string message(refused->at("errmessage").as_string());
        if (message.starts_with("Server error"))
            Fail(message);
    }

    servers.Transact([](World& world) {
        Account& me = world.Load(player);
        for (const uint32_t count : {me.gold, me.gems, me.dirtyMoney, me.familyPoints, me.talentPoints, me.exp,
                                     me.jobExp, me.storyStars, me.memberTickets}) {
            if (count >= kNoHonestCount)
                Fail("a balance wrapped round: " + std::to_string(count));
        }
        for (const Gun& gun : me.guns) {
            if (gun.cards >= kNoHonestCount || gun.id >= kNoHonestCount)
                Fail("the cards of gun " + std::to_string(gun.id) + " wrapped round: " + std::to_string(gun.cards));
        }
        for (const Tutorial& tutorial : me.tutorials) {
            if (tutorial.id >= kNoHonestCount)
                Fail("a tutorial the game does not have: " + std::to_string(tutorial.id));
        }
        me = start;
    });
    return 0;
}
