#pragma once

#include "core/singleton.h"

/// The battle's tuning values.
class BattleTestOptionManager : public Singleton<BattleTestOptionManager> {
public:
    // TODO(unbuilt): the values, and applying them to the battle when this is switched on.
    void SetActivate(bool on) { activate = on; }

    bool activate = false;
    /// While on, the pad aim ignores every drag.
    bool stopAim = false;
    /// The factor on throw drags while the store is active.
    float throwSensitive() const { return activate ? _throwSensitive : 1; }
    float _throwSensitive = 1;

    /// The recoil of the gun prepared last, for the test panels to show and change.
    struct RecoilValues {
        float MinIncrement = 0, MaxIncrement = 0, RecoilAngle = 0, RecoilWeight = 0, MaxRecoilRadius = 0,
              MaxSpreadRadius = 0, Decrement = 0, DeTriggerDecrement = 0, CameraFollowRatio = 0, RecoilSpeed = 0;
    } recoil;

    ENGINE_COMPONENT(BattleTestOptionManager, Component)
};
