#include "battle/hud/pve/pve_ui_controller.h"

ENGINE_REGISTER(PVEUIController)

// TODO(unbuilt): the timer and the wave plates.
void PVEUIController::ShowUI(bool show)
{
    SetActive(show && _pveMode);
}
void PVEUIController::ForceShowUI(bool show)
{
    SetActive(show);
}
