#include "platform/native_manager.h"
#include "ui/popup_base.h"

/// Says why the game is about to ask for the phone permission.
class PermissionPopup : public PopupBase {
    void OnClickNext()
    {
        if (!Opened || IsClosing)
            return;
        NativeManager::Instance()->U2N_RequestPermission();
        Close();
    }

    ENGINE_COMPONENT(PermissionPopup, PopupBase)
};
ENGINE_REGISTER(PermissionPopup, OnClickNext)
