#pragma once

#include "core/prelude.h"

/// Sits in the lobby scene and puts the player's character and car on the hideout's stands when it starts. A hideout
/// may lack either stand.
class LobbyScene : public Component {
    void OnFirstFrame() override;

    ENGINE_COMPONENT(LobbyScene, Component)
};
