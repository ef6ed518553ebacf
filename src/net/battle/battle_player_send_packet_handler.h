#pragma once

#include "core/prelude.h"

// TODO(unbuilt): everything that a battle sends.
class BattlePlayerSendPacketHandler : public Component {
public:
    /// 1 on going to the background and 0 on coming back.
    void ChangeAppStauts(int status) {}

    ENGINE_COMPONENT(BattlePlayerSendPacketHandler, Component)
};
