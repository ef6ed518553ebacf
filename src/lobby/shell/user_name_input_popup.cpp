/*
 * Collects a nickname and passes it to submitCallback, with the OK button enabled only while the
 * field has text.
 */
#include "lobby/shell/user_name_input_popup.h"

#include "core/ceo.h"
#include "engine/ui/button.h"
#include "engine/ui/text_input.h"

ENGINE_REGISTER(UserNameInputPopup, OnChange, OnSubmit)

void UserNameInputPopup::OnChange()
{
    okButton->SetIsEnabled(!input->Value().empty());
}

void UserNameInputPopup::OnSubmit()
{
    // Tests the text again, so an empty name is refused whatever the button's state.
    if (!submitCallback || input->Value().empty())
        return;
    // Nothing here hides the indicator again; that falls to the callback's side.
    CEO::Instance()->ShowLoadingIndicator(true);
    submitCallback(input->Value());
}

void UserNameInputPopup::OnOpenEnter(const Any& data, const Callback<>& open)
{
    input->SetValue("");
    input->SetSelected(true);
    OnChange();
    PopupBase::OnOpenEnter(data, open);
}
