#include "platform/login/manual_login_popup.h"

#include "platform/native_manager.h"
#include "platform/platform_manager.h"
#include "ui/object_selector.h"

ENGINE_REGISTER(ManualLoginPopup, LoginGoogle, LoginGameCenter, LoginFacebook, LoginGuest, LoginEditor)

void ManualLoginPopup::OnOpenEnter(const Any& data, const Callback<>& open)
{
    faceBookLoginButton->SetActive(true);
    const WAS_OS_TYPE system = NativeManager::Instance()->OS_Type;
    platformLoginButtons->Select(system == WAS_OS_TYPE::AOS ? 0 : system == WAS_OS_TYPE::IOS ? 1 : 2);
    PopupBase::OnOpenEnter(data, open);
}

void ManualLoginPopup::_Login(WAS_PLATFORM_TYPE kind)
{
    if (!Opened || IsClosing)
        return;
    _platform = PlatformManager::Instance()->CreatePlatform(kind);
    if (_platform)
        _platform->Login4Platform({this, &ManualLoginPopup::_OnLoginCallback});
}

void ManualLoginPopup::_OnLoginCallback(bool success)
{
    (success ? successLoginCallback : failedLoginCallback)();
    Close();
}
