#pragma once

#include "core/platform_types.h"
#include "ui/popup_base.h"

class BasePlatform;
class ObjectSelector;

/// Lets the player choose how to sign in. It tells its opener the result, and then closes.
class ManualLoginPopup : public PopupBase {
public:
    void LoginGoogle() { _Login(WAS_PLATFORM_TYPE::PLATFORM_GOOGLE); }
    void LoginGameCenter() { _Login(WAS_PLATFORM_TYPE::PLATFORM_GAMECENTER); }
    void LoginFacebook() { _Login(WAS_PLATFORM_TYPE::PLATFORM_FACEBOOK); }
    void LoginGuest() { _Login(WAS_PLATFORM_TYPE::PLATFORM_GUEST); }
    void LoginEditor() { _Login(WAS_PLATFORM_TYPE::PLATFORM_TEST); }

    Ref<BasePlatform> selectedPlatform() const { return _platform; }

    Callback<> successLoginCallback;
    Callback<> failedLoginCallback;

private:
    void OnOpenEnter(const Any& data, const Callback<>& open) override;
    void _Login(WAS_PLATFORM_TYPE kind);
    void _OnLoginCallback(bool success);

    /// The buttons for Android, for iOS and for any other system.
    Ref<ObjectSelector> platformLoginButtons;
    Ref<SceneObject> faceBookLoginButton;
    Ref<BasePlatform> _platform;

    ENGINE_COMPONENT(ManualLoginPopup, PopupBase, platformLoginButtons, faceBookLoginButton)
};
