/*
 * Marks the selected tab by disabling it and enabling the others, and a UITabButton passes its
 * state on to the labels beneath it, which move accordingly.
 */
#include "ui/controls/tabs.h"

ENGINE_REGISTER(ZantoTabUI, SelectTab, SelectButton);
ENGINE_REGISTER(UIDisableLabelReposition);
ENGINE_REGISTER(UITabButton);

void ZantoTabUI::SelectTab(int index)
{
    SelectButton(index >= 0 && index < std::ssize(tabList) ? tabList[index] : nullptr);
}

void ZantoTabUI::SelectButton(Ref<Button> button)
{
    // A null button equals no tab in the list, so they all become enabled.
    for (const Ref<Button>& tab : tabList)
        tab->SetIsEnabled(tab != button);
}

void UITabButton::SetIsEnabled(bool on)
{
    Button::SetIsEnabled(on);
    for (const auto& label : GetObject().GetComponentsInChildren<UIDisableLabelReposition>(true))
        label->SetDisable(!on);
}
