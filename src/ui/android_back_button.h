#pragma once

#include "core/prelude.h"

/// Answers the back key as the top popup asks; with no popup, in a battle, it opens the battle's options.
class AndroidBackButton : public Component {
    void OnFrame() override;

    ENGINE_COMPONENT(AndroidBackButton, Component)
};
