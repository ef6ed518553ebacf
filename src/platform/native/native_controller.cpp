#include "platform/native/native_controller.h"

#include "core/ceo.h"
#include "data/assets/zanto_player_prefs.h"
#include "engine/base/json.h"
#include "engine/device/device.h"
#include "platform/native_manager.h"

void NativeController_Base::SetLocaleData(std::string_view localeInfo)
{
    try {
        _nativeLocaleInfo = engine::FromJsonText<std::optional<NativeLocaleInfo>>(localeInfo);
    } catch (const engine::DataError& error) {
        _nativeLocaleInfo.reset();
        Debug::LogErrorFormat("The device's locale cannot be read: {0}", error.what());
    }
    if (!_nativeLocaleInfo)
        OnLocaleInfoError();
}

void NativeController_AOS::InitNative()
{
    engine::Device::Native().SetReceiver([](const std::string& method, const std::string& text) {
        if (!method.starts_with("N2U_") || !NativeManager::Instance()->CallByName(method, text))
            Debug::LogErrorFormat("The native side called an unknown method {0}", method);
    });
}

void NativeController_AOS::CallNative(const std::string& method, const std::vector<int64_t>& arguments)
{
    engine::Device::Native().Call(method, arguments);
}

void NativeController_AOS::StartPermissionProcess()
{
    _finishPermission = false;
    CallNative(Fn_U2N_IsNeedPermissionPhone);
}

void NativeController_AOS::OnEndPermissionProcess(bool)
{
    _finishPermission = true;
    ZantoPlayerPrefs::SetBool(ZantoPlayerPrefs::ShownPermissionDlg, true);
}

void NativeController_AOS::RequestLocaleData()
{
    NativeController_Base::RequestLocaleData();
    CallNative(Fn_U2N_GetLocaleInfo);
}

void NativeController_Editor::RequestPhoneData()
{
    NativeManager::Instance()->userPhoneData = "EditorPhoneNum";
}

void NativeController_Editor::RequestLocaleData()
{
    _nativeLocaleInfo = NativeLocaleInfo{};
    if (CEO::Instance()->language != LOCAL_ZANTO_LANGUAGE::Korean)
        _nativeLocaleInfo = {.LanguageCode = "en", .TimeZoneID = "Europe/London", .TimeZoneOffSet = "+00:00"};
}
