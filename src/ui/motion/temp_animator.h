#pragma once

#include "core/prelude.h"

/// Each time `hideStart` is set, ramps its animator's "HideToIdleTransition" from 0 to 1.
class TempAnimator : public Component {
public:
    bool hideStart = false;
    /// Ramps a second.
    float transitionScale = 1;

private:
    void OnFrame() override;

    bool lastHide = false;
    float hideStartTime = -1;

    ENGINE_COMPONENT(TempAnimator, Component, hideStart, transitionScale)
};
