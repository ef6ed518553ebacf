// The publisher's data services, and the banners that they point to.

#include "sandbox/publisher/publisher.h"

#include "sandbox/handler.h"
#include "sandbox/sandbox.h"

#include <boost/json/serialize.hpp>

namespace sandbox {

namespace {

using boost::json::array;
using boost::json::serialize;

// The base info and the exposure list both use these ids. They must agree, or the exposure list
// would name campaigns whose banners were never described.
constexpr int kRacingCampaign = 11;
constexpr int kHarbourCampaign = 12;

/// Tells clients that all of the publisher is on the sandbox's web server.
class Publisher : public Service {
public:
    // Copies the web server's address, which must therefore be settled before this service is
    // made.
    explicit Publisher(Sandbox& server) : _address(server.web.Address()) {}

    void AddClientSettings(ClientSettings& settings) const override
    {
        // Each service gets a live and a test setting with the same value, such as
        // "publisherLive.forum" and "publisherTest.forum", so a client ends up here whichever set
        // it reads. The loop variable is a std::string because two plain literals cannot be joined
        // with +.
        for (const std::string service :
             {"serviceInfo", "noticeData", "noticePages", "crossPromotion", "exitScreen", "forum", "review"})
            settings["publisherLive." + service] = settings["publisherTest." + service] = _address;
        // The bare address leads to "/", which is the help desk's page.
        settings["helpDeskAddress"] = settings["agreementAddress"] = _address;
        settings["communityAddress"] = _address + "/community";
        settings["storePriceList"] = _address + "/store/prices";
        settings["storeCharge"] = _address + "/store/charge";
        // Switches are written as the text "true", like the other settings here, which are text
        // too.
        settings["useUDW"] = settings["startAsGuest"] = "true";
    }

private:
    std::string _address;
};

// Builds both announcements whatever the service code is. The caller sends them with every answer,
// and the code beside them tells which one applies.
JsonObject Announcements(DateTime now)
{
    // The window opens at minute zero of the current hour and lasts two hours, so the present
    // moment is always inside it. At 14:37:20 it runs from 14:00:20 to 16:00:20, as the seconds
    // are left alone.
    const JsonObject maintenance{
        {"utcStartTime", now.AddMinutes(-now.Minute()).ToString()},
        {"utcEndTime", now.AddMinutes(-now.Minute()).AddHours(2).ToString()},
        {"messages", JsonObject{{"en", "The servers are under maintenance. "}, {"ko", "서버 점검 중입니다. "}}}};
    const JsonObject update{{"messages", JsonObject{{"en", "A new version is out. Please update the game."},
                                                    {"ko", "새 버전이 나왔습니다. 게임을 업데이트해 주세요."}}}};
    return {{"maintenance", maintenance}, {"marketUpdate", update}};
}

// The picture's name serves both as the content and as the end of the image's address: "harbour"
// gives "/banners/harbour". A new campaign therefore needs a banner page of the same name below.
JsonObject Campaign(const World& world, int id, int order, const std::string& picture)
{
    return {{"campId", id},
            {"content", picture},
            {"frontViewOrder", order},
            {"frontImageUrl", world.server.web.Address() + "/banners/" + picture},
            {"trackingType", 0},
            {"trackingUrl", ""}};
}

/// The publisher speaks in the player's stead, so its messages are in plain words rather than keys.
std::string ServiceMessage(const PublisherState& state)
{
    // A message that was set wins over the stock sentences for every code, even when the service
    // is open.
    if (!state.message.empty())
        return state.message;
    // An open service, and any code not listed here, has nothing to say and gives an empty text.
    switch (state.serviceCode) {
    case PublisherState::kMaintenance: return "The city is closed for maintenance. Please come back in an hour.";
    case PublisherState::kUpdateRequired: return "A new version of the game is out. Please update it to play on.";
    case PublisherState::kUnknownGame: return "This game is not in service.";
    default: return "";
    }
}

} // namespace

SANDBOX_SERVICE(Publisher)

SANDBOX_PAGE("/API/GetServiceInfo.aspx")
{
    // The state is read anew on each request, so a change made by a test shows in the next answer.
    const PublisherState& state = world.State<PublisherState>();
    const std::string address = world.server.web.Address();
    // Only a required update sends the player to the games page. Maintenance and an unknown game
    // keep the usual gateway address and differ in code and message alone.
    const bool outdated = state.serviceCode == PublisherState::kUpdateRequired;
    // The code travels as text, so kUnknownGame arrives as "-2". The review flag is independent of
    // it: a version in review reports status "5" even while the service is open.
    return serialize(JsonObject{{"Code", std::to_string(state.serviceCode)},
                                {"Url", address + (outdated ? "/games" : "/gw.php")},
                                {"Msg", ServiceMessage(state)},
                                {"data", JsonObject{{"versionStatus", state.inReview ? "5" : "1"}}},
                                {"ext", address + "/cdn/AssetBundle/Live/Android/1/"},
                                {"globalMsg", Announcements(world.now)}});
}

SANDBOX_PAGE("/api/baseinfo")
{
    const PublisherState& state = world.State<PublisherState>();
    // Stays an empty array when banners are off, so "front_data" is present in either case.
    array banners;
    if (state.hasBanners)
        banners = {Campaign(world, kHarbourCampaign, 2, "harbour"), Campaign(world, kRacingCampaign, 1, "racing")};
    // The harbour campaign comes first in the array but has view order 2, and racing has 1. The
    // order to show them in is that number, not the position.
    const JsonObject data{{"latest_stamp", 1}, {"lobby", state.hasLobbyNotice}, {"front_data", banners}};
    return serialize(JsonObject{{"code", 0}, {"message", "OK"}, {"debug", nullptr}, {"data", data}});
}

SANDBOX_PAGE("/api/exposure/")
{
    // Follows the same flag as the base info, so the two never disagree about whether campaigns
    // run. Here only the ids are listed: [11, 12], or [] without banners.
    const array running = world.State<PublisherState>().hasBanners ? array{kRacingCampaign, kHarbourCampaign} : array{};
    return serialize(JsonObject{{"code", 0}, {"message", "OK"}, {"data", running}});
}

SANDBOX_PAGE("/api/mission")
{
    return serialize(JsonObject{{"code", 0}, {"message", "OK"}, {"data", ""}});
}

SANDBOX_PAGE("/API/GetEndingInfo.aspx")
{
    // The closing screen always advertises the harbour game and does not look at the banner flag,
    // so its picture shows even when the campaigns are switched off.
    const std::string address = world.server.web.Address();
    return serialize(JsonObject{{"ImageURL", address + "/banners/harbour"},
                                {"PageURL", address + "/games"},
                                {"LinkURL", address + "/games?game=harbour"}});
}

// The last part of this address must equal the picture name that the racing campaign is built
// with.
SANDBOX_PAGE("/banners/racing")
{
    // The raw string needs its own delimiter, because the drawing contains a bracket followed by a
    // quote, as in url(#sky)", which would end a plain raw string early.
    return R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="760" height="380" viewBox="0 0 760 380">
<linearGradient id="sky" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="260"><stop offset="0" stop-color="#1b0f45"/><stop offset="1" stop-color="#e0498f"/></linearGradient>
<rect width="760" height="250" fill="url(#sky)"/><circle cx="560" cy="210" r="110" fill="#ffd36b"/>
<path fill="#2a1259" d="M0 250V190l90-60 70 60 80-40 130 100zM600 250l90-80 70 40v40z"/><rect y="250" width="760" height="130" fill="#12082e"/>
<path fill="none" stroke="#38d6ff" stroke-width="2" d="M0 250h760M0 270h760M0 302h760M0 350h760M560 250L-200 380M560 250L180 380M560 250L440 380M560 250L680 380M560 250L940 380"/>
<path fill="#0a051c" d="M470 340v-34l22-10 16-28h104l16 28 22 10v34h-16v12h-30v-12h-88v12h-30v-12z"/>
<path fill="#ff4d6d" d="M482 308h44v10h-44zM594 308h44v10h-44z"/><path fill="#5a3fb0" d="M506 294l10-18h88l10 18z"/>
<path fill="none" stroke="#fff" stroke-width="11" stroke-linejoin="round" transform="translate(70 46) skewX(-12)"
 d="M0 0h26l14 14v32L26 60H0zM60 64V0h36v30H60m14 0l24 34M120-5v70M184 0h-40v65m0-35h30M196 0h48m-24 0v65"/></svg>)svg";
}

// Used twice: by the harbour campaign and by the closing screen. Renaming it means changing both.
SANDBOX_PAGE("/banners/harbour")
{
    // Keeps the 760 by 380 canvas of the racing banner, so the two fill the same space. The same
    // raw string delimiter is needed here.
    return R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="760" height="380" viewBox="0 0 760 380">
<linearGradient id="sky" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="260"><stop offset="0" stop-color="#0d4f73"/><stop offset="1" stop-color="#8fe0d2"/></linearGradient>
<rect width="760" height="280" fill="url(#sky)"/><circle cx="620" cy="110" r="52" fill="#fff4cf"/><rect y="280" width="760" height="100" fill="#0a3550"/>
<path fill="none" stroke="#0b2a40" stroke-width="8" d="M690 280V90h-190m190 0l-60 190M540 90v60"/><rect x="508" y="150" width="64" height="30" fill="#ffb02e"/>
<path fill="#e85d4a" d="M300 236h70v32h-70zM448 236h70v32h-70z"/><path fill="#ffb02e" d="M374 236h70v32h-70zM336 200h70v32h-70z"/>
<path fill="#3fa9ff" d="M410 200h70v32h-70z"/><path fill="#eef1fa" d="M222 268v-84h56v84z"/><path fill="#10202e" d="M190 268h420l-44 54H214zM230 196h40v12h-40z"/>
<path fill="none" stroke="#5fb8c9" stroke-width="3" d="M60 320h110M600 340h120M280 350h200"/>
<path fill="none" stroke="#fff" stroke-width="11" stroke-linejoin="round" transform="translate(56 46)"
 d="M0 0h26l14 14v32L26 60H0zM60 0h40v60H60zM164 0h-44v60h44M184-5v70M224-3l-36 33 36 33M286 0h-42v30h38v30h-42"/></svg>)svg";
}

} // namespace sandbox
