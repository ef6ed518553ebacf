/*
 * Passes a tab's selection to its owner, which shows that tab's panel and hides the others.
 */
#include "tools/battle_test/tuning_tabs.h"

#include "battle/developer/battle_test_option_manager.h"

ENGINE_REGISTER(zqTabObj, SelectTab);
ENGINE_REGISTER(zqTabUI, SetActivate);

void zqTabObj::SelectTab()
{
    if (Owner)
        Owner->Select(this);
}

void zqTabObj::ActivateTab(bool on)
{
    tabPanel->SetActive(on);
    // The selected tab's button is disabled while its panel shows.
    if (tabBtn)
        tabBtn->SetIsEnabled(!on);
}

void zqTabUI::Select(Ref<zqTabObj> tab)
{
    // Every listed tab is told on or off, so at most one tab stays on.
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
