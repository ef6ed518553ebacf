/*
 * Calls the publisher's web services and acts on their answers. A Request method makes the service
 * for its call and starts RunService, which waits for the web call and then hands the service to
 * the callback. StartCheckUDWRoutine awaits RunService itself with an empty callback, reads the
 * result and lets _UDWResultCheck set the server address or open a dialog. ShowPublisherNotices
 * chains requests and popups through the one flag _goNext, so two runs of it must not overlap.
 */
#include "platform/kex_request_manager.h"

#include "core/ceo.h"
#include "core/settings.h"
#include "data/assets/cdn_manager.h"
#include "data/assets/locale_info.h"
#include "engine/base/md5.h"
#include "engine/base/text.h"
#include "engine/device/device.h"
#include "engine/net/http.h"
#include "net/web/build_manager.h"
#include "net/web/local_user_data.h"
#include "net/web/reply_keys.h"
#include "platform/platform_manager.h"
#include "platform/publisher/kex_services.h"
#include "ui/popup_manager.h"

ENGINE_REGISTER(KexRequestManager, UDW_TEST)

namespace {
// The variable exists for its initializer, which registers the handler during static
// initialization. A reply that carries `notice_board` then reaches Init.
[[maybe_unused]] const bool kKeys = AddReplyKeys({
    {"notice_board",
     [](const boost::json::value& value) { KexRequestManager::Instance()->Init(ReplyKeys::Read<bool>(value)); }},
});
} // namespace

namespace {

/// The store is looking at this version, and is to see neither notices nor the community.
constexpr std::string_view kVersionInReview = "5";

int _GetMarketCode()
{
    return static_cast<int>(WAS_MARKET_TYPE::GOOGLE_KR);
}

// Gives 0 without a platform. PLATFORM_BAND lies inside the accepted range but is left out of it,
// so it is sent as PLATFORM_ETC, as is a type outside the range.
int _GetPlatformCode(const Ref<BasePlatform>& platform)
{
    using enum WAS_PLATFORM_TYPE;
    if (!platform)
        return 0;
    const WAS_PLATFORM_TYPE type = platform->PlatformType();
    const bool known = type >= PLATFORM_KAKAO && type <= PLATFORM_GOOGLE && type != PLATFORM_BAND;
    return static_cast<int>(known ? type : PLATFORM_ETC);
}

std::string FormEncoded(std::string_view text)
{
    // Form encoding writes a space as a plus sign: "a b" becomes "a%20b" and then "a+b".
    return engine::Replace(engine::Http::UrlEncode(text), "%20", "+");
}

/// The page of the update is all that is left to offer, so the dialog comes back after it.
void RequireUpdate(const std::string& message, const std::string& storePage)
{
    // The lambda holds its own copies of both strings, since it runs after this call has returned.
    // Each confirmation opens the store page and then a new dialog.
    PopupManager::InfoOK_Text(message, Unowned{[message, storePage] {
                                  engine::Device::OperatingSystem().OpenUrl(storePage);
                                  RequireUpdate(message, storePage);
                              }});
}

} // namespace

// Also drops the result of an earlier service check.
void KexRequestManager::Init(bool kexNoticeState)
{
    kexresult = nullptr;
    _EnableNoticeBoard = kexNoticeState;
}

// Both switches have to be on: the one from the web API, and the one that _UDWResultCheck sets
// from the version status.
bool KexRequestManager::GetNoticeBoardState() const
{
    return _EnableNoticeBoard && CEO::Instance()->active_noticeBoard;
}

Routine KexRequestManager::StartCheckUDWRoutine(Callback<> successCallBack)
{
    // Without the service check the callback runs at once, and the stored result stays untouched.
    if (!BuildManager::Instance()->useUDW) {
        successCallBack();
        co_return;
    }
    kexresult = nullptr;
    co_await engine::NextFrame();

    const auto service = Make<KexUDWService>();
    co_await RunService(service, {});
    const auto reply = service->Result().As<KexUDWResult>();
    // A missing reply and a Code that is not a number, such as "abc", both leave `code` empty.
    // They are treated as a failed connection, and the success callback does not run.
    const std::optional<int> code = reply ? engine::ParseNumber<int>(reply->Code) : std::nullopt;
    if (!code) {
        CEO::Instance()->ShowCannotConnectServer();
        co_return;
    }

    kexresult = reply;
    // Taken over before the code is judged, so the CDN address also changes when the answer is
    // maintenance or a required update.
    CDNManager::Instance()->udwInfo.cdn_address = reply->ext;
    Debug::Log("[Platform]", Format("UDW Code : {0}, Url : {1}, Msg : {2}, data : {3}, ext : {4}", reply->Code,
                                    reply->Url, reply->Msg, reply->data, reply->ext));
    if (_UDWResultCheck(*reply, *code))
        successCallBack();
}

// Returns whether the caller goes on to the success callback. Maintenance and a market update stop
// it; a code without a case of its own lets it through.
bool KexRequestManager::_UDWResultCheck(const KexUDWResult& result, int code)
{
    const Ref<CEO> ceo = CEO::Instance();
    switch (code) {
    case KexUDWResult::kOpen:
        BuildManager::Instance()->SetServerURL(result.Url);
        // With versionStatus "5" both the notice board and the community are switched off. With
        // another status the notice board is on and active_naverPlug keeps its value, so this code
        // never turns the community on.
        ceo->active_noticeBoard = result.versionStatus != kVersionInReview;
        if (!ceo->active_noticeBoard)
            ceo->active_naverPlug = false;
        return true;
    case KexUDWResult::kMaintenance: PopupManager::InfoOK_Text(result.Msg, {ceo, &CEO::QuitGame}); return false;
    case KexUDWResult::kMarketUpdate: RequireUpdate(result.Msg, result.Url); return false;
    case KexUDWResult::kRefused:
        PopupManager::InfoOK_Text(result.Msg, {ceo, &CEO::QuitGame});
        Debug::LogFormat("[Platform]", "UDW Error CODE : {0}, MSG : {1}", result.Code, result.Msg);
        return true;
    default: return true;
    }
}

// `service` is taken by value so that the routine shares ownership of it while it waits. After a
// failed connection `connectFail` runs first and `result` still follows, so a result callback has
// to cope with a service that has no usable answer.
Routine KexRequestManager::RunService(Shared<KexServicePlatform> service, Finished result, Callback<> connectFail)
{
    co_await service->CreateWWW();
    if (service->UseLoadingIndicator())
        CEO::Instance()->ShowLoadingIndicator(false);
    if (service->IsConnectFail())
        connectFail();
    result(*service);
}

void KexRequestManager::RequestUDW(Finished result, Callback<> connectFail)
{
    StartRoutine(RunService(Make<KexUDWService>(), result, connectFail));
}

void KexRequestManager::RequestNoticeBoardData(Finished result)
{
    StartRoutine(RunService(Make<KexNoticeBoardDataService>(), result));
}

void KexRequestManager::RequestKexNoticeBoard(bool isLobbyURL, Finished result)
{
    StartRoutine(RunService(Make<KexNoticeService>(isLobbyURL), result));
}

void KexRequestManager::RequestKexCrossPromotion(const KexNoticeBoardDataResult& data, Finished result)
{
    StartRoutine(RunService(Make<KexCrossPromotion>(data), result));
}

void KexRequestManager::RequestKexCrossPromotionClear(Finished result)
{
    StartRoutine(RunService(Make<KexCrossPromotionMissionService>(), result));
}

void KexRequestManager::RequestExitPopupUrl(Finished result)
{
    StartRoutine(RunService(Make<KexExitService>(), result));
}

void KexRequestManager::RequestFAQPopupUrl(Finished result)
{
    StartRoutine(RunService(Make<KexFAQService>(), result));
}

void KexRequestManager::RequestInfoUrl(Finished result)
{
    StartRoutine(RunService(Make<KexInfoTERMService>(), result));
}

void KexRequestManager::RequestPrivacyUrl(Finished result)
{
    StartRoutine(RunService(Make<KexPrivacyGuideTERMService>(), result));
}

void KexRequestManager::RequestGunForumUrl(uint32_t gunCode, Finished result)
{
    StartRoutine(RunService(Make<KexForumService>(gunCode), result));
}

// Replaces the placeholders one after another in the whole text. With account_idx 42,
// "id=$GUSN$&m=$MISSIONID$" becomes "id=42&m=2"; with account_idx 0 it becomes "id=&m=1".
std::string KexRequestManager::GetKexServiceParam(std::string text)
{
    const Settings& settings = Settings::Current();
    const engine::System& device = engine::Device::OperatingSystem();
    const auto user = LocalUserData::Instance();
    const Ref<BasePlatform> platform = PlatformManager::Instance()->GetNowPlatform();
    // An account_idx of 0 means that no account is logged in yet.
    const bool loggedIn = user->account_idx != 0;

    const std::pair<std::string_view, std::string> values[] = {
        {"$SSN$", settings.serviceNumber},
        {"$MARKET$", FormatValue(_GetMarketCode())},
        {"$USER_NICKNAME$", FormEncoded(user->user_nickname())},
        {"$GAME_NAME$", settings.helpDeskGameNumber},
        {"$LEVEL$", Format("Lv.{0}", user->user_level)},
        {"$DEVICE_INFO$", device.Model()},
        {"$OS_VER$", device.NameAndVersion()},
        {"$PLATFORM$", FormatValue(_GetMarketCode())},
        {"$VERSION$", settings.version},
        {"$BUNDLEID$", settings.bundleId},
        {"$GUSN$", loggedIn ? FormatValue(user->account_idx) : ""},
        {"$LANG$", std::string{zqLocaleInfo::GetLanguageString(CEO::Instance()->language)}},
        {"$WORLD$", "1"},
        {"$DEVICEUNIQUEID$", device.UniqueId()},
        {"$PFUSN$", platform ? platform->platform_id.value_or("") : ""},
        {"$ZONE$", "1"},
        {"$PTYPE$", FormatValue(_GetPlatformCode(platform))},
        {"$COUNTRY$", CEO::Instance()->CountryCode()},
        {"$MISSIONID$", loggedIn ? "2" : "1"},
    };
    for (const auto& [placeholder, value] : values)
        text = engine::Replace(text, placeholder, value);
    return text;
}

std::string KexRequestManager::GetMD5HashString(std::string text)
{
    // The hash covers the filled-in text, so it changes with the player and the device whenever
    // the text holds such placeholders.
    return engine::Md5Hex(GetKexServiceParam(std::move(text)));
}

Routine KexRequestManager::ShowPublisherNotices()
{
    const auto goNext = [this] { _goNext = true; };
    // Reads the flag and clears it in one go, so each signal releases one wait. If it stayed set,
    // the next wait would pass at once.
    const auto mayGoOn = [this] { return std::exchange(_goNext, false); };
    // A shared slot that holds the shared result: the callback captures a copy of the outer
    // pointer, and the routine reads what the callback wrote through it.
    const auto reply = Make<Shared<KexServiceResult>>();
    const KexRequestManager::Finished keepReply{this, [=](const KexServicePlatform& service) {
                                                    *reply = service.Result();
                                                    goNext();
                                                }};

    // Clears a signal left over from an earlier run, which would end the first wait before the
    // reply is in.
    _goNext = false;
    RequestNoticeBoardData(keepReply);
    co_await engine::Until(mayGoOn);
    // Kept in a variable of its own because the next request overwrites the slot, and the notice
    // data is needed again further down. It is null when the reply is not of this type.
    const auto notices = reply->As<KexNoticeBoardDataResult>();

    if (notices && notices->HasNoticeData()) {
        RequestKexCrossPromotion(*notices, keepReply);
        co_await engine::Until(mayGoOn);
        // The popup opens only if the second reply has the expected type and its data is not
        // empty; otherwise the routine moves straight on to the notice board.
        if (const auto exposure = reply->As<KexCrossPromotionRcvData>(); exposure && !exposure->data.empty()) {
            PopupManager::Open("KexCrossPromotionPopup", notices->Front_data, {}, {this, goNext});
            co_await engine::Until(mayGoOn);
        }
    }
    if (notices && notices->Lobby) {
        // Comes after the promotion has closed, so the two popups do not lie on top of each other.
        // It does not depend on whether a promotion was shown.
        PopupManager::Open("KexNoticeBoardPopup", true, {}, {this, goNext});
        co_await engine::Until(mayGoOn);
    }
}
