/*
 * Combines two independent flags, the developer's switch and whether the battle shows its
 * controls, so the tabs come back as they were left after the panel is hidden and shown again.
 */
#include "tools/battle_test/battle_option_popup.h"

#include "battle/hud/in_game_ui.h"
#include "tools/battle_test/tuning_tabs.h"

ENGINE_REGISTER(BattleOptionPopup, StatOnOff)

void BattleOptionPopup::OnOpenEnd()
{
    tab->OnOpenEnd();
    // The battle may already be filming its start, with its controls hidden.
    const Ref<InGameUI> hud = InGameUI::Existing();
    // A missing HUD counts as shown controls.
    ShowOverBattle(!hud || hud->IsMenuShown());
}

void BattleOptionPopup::StatOnOff()
{
    activateStat = !activateStat;
    ShowStat();
}

void BattleOptionPopup::ShowStat()
{
    tab->SetActive(activateStat && _overBattle);
}

void BattleOptionPopup::ShowOverBattle(bool show)
{
    _overBattle = show;
    tuningButton->SetActive(show);
    ShowStat();
}
