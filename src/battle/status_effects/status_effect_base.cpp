/*
 * Carries one live status effect from its data to its removal. SetStatusEffect builds a
 * switched-off action and three switched-off conditions from the info; StartStatusEffect turns on
 * the start condition, and UpdateFrame then moves to the acting phase, marked by canAction, in
 * which the update condition switches the action and the end condition asks the holder to delete
 * the effect. Recycle strips the effect and keeps its parts for the next build. OwnerSEHolder has
 * to be set before building, since the action takes its actor from it.
 */
#include "battle/status_effects/status_effect_base.h"

#include "battle/effects/battle_object_effects.h"
#include "battle/flow/item_manager.h"
#include "battle/guns/gun_base.h"
#include "battle/hud/gauges/player_ui_controller.h"
#include "battle/hud/status_effects/status_effect_icon_manager.h"
#include "battle/hud/status_effects/status_effect_icons.h"
#include "battle/roster/player.h"
#include "battle/status_effects/status_effect_action.h"
#include "battle/status_effects/status_effect_behaviour.h"
#include "battle/status_effects/status_effect_condition.h"
#include "battle/status_effects/status_effect_conditions.h"
#include "battle/status_effects/status_effect_holder.h"
#include "battle/status_effects/status_effect_pool.h"
#include "battle/units/unit.h"
#include "data/assets/zanto_string.h"
#include "data/battle/unit_info.h"

ENGINE_REGISTER(zqStatusEffectBase)

void zqStatusEffectBase::Init(const Shared<cSatausEffectInfo>& newInfo)
{
    info = newInfo;
    SetStatusEffect(newInfo);
}

void zqStatusEffectBase::SetStatusEffect(const Shared<cSatausEffectInfo>& newInfo)
{
    info = newInfo;
    _BuildAction();
    startCondition = _BuildCondition(info->startCondition, ZANTO::STRING::SE_Condition_Start);
    updateCondition = _BuildCondition(info->updateCondition, ZANTO::STRING::SE_Condition_Update);
    endCondition = _BuildCondition(info->endCondition, ZANTO::STRING::SE_Condition_End);
    _BuildEffectSet(effect, {info->EffectTemplate01, info->EffectTemplate02, info->EffectTemplate03});
    _BuildEffectSet(actionEffect,
                    {info->ActionEffectTemplate01, info->ActionEffectTemplate02, info->ActionEffectTemplate03});
}

void zqStatusEffectBase::_BuildEffectSet(const Ref<BattleObjectEffectSet>& set,
                                         const std::array<std::string, 3>& names) const
{
    if (!set)
        return;
    set->SetActor(OwnerSEHolder ? Ref<BattleObject>{OwnerSEHolder->OwnerBattleObject} : Ref<BattleObject>{});
    const Ref<StatusEffectPool> pool = OwnerSEHolder ? OwnerSEHolder->Pool() : nullptr;
    for (const std::string& name : names) {
        if (name.empty())
            continue;
        // With a pool, looks are taken from it and Recycle gives them back; without one the set
        // adds them by name.
        if (pool)
            set->AddLook(pool->TakeLook(name));
        else
            set->Add(name);
    }
}

void zqStatusEffectBase::_BuildAction()
{
    // A kept action is used up by the first build after Recycle or ReadyParts; the exchange
    // empties the slot, so that a later build asks ItemManager for a new one.
    action = _keptAction ? std::exchange(_keptAction, nullptr) : ItemManager::Instance()->CreateStatusEffectAction();
    if (!action)
        return;
    // Must come before CreateSEAction, which finds the gun, car or shooter through the actor.
    action->actor = OwnerSEHolder->OwnerBattleObject;
    action->GetObject().SetParent(Ref<SceneObject>{GetObject()}, SceneObject::Keep::LocalPlacement);
    const sSEActionInfo& values = info->action;
    action->CreateSEAction(this, values.actionFuntionType, values.actionValue1, values.actionValue2,
                           values.actionValue3, values.actionValue4);
    action->OwnerstatusEffect = this;
    action->GetObject().name = ZANTO::STRING::SE_Action;
    // Off until UpdateFrame finds the update condition holding; otherwise the action could start
    // before the effect does.
    action->SetActive(false);
    if (actionEffect)
        actionEffect->GetObject().SetParent(Ref<SceneObject>{action->GetObject()}, SceneObject::Keep::LocalPlacement);

    if (info->statusEffectBehaviourName.empty())
        return;
    const Ref<zqSEActionBehaviourBase> behaviour =
        ItemManager::Instance()->CreateStatusEffectBehaviour(info->statusEffectBehaviourName);
    if (!behaviour)
        return;
    action->behaviour = behaviour;
    behaviour->SetOwnerSE(this);
    behaviour->GetObject().SetParent(Ref<SceneObject>{action->GetObject()}, SceneObject::Keep::LocalPlacement);
    behaviour->GetObject().SetActive(true);
}

Ref<zqStatusEffectCondition> zqStatusEffectBase::_BuildCondition(const sSEConditionInfo& condition, const char* name)
{
    // With all slots filled, the three calls from SetStatusEffect take 0, 1 and 2, whichever
    // condition each held before, because Recycle has reset them. The counter moves only when a
    // kept one is taken; an empty slot means a new holder from ItemManager.
    Ref<zqStatusEffectCondition> holder = _conditionsTaken < _keptConditions.size() && _keptConditions[_conditionsTaken]
                                              ? std::exchange(_keptConditions[_conditionsTaken++], nullptr)
                                              : ItemManager::Instance()->CreateStatusEffectCondtition();
    if (!holder)
        return {};
    holder->OwnerstatusEffect = this;
    holder->GetObject().SetParent(Ref<SceneObject>{GetObject()}, SceneObject::Keep::LocalPlacement);
    holder->CreateSECondition(condition.SEConditionId, condition.conditionFunctionType, condition.conditionValue1,
                              condition.conditionValue2, condition.conditionValue3, OwnerSEHolder);
    holder->GetObject().name = name;
    holder->SetActive(false);
    return holder;
}

void zqStatusEffectBase::StartStatusEffect()
{
    if (startCondition)
        startCondition->SetActive(true);
}

// A missing holder or typed condition counts as not holding. An effect without a start condition
// therefore never begins acting, one without an update condition keeps its action off, and one
// without an end condition does not end by itself.
bool zqStatusEffectBase::_Holds(const Ref<zqStatusEffectCondition>& condition)
{
    return condition && condition->condition && condition->condition->IsValid();
}

void zqStatusEffectBase::UpdateFrame(float dt)
{
    // canAction latches the start, so the start condition may cease to hold afterwards. The
    // conditions switched on here are already asked below in the same frame.
    if (!canAction && _Holds(startCondition)) {
        canAction = true;
        startCondition->SetActive(false);
        if (updateCondition)
            updateCondition->SetActive(true);
        if (endCondition)
            endCondition->SetActive(true);
    }
    if (canAction) {
        // The action is switched before the end is tested, so when both conditions hold in one
        // frame it still goes on before the effect is erased.
        if (action)
            action->SetActive(_Holds(updateCondition));
        if (_Holds(endCondition)) {
            canAction = false;
            EraseMe();
        }
    }
    // The conditions are stepped only after they were asked, so what this step changes in them
    // counts from the next frame. The end condition comes last, after the action's own step.
    for (const auto& condition : {startCondition, updateCondition})
        if (condition)
            condition->UpdateFrame(dt);
    if (action)
        action->UpdateFrame(dt);
    if (endCondition)
        endCondition->UpdateFrame(dt);
}

void zqStatusEffectBase::ForceUpdate()
{
    if (action)
        action->ForceUpdate();
}

void zqStatusEffectBase::EraseMe()
{
    if (OwnerSEHolder)
        OwnerSEHolder->DeleteStatusEffect(this);
}

void zqStatusEffectBase::OnDelete()
{
    for (const auto& holder : {startCondition, updateCondition, endCondition})
        if (holder && holder->condition)
            holder->condition->OnDisable();
}

void zqStatusEffectBase::Recycle(StatusEffectPool& pool)
{
    // Comes first because EnableIcon reaches the display through OwnerSEHolder and needs info,
    // both cleared below.
    if (_Icon)
        EnableIcon(false);
    // A plain pointer, as a reference taken now would not outlast Renew; the same goes for the
    // conditions and sets below.
    zqStatusEffectAction* const actionHolder = action.Get();
    if (actionHolder) {
        // The behaviour was made for this effect's data and is destroyed, while the action holder
        // is kept. It has to go before the holder's Recycle, which clears the reference to it.
        if (actionHolder->behaviour)
            actionHolder->behaviour->GetObject().DestroyNow();
        actionHolder->Recycle();
    }
    const std::array<zqStatusEffectCondition*, 3> conditions{startCondition.Get(), updateCondition.Get(),
                                                             endCondition.Get()};
    for (zqStatusEffectCondition* condition : conditions)
        if (condition)
            condition->Recycle();
    BattleObjectEffectSet* const sets[] = {effect.Get(), actionEffect.Get()};
    for (BattleObjectEffectSet* set : sets) {
        if (!set)
            continue;
        for (const Ref<BattleObjectEffect>& look : set->effects)
            if (look)
                pool.GiveLook(Ref<SceneObject>{look->GetObject()});
        set->Forget();
    }

    info = nullptr;
    OwnerSEHolder = nullptr;
    canAction = false;
    action = nullptr;
    startCondition = updateCondition = endCondition = nullptr;
    _Icon = nullptr;
    _activateAimGauage = false;
    _conditionsTaken = 0;

    engine::Renew(GetObject());
    // The template binds both sets; a new identity needs new references to them and to the kept parts.
    effect = sets[0];
    actionEffect = sets[1];
    _keptAction = actionHolder;
    for (size_t i = 0; i < conditions.size(); ++i)
        _keptConditions[i] = conditions[i];
}

// Creates ahead of time what _BuildAction and _BuildCondition would otherwise ask for during
// SetStatusEffect. Slots already filled are left alone, so the call can be repeated.
void zqStatusEffectBase::ReadyParts()
{
    const Ref<SceneObject> self{GetObject()};
    if (!_keptAction) {
        _keptAction = ItemManager::Instance()->CreateStatusEffectAction();
        if (_keptAction)
            _keptAction->GetObject().SetParent(self, SceneObject::Keep::LocalPlacement);
    }
    for (Ref<zqStatusEffectCondition>& kept : _keptConditions) {
        if (kept)
            continue;
        kept = ItemManager::Instance()->CreateStatusEffectCondtition();
        if (kept)
            kept->GetObject().SetParent(self, SceneObject::Keep::LocalPlacement);
    }
}

// Empty when the holder, its player or the player's UI controller is missing; the callers then
// skip the display.
Ref<StatusEffectIconManager> zqStatusEffectBase::_Display() const
{
    if (!OwnerSEHolder || !OwnerSEHolder->OwnerPlayer || !OwnerSEHolder->OwnerPlayer->UIController)
        return {};
    return OwnerSEHolder->OwnerPlayer->UIController->statusEffectUI;
}

void zqStatusEffectBase::EnableIcon(bool enable)
{
    const Ref<StatusEffectIconManager> display = _Display();
    if (!display || !info)
        return;
    // Testing _Icon keeps repeated calls from adding a second icon or removing one twice. The aim
    // gauge below does not depend on that test.
    if (enable && !_Icon)
        _Icon = display->AddStatusEffectIcon(info->SEId);
    else if (!enable && _Icon)
        display->RemoveStatusEffectIcon(std::exchange(_Icon, nullptr));
    if (info->CrossHairIndicator) {
        display->EnableStatusEffectGauge(enable);
        _activateAimGauage = enable;
    }
}

void zqStatusEffectBase::CreateIcon()
{
    EnableIcon(true);
    if (const Ref<StatusEffectIconManager> display = _Display())
        display->ShowStatusEffectDesc(info->SEId);
}

void zqStatusEffectBase::RemainConditionTime(float ratio, float remainTime)
{
    if (_Icon && _Icon->IsActive())
        _Icon->SetStatusEffectGauge(ratio);
    // The two gauges run opposite ways: at a ratio of 0.25 the icon gets 0.25 and the aim gauge
    // 0.75. At exactly 0 or 1 the aim gauge is not touched.
    if (ratio > 0 && ratio < 1 && _activateAimGauage)
        if (const Ref<StatusEffectIconManager> display = _Display())
            display->SetStatusEffectGaugeParam(1 - ratio, remainTime);
}

int32_t zqStatusEffectBase::GetNextSEId(NEXT_SE_SLOT slot, const Ref<zqStatusEffectBase>& effect)
{
    return effect && effect->info ? effect->info->NextSEId(slot) : 0;
}

ZantoPacket::StatusEffectTarget zqStatusEffectBase::GetConvertData(const Ref<BattleObject>& battleObject, int32_t seId)
{
    ZantoPacket::StatusEffectTarget target;
    // For a null object even the effect id stays unset.
    if (!battleObject)
        return target;
    target.statueEffectId = seId;
    // Guns are tested first, since only this branch fills gun_idx, with 0 for a gun without info.
    // An object that yields neither gun nor unit gets the effect id alone.
    if (const Ref<GunBase> gun = battleObject.As<GunBase>()) {
        const BattleObjectIdSet ids = gun->GetIDs();
        target.player_id = ids.player_id;
        target.unit_id = ids.unit_id;
        target.gun_idx = gun->gunInfo ? static_cast<int32_t>(gun->gunInfo->ID) : 0;
    } else if (const Ref<Unit> unit = BattleObject::GetUnit(battleObject)) {
        const BattleObjectIdSet ids = unit->GetIDs();
        target.player_id = ids.player_id;
        target.unit_id = ids.unit_id;
    }
    return target;
}
