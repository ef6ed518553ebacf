#pragma once

#include "battle/units/battle_object.h"
#include "core/prelude.h"

class HealthSystem;

/// One warning: shown when an object of its kind reports a hit-point ratio below its threshold.
struct BattleWarningElement {
    /// 0 or less: on any damage.
    float hpRatio = 0;
    BATTLE_OBJECT_TYPE targetType = BATTLE_OBJECT_TYPE::NONE;
    /// Written into the target's label; empty leaves the label alone.
    std::string localKey;
    OptionalRef<SceneObject> target;
    float duration = 0;
    /// At most once a battle.
    bool playOnce = false;
    bool used = false;

    ENGINE_RECORD(BattleWarningElement, hpRatio, targetType, localKey, target, duration, playOnce, used)
};

/// Warnings shown while the local player's shooter or car is low on hit points. It never hides one itself: the
/// warning objects' own animations do.
class BattleWarningManager : public Component {
public:
    /// Takes over the damage reports of both, replacing what they reported to.
    void Initialize(const Ref<HealthSystem>& shooterHealth, const Ref<HealthSystem>& carHealth);
    void OnDamage(BATTLE_OBJECT_TYPE type, float hpRatio);
    void DisableWarning(const Ref<SceneObject>& target) { target->SetActive(false); }

    std::vector<BattleWarningElement> warningMessageList;

    ENGINE_COMPONENT(BattleWarningManager, Component, warningMessageList)
};
