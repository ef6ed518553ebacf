#pragma once

#include "core/prelude.h"

class TimerUI;
class WaveUI;
class ProgressWaveUI;

/// The PvE part of the HUD: the time limit's clock and the wave plates.
class PVEUIController : public Component {
public:
    void ShowUI(bool show);
    void ForceShowUI(bool show);
    void SetPVEMode(bool pve) { _pveMode = pve; }

private:
    bool _pveMode = false;

    ENGINE_COMPONENT(PVEUIController, Component)
};
