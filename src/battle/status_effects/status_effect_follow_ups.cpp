/*
 * Turns moments in a status effect's life, such as its start, a timer tick, car damage or a
 * repeated start, into requests for the follow-up effects of its slots. Each behaviour records the
 * sender in OnEnter, gathers targets when its moment comes, and passes both to _Send with no
 * deletes. Requests go out only where _Drives holds. What OnEnter subscribes to, OnExit has to
 * take back.
 */
#include "battle/status_effects/status_effect_follow_ups.h"

#include "battle/guns/gun_base.h"
#include "battle/roster/player.h"
#include "battle/status_effects/status_effect_base.h"
#include "battle/status_effects/status_effect_holder.h"
#include "battle/units/cars/zanto_car.h"
#include "battle/units/unit.h"

ENGINE_REGISTER(zqSEActionBehaviour_CallNextSE)
ENGINE_REGISTER(zqSEActionBehaviour_CallNextSE_TargetUnit)
ENGINE_REGISTER(zqSEActionBehaviour_CallNextSE_Time)
ENGINE_REGISTER(zqSEActionBehaviour_CallNextSE_CarDamage)
ENGINE_REGISTER(zqSEActionBehaviour_CallNextSE_Overlap)

namespace {

constexpr float kShortestInterval = 1;

} // namespace

// Once, on itself.

void zqSEActionBehaviour_CallNextSE::OnEnter()
{
    zqSEActionBehaviourBase::OnEnter();
    if (!_Drives())
        return;
    SETarget = _SenderRecord();
    std::vector<Target> targets;
    // A slot without a follow-up gives id 0 and is skipped; the rest reuse the sender's player,
    // unit and gun, so the effect is asked for on the object that asks.
    for (const NEXT_SE_SLOT slot : nextSEIDs)
        if (const int32_t id = _GetNextSEId(slot); id != 0)
            targets.push_back({SETarget.player_id, SETarget.unit_id, SETarget.gun_idx, id});
    _Send(SETarget, targets, {});
}

// Once, on a side.

void zqSEActionBehaviour_CallNextSE_TargetUnit::OnEnter()
{
    zqSEActionBehaviourBase::OnEnter();
    _OwnerUnit = BattleObject::GetUnit(_HolderObject());
    myInfo = _SenderRecord();
    _Request();
}

void zqSEActionBehaviour_CallNextSE_TargetUnit::_Request()
{
    if (!_Drives())
        return;
    // The side's objects are looked up anew for each request, whereas the sender stays as it was
    // at the start.
    _Send(myInfo, _TargetsOf(_TeamObjects(targetTeam, targetType), nextSEIDs), {});
}

// At intervals.

void zqSEActionBehaviour_CallNextSE_Time::OnEnter()
{
    zqSEActionBehaviour_CallNextSE_TargetUnit::OnEnter();
    // The first request has already gone out through the base OnEnter. An everySeconds of 0.25
    // becomes 1, while 10 stays 10.
    _ticker.Init(everySeconds > kShortestInterval ? everySeconds : kShortestInterval);
    _ticker.SetCallBack({this, &zqSEActionBehaviour_CallNextSE_Time::_Request});
    _ticker.StartTimer();
}

void zqSEActionBehaviour_CallNextSE_Time::OnUpdate(float dt)
{
    zqSEActionBehaviour_CallNextSE_TargetUnit::OnUpdate(dt);
    _ticker.Update(dt);
}

void zqSEActionBehaviour_CallNextSE_Time::OnExit()
{
    zqSEActionBehaviour_CallNextSE_TargetUnit::OnExit();
    _ticker.StopTimer();
}

// On the car's damage.

void zqSEActionBehaviour_CallNextSE_CarDamage::OnEnter()
{
    zqSEActionBehaviourBase::OnEnter();
    const Ref<ZANTO::Player> player = _HolderPlayer();
    if (!_OwnerSE || !_Holder() || !player)
        return;
    _myCar = player->GetCar();
    if (!_myCar)
        return;
    // The car itself is the sender, with effect id 0; a gun index is added only when the effect
    // sits on a gun.
    myInfo = _TargetRecord(_myCar, 0);
    if (const Ref<GunBase> gun = _HolderObject().As<GunBase>())
        myInfo.gun_idx = _SenderRecord().gun_idx;
    const Callback<float> listener{this, &zqSEActionBehaviour_CallNextSE_CarDamage::_OnDamaged};
    _myCar->eventCallbackHandler.AddEvent(BATTLE_EVENT_TYPE::CAR_DAMAGE_STATE01, listener);
    _myCar->eventCallbackHandler.AddEvent(BATTLE_EVENT_TYPE::CAR_DAMAGE_STATE02, listener);
}

void zqSEActionBehaviour_CallNextSE_CarDamage::OnExit()
{
    zqSEActionBehaviourBase::OnExit();
    if (!_myCar)
        return;
    // Built from the same object and method as in OnEnter, and used on the car kept from then, so
    // that what was registered there is what gets removed.
    const Callback<float> listener{this, &zqSEActionBehaviour_CallNextSE_CarDamage::_OnDamaged};
    _myCar->eventCallbackHandler.EraseEvent(BATTLE_EVENT_TYPE::CAR_DAMAGE_STATE01, listener);
    _myCar->eventCallbackHandler.EraseEvent(BATTLE_EVENT_TYPE::CAR_DAMAGE_STATE02, listener);
}

void zqSEActionBehaviour_CallNextSE_CarDamage::_OnDamaged(float value)
{
    if (!_Drives())
        return;
    const DamagedLevel level = _DamageLevelOf(value);
    // The first record of the level wins: with two records for one level the second is not
    // reached, and a level without a record sends nothing.
    const auto record = std::ranges::find(carDamageSEId, level, &CarDamageNextSEData::damageLevel);
    if (record == carDamageSEId.end())
        return;
    _Send(myInfo, _TargetsOf(_TeamObjects(record->targetTeam, record->targetType), record->nextSEID), {});
}

// On repeated starts.

Ref<zqStatusEffectHolder> zqSEActionBehaviour_CallNextSE_Overlap::_UnitHolder() const
{
    return _OwnerUnit ? _OwnerUnit->SEHolder : nullptr;
}

void zqSEActionBehaviour_CallNextSE_Overlap::OnEnter()
{
    zqSEActionBehaviourBase::OnEnter();
    _OwnerUnit = BattleObject::GetUnit(_HolderObject());
    myInfo = _SenderRecord();
    if (const Ref<zqStatusEffectHolder> holder = _UnitHolder())
        holder->eventCallbackHandler.AddEvent(STATUSEFFECT_EVENT_TYPE::START_SE,
                                              {this, &zqSEActionBehaviour_CallNextSE_Overlap::_OnStarted});
}

void zqSEActionBehaviour_CallNextSE_Overlap::OnExit()
{
    zqSEActionBehaviourBase::OnExit();
    if (const Ref<zqStatusEffectHolder> holder = _UnitHolder())
        holder->eventCallbackHandler.EraseEvent(STATUSEFFECT_EVENT_TYPE::START_SE,
                                                {this, &zqSEActionBehaviour_CallNextSE_Overlap::_OnStarted});
}

void zqSEActionBehaviour_CallNextSE_Overlap::_OnStarted(const Ref<zqStatusEffectBase>& started)
{
    // Counted before _Drives is asked, so the count also advances on clients that send nothing.
    // The lookup needs an exact match: a record for 3 fits a count of 3 and no longer fits at 4.
    if (started && _OwnerSE && started->getId() == _OwnerSE->getId())
        ++nowOverlapCount;
    const auto record = std::ranges::find(SEId, nowOverlapCount, &CallNextSE_OverlapData::overlapCount);
    if (record == SEId.end() || !_Drives())
        return;
    std::vector<Target> targets;
    for (const NEXT_SE_SLOT slot : record->nextSEIDs)
        if (const int32_t id = _GetNextSEId(slot); id > 0)
            targets.push_back(_TargetRecord(_HolderObject(), id));
    _Send(myInfo, targets, {});
}
