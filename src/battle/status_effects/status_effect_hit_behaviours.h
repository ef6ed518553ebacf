#pragma once

#include "battle/status_effects/status_effect_behaviour.h"

class BaseStatusEffectIcon;
class ZantoCar;

/// The counts of hits taken that choose a follow-up effect on one's own unit.
struct zqSEActionBehaviour_SendSE_Me_HittedCount_Data {
    int32_t countMin_GreaterThanEqual = 0;
    int32_t countMax_LessThan = 0;
    NEXT_SE_SLOT castActionSlot = NEXT_SE_SLOT::NONE;

    ENGINE_RECORD(zqSEActionBehaviour_SendSE_Me_HittedCount_Data, countMin_GreaterThanEqual, countMax_LessThan,
                  castActionSlot)
};

/// The follow-up effect of one level of the car's damage.
struct zqSEActionBehaviour_SendSE_Me_CarDamageStateData {
    DamagedLevel damageLevel = DamagedLevel::NonDamaged;
    NEXT_SE_SLOT castActionSlot = NEXT_SE_SLOT::NONE;

    ENGINE_RECORD(zqSEActionBehaviour_SendSE_Me_CarDamageStateData, damageLevel, castActionSlot)
};

/// The behaviours that hear the shots of the owner's gun strike. The value of a hit is the struck unit's id.
class zqSEActionBehaviour_HitListener : public zqSEActionBehaviourBase {
public:
    void OnEnter() override;
    void OnExit() override;

    HittedTargetType targetType = HittedTargetType::SHOOTER;

protected:
    virtual void _OnHit(float value) = 0;
    /// The request of one record for the struck unit; the old targets are released with it.
    void _RequestFor(const Ref<Unit>& unit, const NextSE_Data& record);

    Ref<GunBase> _OwnerGun;
    std::optional<std::vector<Target>> _oldTarget;

private:
    void _Heard(float value) { _OnHit(value); }

    ENGINE_COMPONENT(zqSEActionBehaviour_HitListener, zqSEActionBehaviourBase, targetType)
};

/// Moves its effect to whatever unit the gun struck last.
class zqSEActionBehaviour_SendSE_BulletHittedTarget : public zqSEActionBehaviour_HitListener {
public:
    std::vector<NextSE_Data> nextSEId;

protected:
    void _OnHit(float value) override;

    int32_t _oldTargetUnitId = -1;

    ENGINE_COMPONENT(zqSEActionBehaviour_SendSE_BulletHittedTarget, zqSEActionBehaviour_HitListener, nextSEId)
};

/// Asks once every so many counted hits; a hit on another unit starts the count again.
class zqSEActionBehaviour_SendSE_BulletHitCountTarget : public zqSEActionBehaviour_HitListener {
public:
    NextSE_Data nextSEId;
    int32_t hitCount = 3;

protected:
    void _OnHit(float value) override;

    int32_t _oldHittedTargetUnitId = -1;
    int32_t _hitCount = 0;

    ENGINE_COMPONENT(zqSEActionBehaviour_SendSE_BulletHitCountTarget, zqSEActionBehaviour_HitListener, nextSEId,
                     hitCount)
};

/// Counts the gun's hits while it runs and, when it ends, asks for one effect on its own unit by the count.
class zqSEActionBehaviour_SendSE_Me_HittedCount : public zqSEActionBehaviour_HitListener {
public:
    void OnEnter() override;
    void OnExit() override;

    std::vector<zqSEActionBehaviour_SendSE_Me_HittedCount_Data> nextSEId;
    int32_t hitCount = 0;
    Ref<Unit> myUnit;

protected:
    void _OnHit(float value) override;

    int32_t _oldTargetUnitId = -1;

    ENGINE_COMPONENT(zqSEActionBehaviour_SendSE_Me_HittedCount, zqSEActionBehaviour_HitListener, nextSEId)
};

/// Asks when a chosen battle event of its object, gun or unit happens.
class zqSEActionBehaviour_SendSE_EventTarget : public zqSEActionBehaviourBase {
public:
    void OnEnter() override;
    void OnExit() override;

    /// The number of the event listened to, a BATTLE_EVENT_TYPE.
    int32_t targetType = 0;
    std::vector<NEXT_SE_SLOT> nextSEIDs;
    /// The follow-ups go on its own unit, whatever the event names.
    bool sendMyTarget = false;

private:
    Ref<BattleObject> _ListenedObject() const;
    void _OnEvent(float value);

    Ref<BattleObject> _OwnerObj;
    Target SETarget;
    int32_t _oldTargetUnitId = -1;

    ENGINE_COMPONENT(zqSEActionBehaviour_SendSE_EventTarget, zqSEActionBehaviourBase, targetType, nextSEIDs,
                     sendMyTarget)
};

/// Asks, by the level that its player's car reaches, for effects on a side or on its own object.
class zqSEActionBehaviour_SendSE_Me_CarDamageState : public zqSEActionBehaviourBase {
public:
    ENGINE_NESTED_ENUM(Team, NONE, FRIENDLY, ENEMY, ME);

    void OnEnter() override;
    void OnExit() override;

    float everySeconds = 10;
    Team targetTeam = Team::NONE;
    ZANTO::STATUSEFFECT_TARGET targetType = ZANTO::STATUSEFFECT_TARGET::NONE;
    std::vector<zqSEActionBehaviour_SendSE_Me_CarDamageStateData> nextSEIDs;

private:
    void _OnDamaged(float value);
    void _Listen(bool listen);

    Ref<ZantoCar> _OwnerCar;
    Ref<Unit> _OwnerUnit;
    Target myInfo;

    ENGINE_COMPONENT(zqSEActionBehaviour_SendSE_Me_CarDamageState, zqSEActionBehaviourBase, everySeconds, targetTeam,
                     targetType, nextSEIDs)
};
