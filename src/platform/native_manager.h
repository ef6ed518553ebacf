#pragma once

#include "core/platform_types.h"
#include "core/singleton.h"
#include "platform/native/native_controller.h"

namespace engine {
class Label;
}

/// The bridge to the phone: permissions, phone data, locale and vibration. Calls to it begin with U2N_, and its
/// answers arrive by name as the N2U_ methods. The setting `nativeSide` picks the controller.
class NativeManager : public Singleton<NativeManager> {
public:
    ENGINE_NESTED_ENUM(VIBRATE_TYPE, NONE, FIRE, DAMAGED, CRITICAL_DAMAGED, CAR_DAMAGED_LEVEL_01, CAR_DAMAGED_LEVEL_02,
                       CAR_DAMAGED_LEVEL_03);

    /// Ends when the permission process has, granted or not.
    Routine StartPermission();
    /// Ends when `userPhoneData` has arrived.
    Routine GetPhoneData();

    void RequestLocaleInfo() { nativeController->RequestLocaleData(); }
    bool HasNativeLocaleInfo() const { return nativeController->HasLocaleInfo(); }
    const auto& NativeLocale() const { return nativeController->NativeLocale(); }
    void SetLocaleInfoErrorCallback(Callback<> callback) { nativeController->OnLocaleInfoError = std::move(callback); }
    std::string GetLanguageCode() const;

    WAS_ALARM_TYPE GetPushAlarmSetting() const;
    WAS_ALARM_TYPE GetSMSAlarmSetting() const { return WAS_ALARM_TYPE::ON; }
    WAS_MARKET_TYPE GetMarketType() const { return WAS_MARKET_TYPE::GOOGLE_KR; }

    /// Does nothing while a vibration at least as long is still going.
    void Viberate(VIBRATE_TYPE type);

    void U2N_CheckPermission() { nativeController->StartPermissionProcess(); }
    void U2N_RequestPermission() { nativeController->RequestPermissionProcess(); }
    void U2N_CheckKEXCrossPromotion() { nativeController->CallNative("U2N_CheckKEXCrossPromotion"); }

    // A flag is "true" in any case; anything else is false.
    void N2U_IsNeedPermissionPhone(const std::string& needed);
    void N2U_CheckPermission(const std::string& needOpen);
    void N2U_OnPermissionsResult(const std::string& granted);
    void N2U_GetPhoneData(const std::string& phoneData) { userPhoneData = phoneData; }
    void N2U_GetLocaleInfo(const std::string& json);
    void N2U_CheckKEXCrossPromotionResult(const std::string& completed);
    void N2U_DebugString(const std::string& line);

    Shared<NativeController_Base> nativeController;
    WAS_OS_TYPE OS_Type = WAS_OS_TYPE::AOS;
    /// Goes to the web API and never to the log.
    std::string userPhoneData = userDefaultPhoneData;

private:
    void U2N_GetPhoneData() { nativeController->RequestPhoneData(); }
    void OnCreate() override;
    void OnFirstFrame() override { U2N_CheckKEXCrossPromotion(); }
    void OnFrame() override;
    void _VibrateTime(int milliseconds);

    /// Whether `text` shows the native side's debug lines.
    bool renderDebugString = false;
    OptionalRef<engine::Label> text;
    /// Of the vibration under way, in milliseconds.
    float remianTime = 0;
    static constexpr const char* userDefaultPhoneData = "phone_default";
    bool isNeedCheckPermissionPhone = false;

    ENGINE_COMPONENT(NativeManager, Component, renderDebugString, text)
};
