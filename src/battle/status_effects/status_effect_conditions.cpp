/*
 * Decides whether a status effect may start, act or end, by time, hit points, car damage, posture,
 * a hit or a reload. The constructors read the condition values and look up the unit to watch; a
 * missing unit leaves the condition false. Hit points, damage and posture are read afresh at each
 * IsValid call. The time-out needs CheckCondition to advance its timer, while the hit and reload
 * conditions register a listener in OnEnable, latch their result in a flag and remove the listener
 * in OnDisable.
 */
#include "battle/status_effects/status_effect_conditions.h"

#include "battle/guns/battle_gun_manager.h"
#include "battle/guns/bullet_gun.h"
#include "battle/guns/magazine.h"
#include "battle/roster/player.h"
#include "battle/units/cars/zanto_car.h"
#include "battle/units/health_system.h"
#include "battle/units/shooters/shooter_base.h"
#include "battle/units/shooters/shooter_state_commander.h"
#include "core/util.h"
#include "engine/base/numbers.h"

namespace {

/// A float column that holds an enumeration is cut toward zero.
template <class E>
E AsEnum(float value)
{
    return static_cast<E>(engine::ToInt<int32_t>(value));
}

} // namespace

// Time-out.

void zqSECondition_TimeOut::OnEnable()
{
    // Another activation starts the wait from the beginning. `ret` is not reset, so a time-out
    // that has already passed stays true.
    timer.Init(data.conditionValue1);
    timer.SetCallBack({this, &zqSECondition_TimeOut::OnTime});
    timer.StartTimer();
}

bool zqSECondition_TimeOut::CheckCondition(float dt)
{
    // Reports the progress reached before this step. If the timer runs out in Update, OnTime sends
    // the final values and sets `ret`, so this same call already returns true.
    _Report();
    timer.Update(dt);
    return IsValid();
}

void zqSECondition_TimeOut::OnTime()
{
    ret = true;
    timer.StopTimer();
    _Report();
}

void zqSECondition_TimeOut::_Report() const
{
    if (callback1)
        callback1(timer.GetArrivalRatio(), timer.GetRemainTime());
}

// Hit points.

zqSECondition_CheckTargetHp::zqSECondition_CheckTargetHp(const sSEConditionInfo& info,
                                                         const Ref<ShooterBase>& mainShooter)
    : zqSEConditionBase{info},
      actorUnit{mainShooter},
      targetHPRatio{info.conditionValue3},
      inequality{engine::ToInt<int32_t>(info.conditionValue2)},
      targetType{AsEnum<TargetType>(info.conditionValue1)}
{
    // Both unit references stay empty without a main shooter, and IsValid then returns false.
    if (!mainShooter)
        return;
    const Ref<ZANTO::Player> player = mainShooter->player();
    switch (targetType) {
    case TargetType::SHOOTER_ATTACKER: targetUnit = mainShooter; break;
    // Only the shooter is kept, because its target changes during the battle; the other cases fix
    // their unit once, here.
    case TargetType::SHOOTER_TARGET: actorShooter = mainShooter; break;
    case TargetType::CAR: targetUnit = player ? Ref<Unit>{player->GetCar()} : nullptr; break;
    case TargetType::DRIVER: targetUnit = player ? Ref<Unit>{player->GetMainDriver()} : nullptr; break;
    case TargetType::SHOOTER: targetUnit = player ? Ref<Unit>{player->GetMainShooter()} : nullptr; break;
    default: break;
    }
}

bool zqSECondition_CheckTargetHp::CheckCondition(float)
{
    // The target is read again at each step, so IsValid alone answers for the target of the last
    // step. With nothing targeted the unit is null and the condition false.
    if (targetType == TargetType::SHOOTER_TARGET)
        targetUnit = actorShooter && actorShooter->gunManager ? actorShooter->gunManager->attackingTarget : nullptr;
    return IsValid();
}

bool zqSECondition_CheckTargetHp::IsValid() const
{
    if (!targetUnit || !targetUnit->health)
        return false;
    const HealthSystem& health = *targetUnit->health;
    // The second condition value selects the comparison and the third is the share. With a maximum
    // of 200 and a share of 0.25, the current hit points are compared with 50.
    return Util::CheckInequality(health.currentHP(), static_cast<ZANTO::Inequality>(inequality),
                                 health.maxHP * targetHPRatio);
}

// The car's damage.

zqSECondition_CheckCarState::zqSECondition_CheckCarState(const sSEConditionInfo& info, const Ref<ZANTO::Player>& player)
    : zqSEConditionBase{info}, actorPlayer{player}, targetStateType{AsEnum<TargetStateType>(info.conditionValue2)}
{
    // The holder builds this class only for the three malfunction states; for instance 305 waits
    // for Damaged3. The level must match exactly, so a car at Damaged3 does not satisfy a wait for
    // Damaged2.
    switch (targetStateType) {
    case TargetStateType::CAR_MALFUNCTION_1: carState = DamagedLevel::Damaged1; break;
    case TargetStateType::CAR_MALFUNCTION_2: carState = DamagedLevel::Damaged2; break;
    case TargetStateType::CAR_MALFUNCTION_3: carState = DamagedLevel::Damaged3; break;
    default: break;
    }
    targetUnit = player ? player->GetCar() : nullptr;
}

bool zqSECondition_CheckCarState::IsValid() const
{
    return targetUnit && targetUnit->StateCarDamage() == carState;
}

// The main shooter's posture.

zqSECondition_CheckUnitState::zqSECondition_CheckUnitState(const sSEConditionInfo& info,
                                                           const Ref<ZANTO::Player>& player)
    : zqSEConditionBase{info}, actorPlayer{player}, targetStateType{AsEnum<TargetStateType>(info.conditionValue2)}
{
    targetUnit = player ? player->GetMainShooter() : nullptr;
    // Anything but SHOOTER_SIT means standing. The address of the shared state object is kept, and
    // IsValid compares it with the commander's current state by identity, not by content.
    targetUnitState = targetStateType == TargetStateType::SHOOTER_SIT ? &SHOOTER_STATE::CROUCH : &SHOOTER_STATE::STAND;
}

bool zqSECondition_CheckUnitState::IsValid() const
{
    return targetUnit && targetUnit->commander && targetUnit->commander->GetState() == targetUnitState;
}

// An event of the main shooter.

zqSECondition_CheckUnitEvent::zqSECondition_CheckUnitEvent(const sSEConditionInfo& info,
                                                           const Ref<ZANTO::Player>& player)
    : zqSEConditionBase{info}, actorPlayer{player}, _targetUnitEvent{AsEnum<TargetStateType>(info.conditionValue2)}
{
    // Being shot at is the only event supported. For another value the unit stays null, so nothing
    // is registered and the condition never holds.
    if (_targetUnitEvent == TargetStateType::SHOOTER_TAKEASHOT && player)
        targetUnit = player->GetMainShooter();
}

void zqSECondition_CheckUnitEvent::OnEnable()
{
    // OnEnable runs at each activation; the flag keeps the listener from being added twice. An
    // early return also leaves `_ret` alone, so a hit already latched survives another activation.
    if (!targetUnit || _registCallback || _targetUnitEvent != TargetStateType::SHOOTER_TAKEASHOT)
        return;
    targetUnit->eventCallbackHandler.AddEvent(BATTLE_EVENT_TYPE::RCV_HIT_GUN,
                                              {this, &zqSECondition_CheckUnitEvent::_OnEvent});
    _registCallback = true;
    _ret = false;
}

void zqSECondition_CheckUnitEvent::OnDisable()
{
    if (!targetUnit || !_registCallback || _targetUnitEvent != TargetStateType::SHOOTER_TAKEASHOT)
        return;
    // The callback is built from the same object and method as in OnEnable, so that it names the
    // listener added there.
    targetUnit->eventCallbackHandler.EraseEvent(BATTLE_EVENT_TYPE::RCV_HIT_GUN,
                                                {this, &zqSECondition_CheckUnitEvent::_OnEvent});
    _registCallback = false;
    _ret = false;
}

// The gun's reload.

zqSECondition_GunState::zqSECondition_GunState(const sSEConditionInfo& info, const Ref<BulletGun>& gun)
    : zqSEConditionBase{info}, myGun{gun}, _checkState{AsEnum<TargetGunStateType>(info.conditionValue2)}
{
}

void zqSECondition_GunState::OnEnable()
{
    // Without a gun, or for a state other than RELOAD, nothing is registered and `_ret` stays
    // false.
    if (!myGun || _registCallback || _checkState != TargetGunStateType::RELOAD)
        return;
    myGun->eventCallbackHandler.AddEvent(BATTLE_EVENT_TYPE::RELOAD, {this, &zqSECondition_GunState::_Reloaded});
    _registCallback = true;
}

void zqSECondition_GunState::OnDisable()
{
    if (myGun && _checkState == TargetGunStateType::RELOAD)
        _StopListening();
}

void zqSECondition_GunState::_Reloaded(float)
{
    // A reload that brings a critical bullet keeps the condition waiting and the listener in
    // place. If the first reload has one and the second has none, the condition turns true at the
    // second. A gun without a magazine counts as having none.
    if (myGun->magazine && myGun->magazine->IsContainCri()) {
        _ret = false;
        return;
    }
    _StopListening();
    _ret = true;
}

void zqSECondition_GunState::_StopListening()
{
    // Both the deciding reload and OnDisable come here; the flag makes the later call do nothing.
    // It is also what guards the use of `myGun`, as it is set only after a listener was added to
    // that gun.
    if (!_registCallback)
        return;
    myGun->eventCallbackHandler.EraseEvent(BATTLE_EVENT_TYPE::RELOAD, {this, &zqSECondition_GunState::_Reloaded});
    _registCallback = false;
}
