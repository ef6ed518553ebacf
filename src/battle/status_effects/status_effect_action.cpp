/*
 * Runs the acting half of a status effect: a typed action chosen by kind and an optional
 * behaviour. Switching the object on or off leads to OnActivate and OnDeactivate, which start and
 * end both parts, and UpdateFrame steps them in between. The state kept in each part, EXIT when it
 * is not running, guards against starting it twice. The actor has to be set before CreateSEAction,
 * which looks up the target through it.
 */
#include "battle/status_effects/status_effect_action.h"

#include "battle/guns/bullet_gun.h"
#include "battle/status_effects/status_effect_actions.h"
#include "battle/status_effects/status_effect_base.h"
#include "battle/status_effects/status_effect_behaviour.h"
#include "battle/status_effects/status_effect_utility.h"
#include "battle/units/cars/zanto_car.h"
#include "battle/units/shooters/shooter.h"

ENGINE_REGISTER(zqStatusEffectAction)

zqStatusEffectAction::zqStatusEffectAction() = default;
zqStatusEffectAction::~zqStatusEffectAction() = default;

// The gun kinds act only on a BulletGun; with another gun the cast gives null and the action is
// built all the same but changes nothing. Assigning the new action destroys the old one without
// calling End, so a caller that replaces a running action ends it first, as UpdateActionValue
// does.
void zqStatusEffectAction::CreateSEAction(const Ref<zqStatusEffectBase>& owner, StatusEffectActionFuntionType kind,
                                          float value1, float value2, float value3, float value4)
{
    const sSEActionInfo values{kind, value1, value2, value3, value4};
    switch (kind) {
    case StatusEffectActionFuntionType::ADD_GUN_STAT:
        action = std::make_unique<zqSEAction_ChangeGunStat>(owner, values, BattleObject::GetGun(actor).As<BulletGun>());
        break;
    case StatusEffectActionFuntionType::ADD_BULLET_STAT:
        action =
            std::make_unique<zqSEAction_ChangeBulletStat>(owner, values, BattleObject::GetGun(actor).As<BulletGun>());
        break;
    case StatusEffectActionFuntionType::TICK_DAMAGE:
        action = std::make_unique<zqSEAction_TickDamage>(owner, values);
        break;
    case StatusEffectActionFuntionType::ADD_CAR_STAT:
        action = std::make_unique<zqSEAction_ChangeCarStat>(owner, values, BattleObject::GetCar(actor));
        break;
    case StatusEffectActionFuntionType::ADD_SHOOTER_STAT:
        action = std::make_unique<zqSEAction_ChangeShooterStat>(owner, values, BattleObject::GetShooter(actor));
        break;
    case StatusEffectActionFuntionType::UTILITY:
        action = std::make_unique<zqSEAction_Utility>(owner, values, actor);
        break;
    default: action = nullptr; break;
    }
}

void zqStatusEffectAction::SetActive(bool value)
{
    activate = value;
    GetObject().SetActive(value);
}

void zqStatusEffectAction::OnActivate()
{
    // Start runs only from EXIT, so that a running action cannot add its stat share a second time.
    if (action && action->state == zqSEActionBase::STATE::EXIT)
        action->Start();
    if (behaviour && behaviour->state == zqSEActionBehaviourBase::STATE::EXIT) {
        behaviour->OnEnter();
        behaviour->state = zqSEActionBehaviourBase::STATE::UPDATE;
    }
}

void zqStatusEffectAction::OnDeactivate()
{
    if (action && action->state != zqSEActionBase::STATE::EXIT) {
        action->state = zqSEActionBase::STATE::EXIT;
        action->End();
    }
    if (behaviour && behaviour->state != zqSEActionBehaviourBase::STATE::EXIT)
        behaviour->OnExit();
}

void zqStatusEffectAction::UpdateFrame(float dt)
{
    if (!activate || !IsActive())
        return;
    if (action && action->state != zqSEActionBase::STATE::EXIT)
        action->Update(dt);
    // The flag set by ForceUpdate lasts through the action's own update and is cleared before the
    // behaviour's.
    ForceUpdated = false;
    if (behaviour && behaviour->state == zqSEActionBehaviourBase::STATE::UPDATE)
        behaviour->OnUpdate(dt);
}

void zqStatusEffectAction::ForceUpdate()
{
    ForceUpdated = true;
    if (action && action->state != zqSEActionBase::STATE::EXIT)
        action->Update(Time::Delta());
}

void zqStatusEffectAction::UpdateActionValue()
{
    if (!action)
        return;
    // End takes off the share remembered in the old action, which must happen before
    // CreateSEAction replaces it and that amount is lost.
    action->End();
    const sSEActionInfo values = action->data;
    CreateSEAction(OwnerstatusEffect, values.actionFuntionType, values.actionValue1, values.actionValue2,
                   values.actionValue3, values.actionValue4);
    if (action)
        action->Start();
}

void zqStatusEffectAction::Recycle()
{
    activate = true;
    OwnerstatusEffect = nullptr;
    behaviour = nullptr;
    actor = nullptr;
    action.reset();
    ForceUpdated = false;
}
