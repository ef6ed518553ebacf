/*
 * Passes battle-flow calls on to the clock and the two wave plates, which are shown and hidden as
 * a pair. Two flags gate them: the mode, and whether a wave has been announced since the last
 * hide.
 */
#include "battle/hud/pve/pve_ui_controller.h"

#include "battle/hud/pve/timer_ui.h"
#include "battle/hud/pve/wave_ui.h"

ENGINE_REGISTER(PVEUIController)

void PVEUIController::StartTimer(int32_t totalSeconds)
{
    timerUI->SetActive(true);
    timerUI->StartTimer(totalSeconds);
}

void PVEUIController::ShowWaveUI(const std::string& sprite, const std::string& waveDesc,
                                 const std::string& nowWaveIndex, const std::string& maxWaveIndex, float duration)
{
    // Returns before `_waveShown` is set, so a wave refused here cannot bring up the plates
    // through ForceShowUI later.
    if (!_pveMode)
        return;
    _waveShown = true;
    waveUI->Show(sprite, waveDesc, nowWaveIndex, maxWaveIndex, duration);
    progressWaveUI->Show(waveDesc, nowWaveIndex, maxWaveIndex);
}

void PVEUIController::HideWaveUI()
{
    _waveShown = false;
    waveUI->Hide();
    progressWaveUI->Hide();
}

void PVEUIController::ShowUI(bool show)
{
    // Outside PvE mode a request to show turns into a hide.
    ForceShowUI(show && _pveMode);
}

void PVEUIController::ForceShowUI(bool show)
{
    // Shown before the first wave, the plates read "/" over the road as the duel starts.
    waveUI->SetActive(show && _waveShown);
    progressWaveUI->SetActive(show && _waveShown);
    timerUI->SetActive(show);
}
