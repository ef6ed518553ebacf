/*
 * Turns hits of the owner's gun, chosen battle events and car damage into requests for follow-up
 * effects. The behaviours subscribe in OnEnter and unsubscribe in OnExit; the event's float value
 * arrives in _OnHit, _OnEvent or _OnDamaged, where it is read as a unit id or a damage level. Two
 * of the hit behaviours share _RequestFor, which remembers in _oldTarget what was last asked for
 * so that a later request can delete it. Nothing is sent unless _Drives holds.
 */
#include "battle/status_effects/status_effect_hit_behaviours.h"

#include "battle/guns/gun_base.h"
#include "battle/hud/status_effects/status_effect_icons.h"
#include "battle/roster/battle_player_manager.h"
#include "battle/roster/player.h"
#include "battle/status_effects/status_effect_base.h"
#include "battle/status_effects/status_effect_manager.h"
#include "battle/units/cars/zanto_car.h"
#include "battle/units/unit.h"
#include "engine/base/numbers.h"

ENGINE_REGISTER(zqSEActionBehaviour_HitListener)
ENGINE_REGISTER(zqSEActionBehaviour_SendSE_BulletHittedTarget)
ENGINE_REGISTER(zqSEActionBehaviour_SendSE_BulletHitCountTarget)
ENGINE_REGISTER(zqSEActionBehaviour_SendSE_Me_HittedCount)
ENGINE_REGISTER(zqSEActionBehaviour_SendSE_EventTarget)
ENGINE_REGISTER(zqSEActionBehaviour_SendSE_Me_CarDamageState)

namespace {

/// The unit a hit names, without the registry's line for an id that names none.
Ref<Unit> UnitOf(float value)
{
    const int32_t id = engine::ToInt<int32_t>(value);
    const auto& units = BattlePlayerManager::Instance()->battleUnits;
    const Ref<Unit>* unit = units.Find(id);
    return unit ? *unit : nullptr;
}

int32_t PlayerIdOf(const Ref<Unit>& unit)
{
    return unit ? unit->GetIDs().player_id : 0;
}

} // namespace

// Listening to the gun's hits.

void zqSEActionBehaviour_HitListener::OnEnter()
{
    zqSEActionBehaviourBase::OnEnter();
    // Kept so that OnExit unsubscribes from this very gun. The registered _Heard only forwards to
    // the subclass's _OnHit.
    _OwnerGun = _HolderGun();
    if (_OwnerGun)
        _OwnerGun->eventCallbackHandler.AddEvent(BATTLE_EVENT_TYPE::RCV_HIT_GUN,
                                                 {this, &zqSEActionBehaviour_HitListener::_Heard});
}

void zqSEActionBehaviour_HitListener::OnExit()
{
    zqSEActionBehaviourBase::OnExit();
    if (_OwnerGun)
        _OwnerGun->eventCallbackHandler.EraseEvent(BATTLE_EVENT_TYPE::RCV_HIT_GUN,
                                                   {this, &zqSEActionBehaviour_HitListener::_Heard});
}

void zqSEActionBehaviour_HitListener::_RequestFor(const Ref<Unit>& unit, const NextSE_Data& record)
{
    const int32_t castId = _GetNextSEId(record.castActionSlot);
    const int32_t deleteId = _GetNextSEId(record.deleteSlot);
    // A record without a cast effect ends here and leaves _oldTarget as it was. A negative castId
    // goes on: it adds no target, but the deletes are still passed along.
    if (record.castActionSlot == NEXT_SE_SLOT::NONE || castId == 0)
        return;
    const BattleObjectIdSet ids = unit->GetIDs();
    std::vector<Target> targets;
    if (castId > 0)
        targets.push_back({ids.player_id, ids.unit_id, 0, castId});
    std::vector<Target> deletes;
    // Take cast id 40 and delete id 41. A hit on unit 5 asks for 40 on 5 and deletes 41 there; a
    // following hit on unit 8 asks for 40 on 8 and deletes 41 on 8 and 40 on 5. Without a delete
    // id the old targets are not released.
    if (deleteId != 0) {
        deletes.push_back({ids.player_id, ids.unit_id, 0, deleteId});
        if (_oldTarget)
            deletes.insert(deletes.end(), _oldTarget->begin(), _oldTarget->end());
    }
    _Send(_TargetRecord(_OwnerGun, 0), targets, deletes);
    _oldTarget = targets.empty() ? std::nullopt : std::optional{targets};
}

void zqSEActionBehaviour_SendSE_BulletHittedTarget::_OnHit(float value)
{
    if (!_Drives())
        return;
    const Ref<Unit> unit = UnitOf(value);
    if (!unit || !_FitsHit(unit, targetType)) {
        // A miss, or a hit on a unit that does not fit, takes the effect off the last target; the
        // reset keeps a second miss from sending the same deletes again.
        if (_oldTarget && !_oldTarget->empty())
            _Send(_TargetRecord(_OwnerGun, 0), {}, *_oldTarget);
        _oldTarget.reset();
        return;
    }
    if (nextSEId.empty())
        return;
    const Ref<ZANTO::Player> player = unit->player();
    // Picks the first record whose condition effect is already on the struck unit's player and
    // otherwise falls back to the front record, which is why an empty list has to return earlier.
    const auto onTarget = std::ranges::find_if(nextSEId, [&](const NextSE_Data& record) {
        const int32_t id = _GetNextSEId(record.conditionSlot);
        return player && player->SEManager && id > 0 && player->SEManager->IsIn(static_cast<uint32_t>(id));
    });
    _RequestFor(unit, onTarget != nextSEId.end() ? *onTarget : nextSEId.front());
}

void zqSEActionBehaviour_SendSE_BulletHitCountTarget::_OnHit(float value)
{
    if (!_Drives())
        return;
    const int32_t id = engine::ToInt<int32_t>(value);
    // Another unit only clears a running count; that hit is not counted itself. With fitting hits
    // on units 7, 7, 9, 9 the count runs 1, 2, 0, 1.
    if (id >= 1 && id != _oldHittedTargetUnitId && _hitCount != 0) {
        _oldHittedTargetUnitId = 0;
        _hitCount = 0;
        return;
    }
    _oldHittedTargetUnitId = id;
    const Ref<Unit> unit = UnitOf(value);
    if (!unit || _FitsHit(unit, targetType))
        ++_hitCount;
    // With hitCount at 3, the third fitting hit in a row on one unit sends the request, and the
    // count starts over at 0.
    if (_hitCount < hitCount || !unit)
        return;
    _RequestFor(unit, nextSEId);
    _hitCount = 0;
}

// Hits taken, counted.

void zqSEActionBehaviour_SendSE_Me_HittedCount::OnEnter()
{
    // Both fields are set before the base subscribes, so no hit is added to an earlier run's
    // total.
    hitCount = 0;
    myUnit = _HolderObject().As<Unit>();
    zqSEActionBehaviour_HitListener::OnEnter();
}

void zqSEActionBehaviour_SendSE_Me_HittedCount::_OnHit(float value)
{
    if (!_Drives() || !UnitOf(value) || !myUnit)
        return;
    if (_FitsHit(myUnit, targetType))
        ++hitCount;
    if (_OwnerSE && _OwnerSE->getIcon())
        _OwnerSE->getIcon()->SetCount(std::to_string(hitCount));
}

void zqSEActionBehaviour_SendSE_Me_HittedCount::OnExit()
{
    // The base call unsubscribes first, so hitCount is final when the ranges are checked.
    zqSEActionBehaviour_HitListener::OnExit();
    // Only the client that drives the unit asks, as for every other request.
    if (!_Drives() || nextSEId.empty() || !myUnit)
        return;
    const BattleObjectIdSet ids = myUnit->GetIDs();
    std::vector<Target> targets;
    for (const auto& record : nextSEId)
        if (record.countMin_GreaterThanEqual <= hitCount && hitCount < record.countMax_LessThan)
            targets.push_back({ids.player_id, ids.unit_id, 0, _GetNextSEId(record.castActionSlot)});
    if (!targets.empty())
        _Send({ids.player_id, ids.unit_id, 0, 0}, targets, {});
}

// A chosen event.

Ref<BattleObject> zqSEActionBehaviour_SendSE_EventTarget::_ListenedObject() const
{
    const int32_t event = targetType;
    Ref<BattleObject> object = _HolderObject();
    // Both ends of each event range are included; an event outside the two ranges is listened to
    // on the holder object itself.
    if (event >= static_cast<int32_t>(BATTLE_EVENT_TYPE::GUN_EVENT_START) &&
        event <= static_cast<int32_t>(BATTLE_EVENT_TYPE::GUN_EVENT_END))
        return BattleObject::GetGun(object);
    if (event >= static_cast<int32_t>(BATTLE_EVENT_TYPE::UNIT_EVENT_START) &&
        event <= static_cast<int32_t>(BATTLE_EVENT_TYPE::UNIT_EVENT_END))
        return BattleObject::GetUnit(object);
    return object;
}

void zqSEActionBehaviour_SendSE_EventTarget::OnEnter()
{
    zqSEActionBehaviourBase::OnEnter();
    _OwnerObj = _ListenedObject();
    if (_OwnerObj)
        _OwnerObj->eventCallbackHandler.AddEvent(static_cast<BATTLE_EVENT_TYPE>(targetType),
                                                 {this, &zqSEActionBehaviour_SendSE_EventTarget::_OnEvent});
}

void zqSEActionBehaviour_SendSE_EventTarget::OnExit()
{
    zqSEActionBehaviourBase::OnExit();
    if (_OwnerObj)
        _OwnerObj->eventCallbackHandler.EraseEvent(static_cast<BATTLE_EVENT_TYPE>(targetType),
                                                   {this, &zqSEActionBehaviour_SendSE_EventTarget::_OnEvent});
}

void zqSEActionBehaviour_SendSE_EventTarget::_OnEvent(float value)
{
    if (!_Drives())
        return;
    const Ref<Unit> own = BattleObject::GetUnit(_HolderObject());
    // A positive value names the unit that the follow-ups go on, unless sendMyTarget is set; zero
    // and below mean the own unit. An id that names no unit ends the event without a request.
    const Ref<Unit> subject = value > 0 && !sendMyTarget ? UnitOf(value) : own;
    if (!subject)
        return;
    SETarget = _SenderRecord();
    std::vector<Target> targets;
    for (const NEXT_SE_SLOT slot : nextSEIDs) {
        const int32_t id = _GetNextSEId(slot);
        if (id == 0)
            continue;
        // The gun index is kept only for the own unit; for another unit it is 0.
        if (subject == own)
            targets.push_back({SETarget.player_id, SETarget.unit_id, SETarget.gun_idx, id});
        else
            targets.push_back({PlayerIdOf(subject), subject->GetIDs().unit_id, 0, id});
    }
    _Send(SETarget, targets, {});
}

// The car's damage, by level.

void zqSEActionBehaviour_SendSE_Me_CarDamageState::OnEnter()
{
    zqSEActionBehaviourBase::OnEnter();
    _OwnerUnit = BattleObject::GetUnit(_HolderObject());
    myInfo = _SenderRecord();
    _OwnerCar = _OwnerUnit && _OwnerUnit->player() ? _OwnerUnit->player()->GetCar() : nullptr;
    _Listen(true);
}

void zqSEActionBehaviour_SendSE_Me_CarDamageState::OnExit()
{
    zqSEActionBehaviourBase::OnExit();
    _Listen(false);
}

void zqSEActionBehaviour_SendSE_Me_CarDamageState::_Listen(bool listen)
{
    if (!_OwnerCar)
        return;
    const Callback<float> listener{this, &zqSEActionBehaviour_SendSE_Me_CarDamageState::_OnDamaged};
    for (const BATTLE_EVENT_TYPE event :
         {BATTLE_EVENT_TYPE::CAR_DAMAGE_STATE01, BATTLE_EVENT_TYPE::CAR_DAMAGE_STATE02}) {
        if (listen)
            _OwnerCar->eventCallbackHandler.AddEvent(event, listener);
        else
            _OwnerCar->eventCallbackHandler.EraseEvent(event, listener);
    }
}

void zqSEActionBehaviour_SendSE_Me_CarDamageState::_OnDamaged(float value)
{
    if (!_Drives())
        return;
    const DamagedLevel level = _DamageLevelOf(value);
    std::vector<Target> targets;
    for (const auto& record : nextSEIDs) {
        // Every record of the level is used, so one event can ask for several effects.
        if (record.damageLevel != level)
            continue;
        const int32_t id = _GetNextSEId(record.castActionSlot);
        if (targetTeam == Team::FRIENDLY || targetTeam == Team::ENEMY) {
            const BATTLE_TEAM side = targetTeam == Team::FRIENDLY ? BATTLE_TEAM::FRIENDLY : BATTLE_TEAM::ENEMY;
            for (const Ref<BattleObject>& object : _TeamObjects(side, targetType))
                targets.push_back(_TargetRecord(object, id));
        } else {
            // NONE and ME both lead here, to the holder's own object of the chosen kind.
            const auto kind = targetType == ZANTO::STATUSEFFECT_TARGET::SHOOTER ? BATTLE_OBJECT_TYPE::SHOOTER
                              : targetType == ZANTO::STATUSEFFECT_TARGET::CAR   ? BATTLE_OBJECT_TYPE::CAR
                              : targetType == ZANTO::STATUSEFFECT_TARGET::GUN   ? BATTLE_OBJECT_TYPE::GUN
                                                                                : BATTLE_OBJECT_TYPE::NONE;
            targets.push_back(_TargetRecord(BattleObject::GetBattleObject(_HolderObject(), kind), id));
        }
    }
    _Send(myInfo, targets, {});
}
