#pragma clang diagnostic ignored "-Wunused"
#include "platform/accounts/base_platform.h"

#include "core/ceo.h"
#include "core/game_data_manager.h"
#include "engine/device/device.h"
#include "engine/ui/localization.h"
#include "lobby/shell/achievement_manager.h"
#include "net/web/requests/account_requests.h"
#include "platform/kex_request_manager.h"
#include "platform/native_manager.h"
#include "platform/push_message_manager.h"
#include "ui/popup_manager.h"

using MasterData::WASObject_Error;
using ZANTO::PLATFORM_EVENT;

ENGINE_REGISTER(BasePlatform)
ENGINE_REGISTER(EditorPlatform)
ENGINE_REGISTER(GuestPlatform)

void BasePlatform::Login4WAS()
{
    _login4WASRoutine.Stop();
    _login4WASRoutine = StartRoutine(_Login4WAS());
}

void BasePlatform::InitAchievement(Callback<> achievementsEndCallback)
{
    ZANTO_ACHIEVEMENT::AchievementManager::Instance()->InitAchievement(this, std::move(achievementsEndCallback));
}

Routine BasePlatform::_Identify(REQ_LOGIN&)
{
    co_return;
}

template <class Body>
Routine BasePlatform::_DescribeDevice(Body& body)
{
    const Ref<PushMessageManager> push = PushMessageManager::Instance();
    while (!push->InitalizedDone())
        co_await engine::Seconds(_waitCheckTime);
    const Ref<NativeManager> native = NativeManager::Instance();
    co_await native->GetPhoneData();

    body.platform_type = static_cast<uint32_t>(PlatformType());
    body.push_token_os = static_cast<uint32_t>(native->OS_Type);
    body.push_token = push->PushRegisterID();
    body.current_market = static_cast<uint32_t>(native->GetMarketType());
    body.phone_data = native->userPhoneData;
    body.timezone_id = native->NativeLocale().value().TimeZoneID;
    body.timezone_offset = native->NativeLocale().value().TimeZoneOffSet;
    body.adid = engine::Device::OperatingSystem().AdvertisingId();
}

Routine BasePlatform::_Login4WAS()
{
    // TODO(unbuilt): waits for the modules that it calls.
    co_return;
}

Routine BasePlatform::_CreateAccount(std::string nick)
{
    // TODO(unbuilt): waits for the modules that it calls.
    co_return;
}

void BasePlatform::_OnAccountId(const std::string& id)
{
    // TODO(unbuilt): waits for the modules that it calls.
}

void EditorPlatform::Login4Platform(Callback<bool> loginCallback)
{
    // TODO(unbuilt): waits for the modules that it calls.
}

void EditorPlatform::LogoutPlatform()
{
    Debug::Log("[Platform]", Format("LogoutPlatform {0}", PlatformType()));
}
