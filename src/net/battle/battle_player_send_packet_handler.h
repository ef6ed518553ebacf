#pragma once

#include "core/prelude.h"
#include "engine/scene/component.h"

/// Turns the actions of this client's players into battle messages.
class BattlePlayerSendPacketHandler : public Component {
    // TODO(unbuilt): every send.

    ENGINE_COMPONENT(BattlePlayerSendPacketHandler, Component)
};
