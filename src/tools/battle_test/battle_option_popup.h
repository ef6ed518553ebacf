#pragma once

#include "ui/popup_base.h"

class zqTabUI;

/// The developer's panel over a battle: a button that shows and hides the tuning tabs (aim and recoil, controls,
/// enemy cars, the environment). The battle opens it after loading in a debug build and closes it at the result.
class BattleOptionPopup : public PopupBase {
public:
    void StatOnOff();
    void ShowStat();

    bool activateStat = false;
    Ref<zqTabUI> tab;

protected:
    void OnOpenEnd() override;

    ENGINE_COMPONENT(BattleOptionPopup, PopupBase, tab)
};
