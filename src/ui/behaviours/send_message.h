#pragma once

#include "core/prelude.h"

/// At its start, calls a method by name on another object or on the game manager, passing its own object.
class SendMessage : public Component {
public:
    OptionalRef<SceneObject> target;
    std::string message;
    bool toGameManager = false;

private:
    void OnFirstFrame() override;

    ENGINE_COMPONENT(SendMessage, Component, target, message, toGameManager)
};
