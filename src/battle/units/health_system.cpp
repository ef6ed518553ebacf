#include "battle/units/health_system.h"

#include "battle/flow/game_manager.h"
#include "battle/hud/damage/damage_number_display.h"
#include "battle/hud/gauges/hp_gauge.h"
#include "battle/hud/in_game_ui.h"
#include "battle/units/hit_box.h"
#include "battle/units/shooters/shooter_base.h"
#include "battle/units/unit.h"

ENGINE_REGISTER(HealthSystem)

void HealthSystem::OnCreate()
{
    // TODO(unbuilt): the low-HP threshold from the server's constants, once they are read.
}

void HealthSystem::OnFirstFrame()
{
    recoveryMaxHP = maxHP;
    SetCurrentHP(maxHP);
    dead = false;
    _lowHP = false;
    RebindHitBoxes();
    InitHPGauge();
}

void HealthSystem::OnDestroy()
{
    if (hpGauge)
        if (const auto gauges = HPGaugeManager::Existing())
            gauges->RemoveHPGauge(hpGauge);
}

void HealthSystem::SetCurrentHP(float value)
{
    _currentHP = value;
    dirtyCurrentHP = true;
}

float HealthSystem::GetCurrentHPRatio()
{
    if (maxHP <= 0)
        return 0;
    if (dirtyCurrentHP) {
        currentHPRatio = _currentHP / maxHP;
        dirtyCurrentHP = false;
    }
    return currentHPRatio;
}

void HealthSystem::SetOwnerUnit(const Ref<Unit>& unit)
{
    _OwnerUnit = unit;
    if (!_OwnerShooter)
        _OwnerShooter = unit.As<ShooterBase>();
}

Ref<HitBox> HealthSystem::GetHitBox(int hitboxIndex) const
{
    return hitBoxesDictionary.ValueOr(hitboxIndex);
}

Ref<HitBox> HealthSystem::GetCoreHitBox() const
{
    if (coreHitBoxIndex < 0 || coreHitBoxIndex >= static_cast<int>(hitBoxes.size()))
        return {};
    return hitBoxes[coreHitBoxIndex];
}

bool HealthSystem::IsMyHitBox(const HitBox& hitBox) const
{
    const Ref<SceneObject> parent = hitBox.GetObject().Parent();
    return parent && parent->GetComponentInParent<HealthSystem>() == this;
}

void HealthSystem::RebindHitBoxes()
{
    hitBoxes.clear();
    hitBoxesDictionary.clear();
    int32_t next = 1;
    float best = 0;
    for (const Ref<HitBox>& hitBox : GetObject().GetComponentsInChildren<HitBox>(true)) {
        if (!IsMyHitBox(*hitBox))
            continue;
        hitBox->health = this;
        hitBox->index = next++;
        if (hitBox->ratio > best) {
            best = hitBox->ratio;
            coreHitBoxIndex = static_cast<int32_t>(hitBoxes.size());
        }
        hitBoxes.push_back(hitBox);
        hitBoxesDictionary[hitBox->index] = hitBox;
    }
}

void HealthSystem::RemoveHitBox(const Ref<HitBox>& hitBox)
{
    std::erase(hitBoxes, hitBox);
}

void HealthSystem::InitHPGauge()
{
    if (hpGauge)
        hpGauge->InitHpInfo(_currentHP, recoveryMaxHP, maxHP);
}

void HealthSystem::SetRecoveryMaxHP(float hp)
{
    if (!dead)
        recoveryMaxHP = hp;
}

void HealthSystem::OnDie()
{
    for (const Ref<HitBox>& hitBox : hitBoxes)
        if (hitBox)
            hitBox->currentHP = 0;
    dead = true;
}

void HealthSystem::SetHP(float hp, const ZantoPacket::DamageTypeUnit& damageType)
{
    const float old = _currentHP;
    const bool isCar = _OwnerUnit && _OwnerUnit->GetBattleObjectType() == BATTLE_OBJECT_TYPE::CAR;
    if (old <= 0 && !isCar)
        return;
    SetCurrentHP(std::clamp(hp, 0.0f, std::max(maxHP, 0.0f)));
    if (hpGauge)
        hpGauge->SetHpInfo(_currentHP, recoveryMaxHP, maxHP, Make<ZantoPacket::DamageTypeUnit>(damageType), false);
    if (old - hp > 0)
        _OnDamage(old - hp, damageType);
    // TODO(unbuilt): the low-HP effect and the hurt face, once screen effects exist.
}

void HealthSystem::_OnDamage(float damage, const ZantoPacket::DamageTypeUnit& damageType)
{
    // TODO(unbuilt): the AI's damage event, once AIs exist.
    if (damage <= 0)
        return;
    const bool critical = damageType.attack_type == ZantoPacket::AttackTypeEnum::AtkCritical &&
                          damageType.defense_type == DefenseTypeEnum::DefShooterHead;
    if (critical) {
        if (_OwnerShooter)
            _OwnerShooter->OnKnockBack();
    } else if (_OwnerUnit) {
        _OwnerUnit->OnDamage(false);
    }
    if (hpGauge)
        hpGauge->ShakeGauge();
    if (!_IsControlledPlayer())
        if (const auto hud = GameManager::Instance()->inGameUI())
            hud->damageDisplay->DamageDisplay(damage, _OwnerUnit, Make<ZantoPacket::DamageTypeUnit>(damageType));
    // TODO(unbuilt): vibration and screen effects.
    const float ratio = maxHP > 0 ? _currentHP / maxHP : 0;
    if (onDamageCallback && _OwnerUnit)
        onDamageCallback(_OwnerUnit->GetBattleObjectType(), ratio);
    onDamageHpCallback.Raise(damage, ratio);
}

void HealthSystem::_UpdateLowHP() {}

bool HealthSystem::_IsControlledPlayer() const
{
    return false;
}
