#pragma once

#include "ui/popup_base.h"

struct GuestAccountWarningPopupData {
    /// Link the account first.
    Callback<> OnConnectGameCenter;
    /// Buy as a guest anyway.
    Callback<> OnPurchse;
    Callback<> OnCancel;
};

/// Tells a guest who is about to pay that purchases are safer on a linked account.
class GuestAccountWarningPopup : public PopupBase {
    void OnOpenEnter(const Any& data, const Callback<>& open) override;
    void OnEventCustomBackBtn() override { OnClickCancel(); }

    void OnClickYes() { _Answer(_popupData.OnConnectGameCenter); }
    void OnClickNo() { _Answer(_popupData.OnPurchse); }
    void OnClickCancel() { _Answer(_popupData.OnCancel); }
    void _Answer(const Callback<>& choice);

    GuestAccountWarningPopupData _popupData;

    ENGINE_COMPONENT(GuestAccountWarningPopup, PopupBase)
};
