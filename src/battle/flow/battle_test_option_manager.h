#pragma once

#include "core/singleton.h"

/// The battle's tuning values.
class BattleTestOptionManager : public Singleton<BattleTestOptionManager> {
public:
    // TODO(unbuilt): the values, and applying them to the battle when this is switched on.
    void SetActivate(bool on) { activate = on; }

    bool activate = false;

    ENGINE_COMPONENT(BattleTestOptionManager, Component)
};
