/*
 * Passes selection changes on to the focus object, hiding it before OnDeselecect runs.
 */
#include "ui/controls/custom_ui_input.h"

ENGINE_REGISTER(CustomUIInput);

void CustomUIInput::OnSelect(bool selected)
{
    _ShowFocus(selected);
    if (!selected)
        OnDeselecect();
}

void CustomUIInput::_ShowFocus(bool shown)
{
    // The focus object is optional.
    if (focus)
        focus->SetActive(shown);
}
