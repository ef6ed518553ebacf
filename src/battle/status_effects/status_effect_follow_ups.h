#pragma once

#include "battle/status_effects/status_effect_behaviour.h"
#include "core/timers.h"

class ZantoCar;

/// Asks once, at its start, for the follow-up effects of its slots on its own object.
class zqSEActionBehaviour_CallNextSE : public zqSEActionBehaviourBase {
public:
    void OnEnter() override;

    std::vector<NEXT_SE_SLOT> nextSEIDs;
    Target SETarget;

    ENGINE_COMPONENT(zqSEActionBehaviour_CallNextSE, zqSEActionBehaviourBase, nextSEIDs)
};

/// Asks once, at its start, for the follow-up effects on every object of a kind on one side.
class zqSEActionBehaviour_CallNextSE_TargetUnit : public zqSEActionBehaviourBase {
public:
    void OnEnter() override;

    std::vector<NEXT_SE_SLOT> nextSEIDs;
    BATTLE_TEAM targetTeam = BATTLE_TEAM::FRIENDLY;
    ZANTO::STATUSEFFECT_TARGET targetType = ZANTO::STATUSEFFECT_TARGET::NONE;

protected:
    void _Request();

    Ref<Unit> _OwnerUnit;
    Target myInfo;

    ENGINE_COMPONENT(zqSEActionBehaviour_CallNextSE_TargetUnit, zqSEActionBehaviourBase, nextSEIDs, targetTeam,
                     targetType)
};

/// The same, at its start and then every interval while it runs.
class zqSEActionBehaviour_CallNextSE_Time : public zqSEActionBehaviour_CallNextSE_TargetUnit {
public:
    void OnEnter() override;
    void OnUpdate(float dt) override;
    void OnExit() override;

    /// Intervals of a second or less are a second.
    float everySeconds = 10;

private:
    ZANTO::zqTicker _ticker;

    ENGINE_COMPONENT(zqSEActionBehaviour_CallNextSE_Time, zqSEActionBehaviour_CallNextSE_TargetUnit, everySeconds)
};

/// Asks when its player's car reaches the first or second level of damage.
class zqSEActionBehaviour_CallNextSE_CarDamage : public zqSEActionBehaviourBase {
public:
    void OnEnter() override;
    void OnExit() override;

    std::vector<CarDamageNextSEData> carDamageSEId;

private:
    void _OnDamaged(float value);

    Ref<ZantoCar> _myCar;
    Target myInfo;

    ENGINE_COMPONENT(zqSEActionBehaviour_CallNextSE_CarDamage, zqSEActionBehaviourBase, carDamageSEId)
};

/// Asks when the same effect has been started on its unit a set number of times.
class zqSEActionBehaviour_CallNextSE_Overlap : public zqSEActionBehaviourBase {
public:
    void OnEnter() override;
    void OnExit() override;

    std::vector<CallNextSE_OverlapData> SEId;

private:
    void _OnStarted(const Ref<zqStatusEffectBase>& started);
    Ref<zqStatusEffectHolder> _UnitHolder() const;

    Ref<Unit> _OwnerUnit;
    Target myInfo;
    /// Kept over exits.
    int32_t nowOverlapCount = 0;

    ENGINE_COMPONENT(zqSEActionBehaviour_CallNextSE_Overlap, zqSEActionBehaviourBase, SEId)
};
