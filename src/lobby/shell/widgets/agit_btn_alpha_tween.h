#pragma once

#include "core/prelude.h"

/// Fades a hideout button out a while after it shows.
class AgitBtnAlphaTween : public Component {
public:
    void Off();

    float duration = 5;

private:
    void OnActivate() override;

    ENGINE_COMPONENT(AgitBtnAlphaTween, Component, duration)
};
