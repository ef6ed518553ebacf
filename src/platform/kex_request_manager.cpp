#pragma clang diagnostic ignored "-Wunused"
#include "platform/kex_request_manager.h"

#include "core/ceo.h"
#include "core/settings.h"
#include "engine/base/md5.h"
#include "engine/base/text.h"
#include "engine/device/device.h"
#include "engine/net/http.h"
#include "net/web/build_manager.h"
#include "net/web/local_user_data.h"
#include "platform/platform_manager.h"
#include "platform/publisher/kex_services.h"
#include "ui/popup_manager.h"

ENGINE_REGISTER(KexRequestManager, UDW_TEST)

namespace {

/// The store is looking at this version, and is to see neither notices nor the community.
constexpr std::string_view kVersionInReview = "5";

int _GetMarketCode()
{
    return static_cast<int>(WAS_MARKET_TYPE::GOOGLE_KR);
}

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
    return engine::Replace(engine::Http::UrlEncode(text), "%20", "+");
}

/// The page of the update is all that is left to offer, so the dialog comes back after it.
void RequireUpdate(const std::string& message, const std::string& storePage)
{
    PopupManager::InfoOK_Text(message, Unowned{[message, storePage] {
                                  engine::Device::OperatingSystem().OpenUrl(storePage);
                                  RequireUpdate(message, storePage);
                              }});
}

} // namespace

void KexRequestManager::Init(bool kexNoticeState)
{
    kexresult = nullptr;
    _EnableNoticeBoard = kexNoticeState;
}

bool KexRequestManager::GetNoticeBoardState() const
{
    return _EnableNoticeBoard && CEO::Instance()->active_noticeBoard;
}

Routine KexRequestManager::StartCheckUDWRoutine(Callback<> successCallBack)
{
    // TODO(unbuilt): waits for the modules that it calls.
    co_return;
}

bool KexRequestManager::_UDWResultCheck(const KexUDWResult& result, int code)
{
    // TODO(unbuilt): waits for the modules that it calls.
    return {};
}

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
    // TODO(unbuilt): waits for the modules that it calls.
}

void KexRequestManager::RequestNoticeBoardData(Finished result)
{
    // TODO(unbuilt): waits for the modules that it calls.
}

void KexRequestManager::RequestKexNoticeBoard(bool isLobbyURL, Finished result)
{
    // TODO(unbuilt): waits for the modules that it calls.
}

void KexRequestManager::RequestKexCrossPromotion(const KexNoticeBoardDataResult& data, Finished result)
{
    // TODO(unbuilt): waits for the modules that it calls.
}

void KexRequestManager::RequestKexCrossPromotionClear(Finished result)
{
    // TODO(unbuilt): waits for the modules that it calls.
}

void KexRequestManager::RequestExitPopupUrl(Finished result)
{
    // TODO(unbuilt): waits for the modules that it calls.
}

void KexRequestManager::RequestFAQPopupUrl(Finished result)
{
    // TODO(unbuilt): waits for the modules that it calls.
}

void KexRequestManager::RequestInfoUrl(Finished result)
{
    // TODO(unbuilt): waits for the modules that it calls.
}

void KexRequestManager::RequestPrivacyUrl(Finished result)
{
    // TODO(unbuilt): waits for the modules that it calls.
}

void KexRequestManager::RequestGunForumUrl(uint32_t gunCode, Finished result)
{
    // TODO(unbuilt): waits for the modules that it calls.
}

std::string KexRequestManager::GetKexServiceParam(std::string text)
{
    // TODO(unbuilt): waits for the modules that it calls.
    return {};
}

std::string KexRequestManager::GetMD5HashString(std::string text)
{
    return engine::Md5Hex(GetKexServiceParam(std::move(text)));
}
