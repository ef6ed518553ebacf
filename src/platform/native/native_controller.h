#pragma once

#include "core/prelude.h"

/// The game's way to the phone's own code. The base does nothing but keep the locale, which is all that iOS needs.
class NativeController_Base {
public:
    struct NativeLocaleInfo {
        std::string CountryCode = "KR";
        std::string LanguageCode = "ko";
        std::string TimeZoneID = "Asia/Seoul";
        std::string TimeZoneOffSet = "+09:00";

        ENGINE_RECORD(NativeLocaleInfo, CountryCode, LanguageCode, TimeZoneID, TimeZoneOffSet)
    };

    static constexpr const char* Fn_U2N_IsNeedPermissionPhone = "U2N_IsNeedPermissionPhone";
    static constexpr const char* Fn_U2N_RequestPermission = "U2N_RequestPermission";
    static constexpr const char* Fn_U2N_RequestPhoneData = "U2N_RequestPhoneData";
    static constexpr const char* Fn_U2N_GetLocaleInfo = "U2N_GetLocaleInfo";
    static constexpr const char* Fn_U2N_Vibrate_Time = "U2N_Vibrate_Time";

    virtual ~NativeController_Base() = default;

    virtual void InitNative() {}
    virtual void CallNative(const std::string& /*method*/, const std::vector<int64_t>& /*arguments*/ = {}) {}
    virtual void StartPermissionProcess() {}
    virtual void RequestPermissionProcess() {}
    /// A refusal ends the process just as a grant does.
    virtual void OnEndPermissionProcess(bool /*result*/) {}
    virtual void RequestPhoneData() {}
    virtual void RequestLocaleData() { _nativeLocaleInfo.reset(); }
    virtual void Vibrate_Time(int64_t /*milliseconds*/) {}

    void SetLocaleData(std::string_view localeInfo);
    bool HasLocaleInfo() const { return _nativeLocaleInfo.has_value(); }
    /// Empty while an answer is awaited.
    const std::optional<NativeLocaleInfo>& NativeLocale() const { return _nativeLocaleInfo; }
    /// True while no permission process is under way.
    bool FinishPermission() const { return _finishPermission; }

    Callback<> OnLocaleInfoError;

protected:
    bool _finishPermission = true;
    std::optional<NativeLocaleInfo> _nativeLocaleInfo = NativeLocaleInfo{};
};

using NativeController_IOS = NativeController_Base;

class NativeController_AOS : public NativeController_Base {
public:
    void InitNative() override;
    void CallNative(const std::string& method, const std::vector<int64_t>& arguments = {}) override;
    void StartPermissionProcess() override;
    void RequestPermissionProcess() override { CallNative(Fn_U2N_RequestPermission); }
    void OnEndPermissionProcess(bool result) override;
    void RequestPhoneData() override { CallNative(Fn_U2N_RequestPhoneData); }
    void RequestLocaleData() override;
    void Vibrate_Time(int64_t milliseconds) override { CallNative(Fn_U2N_Vibrate_Time, {milliseconds}); }
};

/// For the desktop: answers everything at once.
class NativeController_Editor : public NativeController_Base {
public:
    void StartPermissionProcess() override { OnEndPermissionProcess(true); }
    void OnEndPermissionProcess(bool) override { _finishPermission = true; }
    void RequestPhoneData() override;
    /// The locale follows the game's language.
    void RequestLocaleData() override;
};
