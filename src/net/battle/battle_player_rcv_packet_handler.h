#pragma once

#include "core/prelude.h"
#include "engine/scene/component.h"

/// Applies incoming battle messages to the running battle.
class BattlePlayerRcvPacketHandler : public Component {
public:
    // TODO(unbuilt): add the handlers of the server's and the peers' messages to their slots.
    void RegisterPacketFunctions() {}

private:
    ENGINE_COMPONENT(BattlePlayerRcvPacketHandler, Component)
};
