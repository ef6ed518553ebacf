#include "ui/controls/tabs.h"

#include "battle/developer/battle_test_option_manager.h"

ENGINE_REGISTER(ZantoTabUI, SelectTab, SelectButton);
ENGINE_REGISTER(zqTabObj, SelectTab);
ENGINE_REGISTER(zqTabUI, SetActivate);
ENGINE_REGISTER(UIDisableLabelReposition);
ENGINE_REGISTER(UITabButton);

void ZantoTabUI::SelectTab(int index)
{
    SelectButton(index >= 0 && index < std::ssize(tabList) ? tabList[index] : nullptr);
}

void ZantoTabUI::SelectButton(Ref<Button> button)
{
    for (const Ref<Button>& tab : tabList)
        tab->SetIsEnabled(tab != button);
}

void zqTabObj::SelectTab()
{
    if (Owner)
        Owner->Select(this);
}

void zqTabObj::ActivateTab(bool on)
{
    tabPanel->SetActive(on);
    if (tabBtn)
        tabBtn->SetIsEnabled(!on);
}

void zqTabUI::Select(Ref<zqTabObj> tab)
{
    for (const Ref<zqTabObj>& listed : tabs)
        listed->ActivateTab(listed == tab);
}

void zqTabUI::OnOpenEnd()
{
    if (!tabs.empty())
        Select(tabs.front());
    if (activate)
        activate->SetValue(true);
}

void zqTabUI::SetActivate()
{
    BattleTestOptionManager::Instance()->SetActivate(activate->Value());
}

void UITabButton::SetIsEnabled(bool on)
{
    Button::SetIsEnabled(on);
    for (const auto& label : GetObject().GetComponentsInChildren<UIDisableLabelReposition>(true))
        label->SetDisable(!on);
}
