/*
 * Turns one condition row of a status effect into a live condition object and steps it for the
 * effect. Creation takes the player and object from the holder and picks the class by kind.
 * SetActive connects the progress callback and enables the condition, UpdateFrame advances it
 * while active, and CheckCondition only reads the result. Recycle clears all of this so that the
 * component can serve another effect.
 */
#include "battle/status_effects/status_effect_condition.h"

#include "battle/guns/bullet_gun.h"
#include "battle/roster/player.h"
#include "battle/status_effects/status_effect_base.h"
#include "battle/status_effects/status_effect_conditions.h"
#include "battle/status_effects/status_effect_holder.h"
#include "battle/units/battle_object.h"
#include "engine/base/numbers.h"

ENGINE_REGISTER(zqStatusEffectCondition)

zqStatusEffectCondition::zqStatusEffectCondition() = default;
// Defined here, where the condition classes are complete: the header only forward-declares the
// type that the unique_ptr has to delete.
zqStatusEffectCondition::~zqStatusEffectCondition() = default;

void zqStatusEffectCondition::CreateSECondition(uint32_t id, StatusEffectCondtionFuntionType kind, float value1,
                                                float value2, float value3, const Ref<zqStatusEffectHolder>& holder)
{
    // The holder must be stored before the shorter overload runs, since that one reads the player
    // and the actor from it.
    OwnerSEHolder = holder;
    SEConditionInfo = {id, kind, value1, value2, value3};
    CreateSECondition(id, kind, value1, value2, value3);
}

void zqStatusEffectCondition::CreateSECondition(uint32_t id, StatusEffectCondtionFuntionType kind, float value1,
                                                float value2, float value3)
{
    using Kind = StatusEffectCondtionFuntionType;
    const sSEConditionInfo values{id, kind, value1, value2, value3};
    const Ref<ZANTO::Player> player = OwnerSEHolder ? Ref<ZANTO::Player>{OwnerSEHolder->OwnerPlayer} : nullptr;
    actor = OwnerSEHolder ? Ref<BattleObject>{OwnerSEHolder->OwnerBattleObject} : nullptr;
    _timeCondition = kind == Kind::TIMEOUT || kind == Kind::CHECK_GUN_STATE;
    switch (kind) {
    case Kind::PERCENTAGE: condition = std::make_unique<zqSECondition_Percentage>(values); break;
    case Kind::CHECK_HP:
        condition = std::make_unique<zqSECondition_CheckTargetHp>(values, player ? player->GetMainShooter() : nullptr);
        break;
    case Kind::CHECK_STATE: {
        // The second value picks the class: 301 and 302 watch the shooter's posture, 303 to 305
        // the car's damage, and anything else becomes an event condition. A value of 304 thus
        // builds a car condition for Damaged2.
        const auto state = static_cast<TargetStateType>(engine::ToInt<int32_t>(value2));
        if (state == TargetStateType::SHOOTER_STAND || state == TargetStateType::SHOOTER_SIT)
            condition = std::make_unique<zqSECondition_CheckUnitState>(values, player);
        else if (state >= TargetStateType::CAR_MALFUNCTION_1 && state <= TargetStateType::CAR_MALFUNCTION_3)
            condition = std::make_unique<zqSECondition_CheckCarState>(values, player);
        else
            condition = std::make_unique<zqSECondition_CheckUnitEvent>(values, player);
        break;
    }
    case Kind::INGAME: condition = std::make_unique<zqSECondition_True>(values); break;
    case Kind::OUTGAME: condition = std::make_unique<zqSECondition_False>(values); break;
    case Kind::TIMEOUT: condition = std::make_unique<zqSECondition_TimeOut>(values); break;
    case Kind::CHECK_GUN_STATE:
        // Without a gun the condition is still built, but it registers no listener and stays
        // false.
        condition = std::make_unique<zqSECondition_GunState>(values, BattleObject::GetGun(actor).As<BulletGun>());
        break;
    default: condition = nullptr; break;
    }
}

void zqStatusEffectCondition::SetActive(bool value)
{
    activate = value;
    GetObject().SetActive(value);
    if (!condition)
        return;
    // Connected before OnEnable and cleared on deactivation, so an inactive condition no longer
    // reports to the effect. `OwnerstatusEffect` has to be set before activation, or no progress
    // is reported.
    if (_timeCondition && OwnerstatusEffect)
        condition->callback1 =
            value ? Callback<float, float>{OwnerstatusEffect, &zqStatusEffectBase::RemainConditionTime} : nullptr;
    if (value)
        condition->OnEnable();
}

void zqStatusEffectCondition::UpdateFrame(float dt)
{
    if (!activate || !IsActive() || !condition)
        return;
    condition->CheckCondition(dt);
    // A normal step clears the mark that ForceCheck leaves.
    ForceUpdated = false;
}

bool zqStatusEffectCondition::CheckCondition() const
{
    return condition && condition->IsValid();
}

bool zqStatusEffectCondition::ForceCheck(float dt)
{
    // The step clears `ForceUpdated`, so the flag can only be set after it. While inactive the
    // step does nothing, and the validity reached earlier is returned.
    UpdateFrame(dt);
    const bool valid = CheckCondition();
    ForceUpdated = true;
    return valid;
}

void zqStatusEffectCondition::Recycle()
{
    activate = true;
    OwnerstatusEffect = nullptr;
    SEConditionInfo = {};
    actor = nullptr;
    OwnerSEHolder = nullptr;
    // OnDisable is not called here, so a condition's listeners have to be stopped before the
    // effect is recycled.
    condition.reset();
    ForceUpdated = false;
    _timeCondition = false;
}
