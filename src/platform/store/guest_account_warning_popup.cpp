/*
 * Hands the guest's choice to the callback given by the opener.
 */
#include "platform/store/guest_account_warning_popup.h"

ENGINE_REGISTER(GuestAccountWarningPopup, OnClickYes, OnClickNo, OnClickCancel)

void GuestAccountWarningPopup::OnOpenEnter(const Any& data, const Callback<>& open)
{
    _popupData = data.Get<GuestAccountWarningPopupData>();
    PopupBase::OnOpenEnter(data, open);
}

void GuestAccountWarningPopup::_Answer(const Callback<>& choice)
{
    // Ignores taps before opening ends or during closing, so one choice runs.
    if (!Opened || IsClosing)
        return;
    choice();
    Close();
}
