#include "platform/native_manager.h"

#include "core/option.h"
#include "core/settings.h"
#include "data/assets/locale_info.h"
#include "data/assets/zanto_player_prefs.h"
#include "engine/base/text.h"
#include "engine/ui/label.h"
#include "platform/kex_request_manager.h"
#include "platform/push_message_manager.h"
#include "ui/popup_manager.h"

ENGINE_REGISTER(NativeManager, N2U_IsNeedPermissionPhone, N2U_CheckPermission, N2U_OnPermissionsResult,
                N2U_GetPhoneData, N2U_GetLocaleInfo, N2U_CheckKEXCrossPromotionResult, N2U_DebugString)

namespace {

constexpr std::string_view defaultString = "defaultString";

bool IsTrue(std::string_view flag)
{
    return engine::EqualsIgnoringCase(flag, "true");
}

int VibrationMilliseconds(NativeManager::VIBRATE_TYPE type)
{
    using enum NativeManager::VIBRATE_TYPE;
    switch (type) {
    case FIRE:
    case DAMAGED:
    case CRITICAL_DAMAGED: return 0;
    case CAR_DAMAGED_LEVEL_01:
    case CAR_DAMAGED_LEVEL_02: return 300;
    case CAR_DAMAGED_LEVEL_03: return 500;
    default: return 100;
    }
}

} // namespace

void NativeManager::OnCreate()
{
    switch (Settings::Current().nativeSide) {
    case NativeSide::Android: nativeController = Make<NativeController_AOS>(); break;
    case NativeSide::IOS:
        nativeController = Make<NativeController_IOS>();
        OS_Type = WAS_OS_TYPE::IOS;
        break;
    default: nativeController = Make<NativeController_Editor>();
    }
    nativeController->InitNative();
}

void NativeManager::OnFrame()
{
    remianTime = std::max(remianTime - Time::RealDelta() * 1000, 0.0f);
}

Routine NativeManager::StartPermission()
{
    nativeController->StartPermissionProcess();
    co_await engine::NextFrame();
    co_await engine::Until([this] { return nativeController->FinishPermission(); });
    N2U_DebugString("Complete Permission Check!");
}

Routine NativeManager::GetPhoneData()
{
    U2N_GetPhoneData();
    co_await engine::Until([this] { return userPhoneData != userDefaultPhoneData; });
}

std::string NativeManager::GetLanguageCode() const
{
    const auto country = zqLocaleInfo::GetContryData();
    return country ? EnumName(country->deviceLanguageCode) : "";
}

WAS_ALARM_TYPE NativeManager::GetPushAlarmSetting() const
{
    return PushMessageManager::Instance()->NotificationAllowed ? WAS_ALARM_TYPE::ON : WAS_ALARM_TYPE::OFF;
}

void NativeManager::Viberate(VIBRATE_TYPE type)
{
    if (Option::Instance()->enableVibration)
        _VibrateTime(VibrationMilliseconds(type));
}

void NativeManager::_VibrateTime(int milliseconds)
{
    if (milliseconds <= remianTime)
        return;
    nativeController->Vibrate_Time(milliseconds);
    remianTime = milliseconds;
}

void NativeManager::N2U_IsNeedPermissionPhone(const std::string& needed)
{
    Debug::LogFormat("[Native]", "IsNeedPermissionPhone {0}", needed);
    isNeedCheckPermissionPhone = IsTrue(needed);
    if (isNeedCheckPermissionPhone)
        nativeController->CallNative("U2N_CheckPermissionDialog");
    else
        nativeController->OnEndPermissionProcess(true);
}

void NativeManager::N2U_CheckPermission(const std::string& needOpen)
{
    Debug::LogFormat("[Native]", "CheckPermission {0}", needOpen);
    if (!IsTrue(needOpen) && ZantoPlayerPrefs::GetBool(ZantoPlayerPrefs::ShownPermissionDlg, false))
        nativeController->OnEndPermissionProcess(true);
    else
        PopupManager::Open("PermissionPopup");
}

void NativeManager::N2U_OnPermissionsResult(const std::string& granted)
{
    Debug::LogFormat("[Native]", "PermissionsResult {0}", granted);
    nativeController->OnEndPermissionProcess(IsTrue(granted));
}

void NativeManager::N2U_GetLocaleInfo(const std::string& json)
{
    Debug::LogFormat("[Native]", "Locale Data {0}", json);
    nativeController->SetLocaleData(json);
}

void NativeManager::N2U_CheckKEXCrossPromotionResult(const std::string& completed)
{
    if (IsTrue(completed))
        KexRequestManager::Instance()->RequestKexCrossPromotionClear();
}

void NativeManager::N2U_DebugString(const std::string& line)
{
    if (renderDebugString && text)
        text->SetText(Format("{0}\n{1}", text->Text(), line.empty() ? defaultString : line));
}
