#pragma once

#include "core/prelude.h"

class TimerUI;
class WaveUI;
class ProgressWaveUI;

/// The PvE part of the HUD: the time limit's clock and the wave plates. The battle flow switches PvE mode and drives
/// them; the HUD root shows and hides them.
class PVEUIController : public Component {
public:
    void SetPVEMode(bool value) { _pveMode = value; }
    void StartTimer(int32_t totalSeconds);
    /// Only in PvE mode.
    void ShowWaveUI(const std::string& sprite, const std::string& waveDesc, const std::string& nowWaveIndex,
                    const std::string& maxWaveIndex, float duration);
    void HideWaveUI();
    /// Shows the plates and the clock only in PvE mode.
    void ShowUI(bool show);
    /// Whatever the mode. The wave plates wait for the first wave: before it they have nothing to show.
    void ForceShowUI(bool show);

    Ref<WaveUI> waveUI;
    Ref<ProgressWaveUI> progressWaveUI;
    Ref<TimerUI> timerUI;

private:
    void OnDeactivate() override { StopAllRoutines(); }

    bool _pveMode = false;
    bool _waveShown = false;

    ENGINE_COMPONENT(PVEUIController, Component, waveUI, progressWaveUI, timerUI)
};
