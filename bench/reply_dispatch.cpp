#include "bench/bench.h"
#include "engine/scene/world.h"
#include "net/web/local_user_data.h"
#include "net/web/requests/account_requests.h"
#include "net/web/was_functions.h"

#include <boost/json.hpp>

namespace {

/// A profile with as many guns as make a megabyte.
std::string LargeLoginReply()
{
    constexpr size_t kSize = 1'000'000;
    MasterData::WAS_GunInfo gun;
    gun.gun_name = "Sparrow";
    gun.gun_category = "Pistol";
    gun.gun_stats = {52.5f, 1, 4.25f, 12, 8, 0.9f, 0.05f, 1.5f, 2, 1.2f, 1, 0.8f, 1, 12, 0.3f, 0.3f, 0.5f};

    std::string reply = R"({"user":{"account_idx":7,"user_level":10,"user_gold":500},"login_key":"0123","gun":[)";
    while (reply.size() < kSize) {
        ++gun.gun_master_id;
        reply += engine::ToJsonText(gun) + ",";
    }
    reply.back() = ']';
    return reply + "}";
}

} // namespace

// From the reply's text to a filled profile, log line included, against only parsing the text.
BENCH("reply-dispatch")
{
    const std::string reply = LargeLoginReply();
    WASPacketBase& request = WAS_LOGIN::Create();
    const auto dispatch = [&] {
        request.SetResponse(reply);
        WASFunctions::ResWASPacket_Defulat_ReadData(request).value();
    };
    return bench::Ratio(dispatch, [&] { boost::json::parse(reply); });
}
