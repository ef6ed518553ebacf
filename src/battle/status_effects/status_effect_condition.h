#pragma once

#include "data/battle/status_effect_info.h"

#include <memory>

class BattleObject;
class zqSEConditionBase;
class zqStatusEffectBase;
class zqStatusEffectHolder;

/// One of a live effect's three conditions (start, update, end), with the condition object that its kind builds. It is
/// stepped only while active; the effect reads its validity once a step.
class zqStatusEffectCondition : public Component {
public:
    zqStatusEffectCondition();
    ~zqStatusEffectCondition() override;

    /// Builds the condition of that kind from the holder's player and object; an unknown kind leaves none.
    void CreateSECondition(uint32_t id, StatusEffectCondtionFuntionType kind, float value1, float value2, float value3);
    void CreateSECondition(uint32_t id, StatusEffectCondtionFuntionType kind, float value1, float value2, float value3,
                           const Ref<zqStatusEffectHolder>& holder);
    /// Activation attaches a timed condition's progress to the effect and enables the condition again.
    void SetActive(bool value);
    void UpdateFrame(float dt);
    /// False without a condition.
    bool CheckCondition() const;
    bool ForceCheck(float dt);
    /// Back to the values of a copy of its template, for the next effect built on it.
    void Recycle();

    bool activate = true;
    Ref<zqStatusEffectBase> OwnerstatusEffect;
    Ref<BattleObject> actor;
    Ref<zqStatusEffectHolder> OwnerSEHolder;
    std::unique_ptr<zqSEConditionBase> condition;
    bool ForceUpdated = false;

private:
    bool _timeCondition = false;
    sSEConditionInfo SEConditionInfo;

    ENGINE_COMPONENT(zqStatusEffectCondition, Component)
};
