/*
 * Shows pooled visual effects at the anchors of battle objects and ties them to battle events. An
 * effect does nothing until it has its actor, which `BattleObjectEffectSet` hands over; it then
 * resolves a target object, shows its start burst there and registers for its event. Gun events
 * arrive later through a gun's hub, while for other events the registration itself runs the
 * callback once. The callback asks the target's manager set for copies, and each manager spawns
 * them at its matching anchors. The effect keeps those copies so that it can return them to their
 * pools when it is deactivated.
 */
#include "battle/effects/battle_object_effects.h"

#include "battle/flow/item_manager.h"
#include "battle/guns/battle_gun_manager.h"
#include "battle/guns/gun_base.h"
#include "battle/roster/battle_player_manager.h"
#include "battle/roster/player.h"
#include "battle/units/cars/zanto_car.h"
#include "battle/units/shooters/shooter_base.h"
#include "core/object_pool.h"
#include "data/battle/player_info.h"
#include "engine/base/borrowed_list.h"

#include <charconv>

ENGINE_REGISTER(BattleObjectEffectManager)
ENGINE_REGISTER(BattleObjectEffectManagerSet)
ENGINE_REGISTER(BattleObjectEffect)
ENGINE_REGISTER(BattleObjectEffectSet)
ENGINE_REGISTER(BattleObjectEffectTransform)
ENGINE_REGISTER(FXCreator)

namespace {

/// A pool of effects of one kind hands out its oldest again rather than grow.
constexpr ObjectPoolData kEffectPool{10, false, 1};

/// A gun's owning shooter, or the object itself when it is a unit.
Ref<Unit> UnitOf(const Ref<BattleObject>& object)
{
    if (!object)
        return {};
    // A gun without an owner ends here with nothing, so callers have to check the result even when
    // they passed a valid object.
    if (const Ref<GunBase> gun = object.As<GunBase>())
        return gun->Owner ? Ref<Unit>{gun->Owner} : Ref<Unit>{};
    return object.As<Unit>();
}

Ref<ZANTO::Player> PlayerOf(const Ref<BattleObject>& object)
{
    const Ref<Unit> unit = UnitOf(object);
    return unit ? unit->player() : nullptr;
}

Ref<BattleObject> SelectedGunOf(const Ref<ShooterBase>& shooter)
{
    // A missing shooter and a missing gun manager both give an empty reference, so callers test
    // one result instead of each link.
    return shooter && shooter->gunManager ? Ref<BattleObject>{shooter->gunManager->selectedGun()} : nullptr;
}

/// The object itself when it is a gun, else the selected gun of its shooter.
Ref<BattleObject> GunOf(const Ref<BattleObject>& object)
{
    if (!object)
        return {};
    if (object->GetBattleObjectType() == BATTLE_OBJECT_TYPE::GUN)
        return object;
    // The cast fails for an object that is neither gun nor shooter, so a car gives nothing here.
    return SelectedGunOf(object.As<ShooterBase>());
}

// The three stance events work as one group: an effect set to one of them registers for all three,
// and `_CheckUpdateCondition` then compares the value with the one it was set to.
bool IsShooterState(BATTLE_EVENT_TYPE type)
{
    return type == BATTLE_EVENT_TYPE::SHOOTER_STAND || type == BATTLE_EVENT_TYPE::SHOOTER_CROUCH ||
           type == BATTLE_EVENT_TYPE::SHOOTER_BUSY;
}

// These are the events that a registration waits for on a gun's hub. Leaving an event out of this
// list makes `RegisterCallback` call back at once instead of waiting.
bool IsGunEvent(BATTLE_EVENT_TYPE type)
{
    return type == BATTLE_EVENT_TYPE::RELOAD || type == BATTLE_EVENT_TYPE::FIRE || type == BATTLE_EVENT_TYPE::HIT_ALL ||
           type == BATTLE_EVENT_TYPE::HIT_CAR || type == BATTLE_EVENT_TYPE::HIT_SHOOTER;
}

} // namespace

bool ParseText(std::string_view text, BATTLE_EVENT_TYPE& type)
{
    using enum BATTLE_EVENT_TYPE;
    static const std::pair<std::string_view, BATTLE_EVENT_TYPE> kNames[] = {
        {"NONE", NONE},
        {"ALWAYS", ALWAYS},
        {"RELOAD", RELOAD},
        {"FIRE", FIRE},
        {"HIT_ALL", HIT_ALL},
        {"HIT_CAR", HIT_CAR},
        {"HIT_SHOOTER", HIT_SHOOTER},
        {"HIT_HEAD", HIT_HEAD},
        {"HIT_ENGINE", HIT_ENGINE},
        {"HIT_DAMAGE_FOR_SKILL", HIT_DAMAGE_FOR_SKILL},
        {"RCV_HIT_GUN", RCV_HIT_GUN},
        {"DIE", DIE},
        {"UNIT_HP_CHANGED", UNIT_HP_CHANGED},
        {"SHOOTER_STAND", SHOOTER_STAND},
        {"SHOOTER_CROUCH", SHOOTER_CROUCH},
        {"SHOOTER_BUSY", SHOOTER_BUSY},
    };
    // Names are tried before numbers, and `type` is written only on success, so a caller's default
    // survives text that cannot be read.
    for (const auto& [name, value] : kNames) {
        if (name == text) {
            type = value;
            return true;
        }
    }
    int32_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text has to be one number: `12` is accepted, `12x` stops before the end and fails,
    // and empty text or a value too large for 32 bits gives an error. The number is not checked
    // against the enum's values.
    if (error != std::errc{} || end != text.data() + text.size())
        return false;
    type = static_cast<BATTLE_EVENT_TYPE>(number);
    return true;
}

std::vector<Ref<SceneObject>> BattleObjectEffectManager::FindTransform(BATTLE_EFFECT_POSITION_TYPE positionType) const
{
    std::vector<Ref<SceneObject>> found;
    for (const BattleObjectEffectPosisionSet& anchor : effectSetList) {
        if (anchor.posionType == positionType && anchor.transform)
            found.push_back(anchor.transform);
    }
    return found;
}

std::vector<Ref<zqObjectPoolElement>>
BattleObjectEffectManager::CreateEffect(BATTLE_EFFECT_POSITION_TYPE positionType,
                                        const Ref<SceneObject>& effectTemplate) const
{
    std::vector<Ref<zqObjectPoolElement>> made;
    CreateEffect(positionType, effectTemplate, made);
    return made;
}

void BattleObjectEffectManager::CreateEffect(BATTLE_EFFECT_POSITION_TYPE positionType,
                                             const Ref<SceneObject>& effectTemplate,
                                             std::vector<Ref<zqObjectPoolElement>>& made) const
{
    const Ref<zqObjectPoolManager> pools = zqObjectPoolManager::Instance();
    bool anchored = false;
    for (const BattleObjectEffectPosisionSet& anchor : effectSetList) {
        if (anchor.posionType != positionType || !anchor.transform)
            continue;
        // Set before the spawn, so an anchor whose copy could not be made still counts, and no
        // copy is placed under this object in its stead.
        anchored = true;
        if (const Ref<zqObjectPoolElement> effect = pools->Spawn(effectTemplate)) {
            // The copy keeps its local offset, now measured from the anchor. The fallback copy
            // below keeps its world placement instead, as it has no anchor to be measured from.
            effect->GetObject().SetParent(anchor.transform, SceneObject::Keep::LocalPlacement);
            made.push_back(effect);
        }
    }
    if (!anchored) {
        if (const Ref<zqObjectPoolElement> effect = pools->Spawn(effectTemplate)) {
            effect->GetObject().SetParent(Ref<SceneObject>{GetObject()}, SceneObject::Keep::WorldPlacement);
            made.push_back(effect);
        }
    }
}

void BattleObjectEffectManagerSet::AddManager(const Ref<BattleObjectEffectManager>& manager)
{
    // A manager listed twice would show every effect twice, so a repeat is dropped, as is null.
    if (manager && std::ranges::find(effectManager, manager) == effectManager.end())
        effectManager.push_back(manager);
}

std::vector<Ref<SceneObject>> BattleObjectEffectManagerSet::GetPos(BATTLE_EFFECT_POSITION_TYPE positionType) const
{
    std::vector<Ref<SceneObject>> all;
    for (const Ref<BattleObjectEffectManager>& manager : effectManager) {
        if (!manager)
            continue;
        const std::vector<Ref<SceneObject>> found = manager->FindTransform(positionType);
        all.insert(all.end(), found.begin(), found.end());
    }
    return all;
}

std::vector<Ref<zqObjectPoolElement>>
BattleObjectEffectManagerSet::CreateEffect(BATTLE_EFFECT_POSITION_TYPE positionType,
                                           const Ref<SceneObject>& effectTemplate) const
{
    std::vector<Ref<zqObjectPoolElement>> all;
    CreateEffect(positionType, effectTemplate, all);
    return all;
}

void BattleObjectEffectManagerSet::CreateEffect(BATTLE_EFFECT_POSITION_TYPE positionType,
                                                const Ref<SceneObject>& effectTemplate,
                                                std::vector<Ref<zqObjectPoolElement>>& made) const
{
    // The managers pass the template straight to the pools, so a null one is stopped here.
    if (!effectTemplate)
        return;
    // Each manager falls back on its own: with two matching anchors in one and none in another,
    // the result is 2 + 1 = 3 copies, the third under the second manager's object.
    for (const Ref<BattleObjectEffectManager>& manager : effectManager) {
        if (manager)
            manager->CreateEffect(positionType, effectTemplate, made);
    }
}

void BattleObjectEffectManagerSet::Show(BATTLE_EFFECT_POSITION_TYPE positionType,
                                        const Ref<SceneObject>& effectTemplate) const
{
    // The list only gives `CreateEffect` somewhere to add the copies; nothing reads it afterwards,
    // so the caller gets no handle to despawn them early.
    engine::BorrowedList<Ref<zqObjectPoolElement>> shown;
    CreateEffect(positionType, effectTemplate, *shown);
}

// Finds the gun whose hub raises the event: the actor itself when it is a gun, a shooter's
// selected gun, or for another unit the selected gun of its player's main shooter. The choice is
// made once, at registration, and does not follow a later change of gun.
Ref<BattleObject> zqEffectEventCallbackHandler::_GetEventCallbackHandler() const
{
    if (!actor || !IsGunEvent(eventType))
        return {};
    if (actor->GetBattleObjectType() == BATTLE_OBJECT_TYPE::GUN)
        return actor;
    if (actor->GetBattleObjectType() == BATTLE_OBJECT_TYPE::SHOOTER)
        return SelectedGunOf(actor.As<ShooterBase>());
    if (const Ref<Unit> unit = actor.As<Unit>(); unit && unit->player())
        return SelectedGunOf(unit->player()->GetMainShooter());
    return {};
}

void zqEffectEventCallbackHandler::RegisterCallback(const Ref<BattleObject>& actorObject,
                                                    BATTLE_EVENT_TYPE battleEventType,
                                                    const Callback<float>& callbackFunction)
{
    actor = actorObject;
    eventType = battleEventType;
    callback = callbackFunction;
    handler = _GetEventCallbackHandler();
    // An effect set to `ALWAYS` shows through the second branch: it is no gun event, so there is
    // no hub and the callback runs right here with 0. A gun event for which no gun was found takes
    // the same branch.
    if (handler)
        handler->eventCallbackHandler.AddEvent(eventType, callback);
    else if (callback)
        callback(0);
}

void zqEffectEventCallbackHandler::UnregisterCallback(BATTLE_EVENT_TYPE type, const Callback<float>& callbackFunction)
{
    // Uses the hub remembered at registration rather than looking for it again, so a shooter who
    // has changed guns since is still taken off the first gun's hub.
    if (handler)
        handler->eventCallbackHandler.EraseEvent(type, callbackFunction);
}

void zqEffectEventCallbackHandler::UnregisterCallbackAll()
{
    if (handler)
        handler->eventCallbackHandler.EraseAll();
}

void BattleObjectEffect::OnCreate()
{
    // A shooter's state registers three events.
    constexpr size_t kMostRegistrations = 3;
    registCallBack.reserve(kMostRegistrations);
    // One piece at each anchor of its place, such as a car's four wheels.
    constexpr size_t kMostAnchors = 4;
    updateEffecs.reserve(kMostAnchors);
    if (awakeLoad)
        ReadyPools();
}

// Only drops references: no copy is despawned and no hub is told. `OnDeactivate` does that work
// and needs the actor for it, so the effect has to be deactivated before this call.
void BattleObjectEffect::Recycle()
{
    actor = nullptr;
    target = nullptr;
    registCallBack.clear();
    callbackHandler = {};
    updateEffecs.clear();
}

void BattleObjectEffect::ReadyPools() const
{
    const Ref<zqObjectPoolManager> pools = zqObjectPoolManager::Instance();
    for (const OptionalRef<SceneObject>& effect : {startEffect, updateEffect, endEffect}) {
        // Each copy of a template comes here from `OnCreate`, so the check keeps the second and
        // later copies from creating the pool again.
        if (effect && !pools->IsAlreadyPool(effect))
            pools->CreatePool(effect, kEffectPool);
    }
}

// For an effect that was activated before it had an actor: `OnActivate` returned early then, so
// the start has to be repeated once the actor is set. An inactive effect is left to its own
// `OnActivate`.
void BattleObjectEffect::ShowStartEffect()
{
    if (IsActive())
        _ShowEnableEffect();
}

bool BattleObjectEffect::_CanShow() const
{
    // Only `ME` and `OTHER` filter by player; `BOTH` and `NONE` show for everyone, even for an
    // actor without a player.
    if (effetTargetType != BATTLE_EFFECT_CONTROLLED_TYPE::ME && effetTargetType != BATTLE_EFFECT_CONTROLLED_TYPE::OTHER)
        return true;
    // The player behind the actor's unit; a unit without a player shows nothing.
    const Ref<ZANTO::Player> player = PlayerOf(actor);
    if (!player || !player->playerInfo || !player->playerInfo->playerData)
        return false;
    const bool mine = player->playerInfo->playerData->controlledTarget;
    return effetTargetType == BATTLE_EFFECT_CONTROLLED_TYPE::ME ? mine : !mine;
}

bool BattleObjectEffect::_IsShooterState() const
{
    return IsShooterState(effetConditionType);
}

// The value is the stance's progress, 0 when crouched and 1 when standing. The comparisons are
// exact, so 0.99 still counts as busy and not as standing. Events outside the stance group accept
// every value.
bool BattleObjectEffect::_CheckUpdateCondition(float value) const
{
    switch (effetConditionType) {
    case BATTLE_EVENT_TYPE::SHOOTER_STAND: return value == 1;
    case BATTLE_EVENT_TYPE::SHOOTER_CROUCH: return value == 0;
    case BATTLE_EVENT_TYPE::SHOOTER_BUSY: return value > 0 && value < 1;
    default: return true;
    }
}

// Runs again before each use, because the selected gun, main shooter or car may have changed
// since. When the player or the wanted object is missing, `target` becomes empty and the callers
// show nothing.
void BattleObjectEffect::_SetTarget()
{
    if (!actor)
        return;
    const BATTLE_OBJECT_TYPE actorType = actor->GetBattleObjectType();
    // A plain object has no unit to resolve from, so `target` stays as it was.
    if (actorType == BATTLE_OBJECT_TYPE::OBJ)
        return;
    const Ref<Unit> unit = UnitOf(actor);
    const Ref<ZANTO::Player> player = unit ? unit->player() : nullptr;
    const auto mainDriver = [&] { return player ? Ref<BattleObject>{player->GetMainDriver()} : Ref<BattleObject>{}; };
    const auto car = [&] { return player ? Ref<BattleObject>{player->GetCar()} : Ref<BattleObject>{}; };
    switch (effectTargetType) {
    case BATTLE_EFFECT_TARGET_TYPE::SHOOTER:
        // A gun or shooter keeps to its own shooter, which need not be the player's main one;
        // other units go through the player.
        if (actorType == BATTLE_OBJECT_TYPE::GUN || actorType == BATTLE_OBJECT_TYPE::SHOOTER)
            target = unit;
        else
            target = player ? Ref<BattleObject>{player->GetMainShooter()} : nullptr;
        break;
    case BATTLE_EFFECT_TARGET_TYPE::DRIVER: target = mainDriver(); break;
    case BATTLE_EFFECT_TARGET_TYPE::CAR: target = car(); break;
    case BATTLE_EFFECT_TARGET_TYPE::GUN:
        target = actorType == BATTLE_OBJECT_TYPE::SHOOTER ? SelectedGunOf(actor.As<ShooterBase>()) : GunOf(actor);
        break;
    default: target = actor; break;
    }
}

void BattleObjectEffect::_ShowEnableEffect()
{
    if (!actor || !_CanShow())
        return;
    _SetTarget();
    if (!target)
        return;
    // The start burst comes before the registration, which may itself run the callback and show
    // the update effect. A target without a manager set skips the burst but still registers.
    if (startEffect && target->effectManager)
        target->effectManager->Show(effectPositionType, startEffect);
    registCallBack.clear();
    // The callback does nothing but show `updateEffect`, so without one there is nothing to
    // register for.
    if (!updateEffect)
        return;
    if (_IsShooterState()) {
        _Register(BATTLE_EVENT_TYPE::SHOOTER_CROUCH);
        _Register(BATTLE_EVENT_TYPE::SHOOTER_STAND);
        _Register(BATTLE_EVENT_TYPE::SHOOTER_BUSY);
    } else {
        _Register(effetConditionType);
    }
}

void BattleObjectEffect::_Register(BATTLE_EVENT_TYPE type)
{
    const Callback<float> callback{this, &BattleObjectEffect::_CallBackEventFunction};
    // The same callback value is kept for `OnDeactivate`, which has to hand it back to the hub to
    // have it erased.
    registCallBack.push_back({type, callback});
    callbackHandler.RegisterCallback(target, type, callback);
}

// Runs for each event and adds copies without replacing the earlier ones: three shots on a target
// with one muzzle anchor leave three entries in the list. A stance value that does not match
// returns them all to their pools instead.
void BattleObjectEffect::_CallBackEventFunction(float value)
{
    if (!actor || !_CanShow())
        return;
    if (_IsShooterState() && !_CheckUpdateCondition(value)) {
        _ReleaseUpdateEffects();
        return;
    }
    _SetTarget();
    if (!target || !updateEffect)
        return;
    // `CreateEffect` only appends, so an unchanged size means that no copy was made, whether for
    // want of a manager set, of managers in it or of a spawned copy.
    const size_t shown = updateEffecs.size();
    if (target->effectManager)
        target->effectManager->CreateEffect(effectPositionType, updateEffect, updateEffecs);
    if (updateEffecs.size() == shown)
        ZantoDebug::Debug::Log("Cant find Effect Postion!!! ");
}

void BattleObjectEffect::_ReleaseUpdateEffects()
{
    for (const Ref<zqObjectPoolElement>& effect : updateEffecs) {
        // A copy may have gone back to its pool on its own by now, and such a copy must not be
        // despawned a second time.
        if (effect && effect->spawnedFromPool)
            effect->Despawn();
    }
    updateEffecs.clear();
}

// Undoes what `_ShowEnableEffect` began: returns the event copies, shows the end burst and takes
// the callbacks off the hub. The target is resolved afresh, so the end burst appears on the object
// that is current now.
void BattleObjectEffect::OnDeactivate()
{
    if (!actor || !_CanShow())
        return;
    _SetTarget();
    _ReleaseUpdateEffects();
    if (target && endEffect && target->effectManager)
        target->effectManager->Show(effectPositionType, endEffect);
    if (target && updateEffect) {
        for (const BattleObjectEffectRegistCallBackData& registered : registCallBack)
            callbackHandler.UnregisterCallback(registered.eventType, registered.callBack);
    }
}

BattleObjectEffect::BattleObjectEffect()
{
    // One at each anchor of its kind, of which an object has one or two.
    constexpr size_t kShownAtOnce = 2;
    updateEffecs.reserve(kShownAtOnce);
}

BattleObjectEffectSet::BattleObjectEffectSet()
{
    // Three looks, each mostly of one effect and now and then of two.
    constexpr size_t kEffectsOfASet = 4;
    effects.reserve(kEffectsOfASet);
}

void BattleObjectEffectSet::Add(const std::string& templateName)
{
    AddLook(ItemManager::Instance()->CreateBattleObjectEffect(templateName));
}

void BattleObjectEffectSet::AddLook(const Ref<SceneObject>& look)
{
    if (!look)
        return;
    // The effects are collected before any is added, because `Add` moves each one's object under
    // this set and so changes the hierarchy being searched.
    engine::BorrowedList<Ref<BattleObjectEffect>> effectsOfLook;
    look->GetComponentsInChildren(*effectsOfLook, true);
    for (const Ref<BattleObjectEffect>& effect : effectsOfLook)
        Add(effect);
}

void BattleObjectEffectSet::Add(const Ref<BattleObjectEffect>& effect)
{
    if (!effect || std::ranges::find(effects, effect) != effects.end())
        return;
    // The actor is copied before the start is shown, as the effect shows nothing without one. So
    // `SetActor` has to come before `Add`; a later call does not reach effects already in the
    // list.
    effect->actor = actor;
    effects.push_back(effect);
    effect->GetObject().SetParent(Ref<SceneObject>{GetObject()});
    effect->ShowStartEffect();
}

void BattleObjectEffectSet::Clear()
{
    for (const Ref<BattleObjectEffect>& effect : effects)
        if (effect)
            effect->GetObject().DestroyNow();
    // The list is emptied only after the loop, which is still walking it while the objects are
    // destroyed.
    Forget();
}

void BattleObjectEffectSet::Forget()
{
    // Clearing the vector keeps its capacity, so the next use starts with the same room. The
    // effects' objects are untouched and keep their own actor.
    effects.clear();
    actor = nullptr;
}

std::vector<Ref<zqObjectPoolElement>> FXCreator::CreateEffect(uint32_t unitId, BATTLE_EFFECT_POSITION_TYPE positionType,
                                                              const Ref<SceneObject>& effectTemplate) const
{
    const Ref<Unit> unit = BattlePlayerManager::Instance()->GetUnit(static_cast<int32_t>(unitId));
    if (!unit)
        return {};
    return CreateEffect(unit, positionType, effectTemplate);
}

std::vector<Ref<zqObjectPoolElement>> FXCreator::CreateEffect(const Ref<Unit>& unit,
                                                              BATTLE_EFFECT_POSITION_TYPE positionType,
                                                              const Ref<SceneObject>& effectTemplate) const
{
    // A missing unit and a unit without a manager set both give an empty list, so the caller
    // cannot tell them apart from a failed spawn.
    if (!unit || !unit->effectManager)
        return {};
    return unit->effectManager->CreateEffect(positionType, effectTemplate);
}
