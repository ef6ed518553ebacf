/*
 * Describes the publisher's services, one class for each, by address, query template, time-out and
 * retries. The constructors take the host from Settings, for most of them from the live or test
 * set that the build type selects, and the base class fills the placeholders when it builds the
 * address. Services that return data override ParseResult, and KexCrossPromotion also overrides
 * _Send to post a body. The web pages define nothing beyond their description.
 */
#include "platform/publisher/kex_services.h"

#include "core/ceo.h"
#include "core/settings.h"
#include "data/assets/locale_info.h"
#include "data/master/global_value.h"
#include "engine/base/json.h"
#include "engine/base/md5.h"
#include "engine/device/device.h"
#include "engine/net/http.h"
#include "net/web/build_manager.h"
#include "net/web/local_user_data.h"
#include "platform/native_manager.h"

namespace {

using Description = KexServicePlatform::Description;

constexpr int kPageRetries = 2;
// The placeholders are filled in by GetKexServiceParam when the address is built, so this text can
// be shared and extended by several services.
const std::string kAudience = "ssn=$SSN$&market=$MARKET$&zone=$ZONE$&country=$COUNTRY$&lang=$LANG$";

bool IsLive()
{
    return BuildManager::Instance()->ZantoBuildType() == BuildManager::BuildType::Live;
}

const PublisherEndpoints& Endpoints()
{
    // Read anew by each service that is constructed; an object keeps the address it was built
    // with.
    return IsLive() ? Settings::Current().publisherLive : Settings::Current().publisherTest;
}

bool IsKoreanDevice()
{
    // The locale can be absent, in which case the device counts as not Korean and gets the English
    // pages.
    const auto& locale = NativeManager::Instance()->nativeController->NativeLocale();
    return locale && locale->LanguageCode == "ko";
}

template <class Reply>
Shared<KexServiceResult> ReadReply(std::string_view json)
{
    try {
        // The first parse turns away an empty text and one that is no JSON object. A field that
        // does not fit the record throws and also ends in null, so callers have one case to check.
        return KexServiceResult::Parse(json) ? Make<Reply>(engine::FromJsonText<Reply>(json)) : nullptr;
    } catch (const engine::DataError&) {
        return nullptr;
    }
}

Description AgreementPage(std::string_view koreanPage, std::string_view englishPage)
{
    const Settings& settings = Settings::Current();
    // With service number 7 and the pages of KexInfoTERMService, a Korean device gets
    // "/policy/game/7/info.html" and others "/policy/common/en/tos.html". The number is not part
    // of the English path.
    const std::string path = IsKoreanDevice() ? Format("/policy/game/{0}/{1}", settings.serviceNumber, koreanPage)
                                              : Format("/policy/common/en/{0}", englishPage);
    // No query template is given, so CreateURL adds neither a question mark nor a fingerprint.
    return {.url = settings.agreementAddress + path,
            .timeOutSecond = KexServicePlatform::kShortTimeOut,
            .retryCountMax = kPageRetries};
}

std::string HelpDeskQuery()
{
    // Format fills in only {0}. For a Korean device that inserts another placeholder, $GAME_NAME$,
    // which is replaced with the rest when the address is built; other devices get a fixed number
    // from the settings.
    return Format("user_app_id=$GUSN$&game_name={0}&user_nickname=$USER_NICKNAME$&device_info=$DEVICE_INFO$"
                  "&game_ver=$VERSION$&os_ver=$OS_VER$&platform=$PLATFORM$",
                  IsKoreanDevice() ? "$GAME_NAME$" : Settings::Current().helpDeskGlobalGameNumber);
}

std::string ForumQuery(uint32_t gunCode)
{
    const auto global = GlobalValue::Instance();
    const auto user = LocalUserData::Instance();
    // Hashed here from the values themselves, so KexForumService leaves MD5_Parameter empty and
    // the base class appends no second kex_fp. The parts run together in this order: ssn 5,
    // account 42, nickname "abc" and level 7 give "542abcLv.71". Changing the order or the literal
    // text changes the hash.
    const std::string fingerprint = engine::Md5Hex(
        Format("{0}{1}{2}Lv.{3}1", global->ssn, user->account_idx, user->user_nickname(), user->user_level));
    return Format("ssn={0}&=&midx={1}&widx=1&c1code={2}&c2code=0"
                  "&gusn=$GUSN$&nick=$USER_NICKNAME$&level=$LEVEL$&unitstat=1&lang=$LANG$&kex_fp={3}",
                  global->ssn, IsLive() ? global->unit_forum_midx_live : global->unit_forum_midx_qa, gunCode,
                  fingerprint);
}

} // namespace

KexUDWService::KexUDWService()
    : KexServicePlatform{{.url = Endpoints().serviceInfo + "/API/GetServiceInfo.aspx",
                          .parameter = "ssn=$SSN$&market=$MARKET$&version=$VERSION$&bundleid=$BUNDLEID$",
                          .UseLoadingIndicator = false}}
{
}

Shared<KexServiceResult> KexUDWService::ParseResult(std::string_view json) const
{
    // The language is looked up when the reply is parsed, not when the service is constructed.
    return KexUDWResult::Parse(json, zqLocaleInfo::GetLanguageString(CEO::Instance()->language));
}

KexNoticeBoardDataService::KexNoticeBoardDataService()
    : KexServicePlatform{
          {.url = Endpoints().noticeData + "/api/baseinfo", .parameter = kAudience, .timeOutSecond = kShortTimeOut}}
{
}

Shared<KexServiceResult> KexNoticeBoardDataService::ParseResult(std::string_view json) const
{
    return KexNoticeBoardDataResult::Parse(json);
}

// There is no query template because the data travels in the body, so GetURL shows none of the ids
// collected here.
KexCrossPromotion::KexCrossPromotion(const KexNoticeBoardDataResult& NoticeData)
    : KexServicePlatform{{.url = Endpoints().crossPromotion + "/api/exposure/", .timeOutSecond = kShortTimeOut}}
{
    // The request is filled in once, during construction, and _Send reads it later. Banners added
    // to the notice data afterwards are not reported.
    for (const KEX_Front_data& banner : NoticeData.Front_data)
        ReqData.campIdList.push_back(FormatValue(banner.campId));
    ReqData.ssn = Settings::Current().serviceNumber;
    ReqData.kex_gusn = FormatValue(LocalUserData::Instance()->account_idx);
    ReqData.kex_deviceId = engine::Device::OperatingSystem().UniqueId();
}

Shared<engine::HttpTransfer> KexCrossPromotion::_Send(const std::string& address) const
{
    // Replaces the plain GET of the base class; the time-out handling in CreateWWW applies to it
    // unchanged.
    return engine::Http::Start({.url = address,
                                .method = "POST",
                                .headers = {{"Content-Type", "application/json;charset=UTF-8"}},
                                .body = engine::ToJsonText(ReqData)});
}

Shared<KexServiceResult> KexCrossPromotion::ParseResult(std::string_view json) const
{
    return ReadReply<KexCrossPromotionRcvData>(json);
}

KexCrossPromotionMissionService::KexCrossPromotionMissionService()
    : KexServicePlatform{
          {.url = Endpoints().crossPromotion + "/api/mission",
           .parameter = kAudience + "&missionId=$MISSIONID$&kex_gusn=$GUSN$&kex_deviceId=$DEVICEUNIQUEID$",
           .MD5_Parameter = "$SSN$$GUSN$$DEVICEUNIQUEID$",
           .UseLoadingIndicator = false}}
{
}

Shared<KexServiceResult> KexCrossPromotionMissionService::ParseResult(std::string_view json) const
{
    return ReadReply<KexCrossPromotionMissionRcvData>(json);
}

KexExitService::KexExitService()
    : KexServicePlatform{{.url = Endpoints().exitScreen + "/API/GetEndingInfo.aspx",
                          .parameter = "ssn=$SSN$&market=$MARKET$",
                          .timeOutSecond = kShortTimeOut}}
{
}

Shared<KexServiceResult> KexExitService::ParseResult(std::string_view json) const
{
    // KexExitPopup casts the result to this record, so the two types must stay the same.
    return ReadReply<KexExitResult>(json);
}

KexNoticeService::KexNoticeService(bool isLobbyURL)
    : KexServicePlatform{{.url = Endpoints().noticePages + (isLobbyURL ? "/lobbylist" : "/list"),
                          .parameter = kAudience + "&kex_ptype=$PTYPE$&kex_pusn=$PFUSN$&kex_world=$WORLD$"
                                                   "&kex_gusn=$GUSN$&kex_deviceId=$DEVICEUNIQUEID$",
                          .MD5_Parameter = "$SSN$$PTYPE$$PFUSN$$WORLD$$GUSN$$DEVICEUNIQUEID$"}}
{
}

KexFAQService::KexFAQService()
    : KexServicePlatform{{.url = Settings::Current().helpDeskAddress + "/",
                          .parameter = HelpDeskQuery(),
                          .timeOutSecond = kShortTimeOut,
                          .retryCountMax = kPageRetries}}
{
}

// The Korean page comes first, the English one second; swapping them would still compile but ask
// for pages under the wrong path.
KexInfoTERMService::KexInfoTERMService() : KexServicePlatform{AgreementPage("info.html", "tos.html")} {}

KexPrivacyGuideTERMService::KexPrivacyGuideTERMService()
    : KexServicePlatform{AgreementPage("privacy-guide.html", "privacy.html")}
{
}

KexForumService::KexForumService(uint32_t gunCode)
    : KexServicePlatform{{.url = Endpoints().forum + "/forum/list", .parameter = ForumQuery(gunCode)}}
{
}

KexReviewService::KexReviewService()
    : KexServicePlatform{{.url = Endpoints().review + "/gamereview",
                          .parameter = "lang=$LANG$&ssn=$SSN$&gusn=$GUSN$",
                          .timeOutSecond = kShortTimeOut}}
{
}
