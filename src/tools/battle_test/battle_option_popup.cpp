#include "tools/battle_test/battle_option_popup.h"

#include "ui/controls/tabs.h"

ENGINE_REGISTER(BattleOptionPopup, StatOnOff)

void BattleOptionPopup::OnOpenEnd()
{
    tab->OnOpenEnd();
    tab->SetActive(false);
}

void BattleOptionPopup::StatOnOff()
{
    activateStat = !activateStat;
    ShowStat();
}

void BattleOptionPopup::ShowStat()
{
    tab->SetActive(activateStat);
}
