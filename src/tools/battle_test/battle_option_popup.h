#pragma once

#include "ui/popup_base.h"

class zqTabUI;

/// The developer's panel over a battle: a button that shows and hides the tuning tabs (aim and recoil, controls,
/// enemy cars, the environment). With `debugMode` on, the battle opens it after loading and closes it at the
/// result.
class BattleOptionPopup : public PopupBase {
public:
    void StatOnOff();
    /// Shows the panel with the battle's controls and hides it with them, as a cut-scene does.
    void ShowOverBattle(bool show);

    bool activateStat = false;
    Ref<zqTabUI> tab;
    Ref<SceneObject> tuningButton;

protected:
    void OnOpenEnd() override;

private:
    void ShowStat();
    bool _overBattle = true;

    ENGINE_COMPONENT(BattleOptionPopup, PopupBase, tab, tuningButton)
};
