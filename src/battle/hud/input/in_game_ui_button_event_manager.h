#pragma once

#include "core/prelude.h"

/// The target of the HUD's buttons: each press goes to the battle's input controller, and does nothing without one.
class InGameUIButtonEventManager : public Component {
public:
    void Reload();
    void FireTrigger();
    void FireDetrigger();
    /// Also tells a playing tutorial that the swap button was pressed.
    void ChangeGunTrigger();
    void CrouchPressed();
    void UncrouchPressed();
    /// The in-battle options, unless a tutorial is playing.
    void OptionMenu();
    void Quit();

    ENGINE_COMPONENT(InGameUIButtonEventManager, Component)
};
