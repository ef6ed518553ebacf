#pragma once

#include "core/prelude.h"

class HealthSystem;

/// Warnings shown while the local player's shooter or car is low on hit points.
class BattleWarningManager : public Component {
public:
    void Initialize(const Ref<HealthSystem>& shooterHealth, const Ref<HealthSystem>& carHealth);

    ENGINE_COMPONENT(BattleWarningManager, Component)
};
